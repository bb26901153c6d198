#pragma once
// The pending submission of a document: between the agency giving a code and the agency
// accepting the data sent under it, the code lives only here, encrypted, beside the document
// (".NAME.zef.pendent"). The document itself takes code and state "Presentada" in one save
// once the agency has accepted, so at every moment a crash leaves either the document as it
// was plus this journal, or the document presented with the accepted code.
#include <filesystem>
#include <optional>
#include <string>

#include "storage/IdentidadDocumento.h"

namespace vintara {

struct TPresentacionPendiente {
    std::string codigo; // the code the agency gave
    std::string fecha;  // when the data were about to be sent, "dd/mm/yyyy hh:mm"
    // The document the code was given for; nothing in a journal written before records.
    std::optional<TIdentidadDocumento> documento;
};

std::filesystem::path FicheroDiario(const std::filesystem::path& documento);

// Written atomically and flushed before anything is sent. Throws ErrorVintara.
void GuardarDiario(const std::filesystem::path& documento, const TPresentacionPendiente& p);
// The pending submission, or nothing. Throws ErrorVintara when a journal exists but cannot
// be read (it is then kept: it may be the only record of the code).
std::optional<TPresentacionPendiente> LeerDiario(const std::filesystem::path& documento);
void BorrarDiario(const std::filesystem::path& documento);
// Moves or copies the journal with its document (nothing when there is none). Throws.
void MoverDiario(const std::filesystem::path& de, const std::filesystem::path& a);
void CopiarDiario(const std::filesystem::path& de, const std::filesystem::path& a);

// What the user is told about a pending submission before choosing to resume or discard it.
std::string ExplicacionPendiente(const std::string& nombre, const TPresentacionPendiente& p);

} // namespace vintara
