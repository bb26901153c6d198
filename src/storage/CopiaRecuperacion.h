#pragma once
// The recovery copy of an open document: every few minutes the window's unsaved state goes,
// encrypted, into ".NAME.zef.recuperacio" beside the document (never over it). A clean save
// or close removes it; one found when the document is opened means the window ended without
// either, and the user may recover it, compare it or discard it.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "storage/IdentidadDocumento.h"

namespace vintara {

struct TCopiaRecuperacion {
    std::string xml;   // the document as the window held it
    std::string fecha; // when it was written, "dd/mm/yyyy hh:mm"
    // The saved document the changes were made on; nothing in a copy written before records.
    std::optional<TIdentidadDocumento> origen;
};

std::filesystem::path FicheroRecuperacion(const std::filesystem::path& documento);
// Encrypted, atomic, private. Throws ErrorVintara.
void GuardarRecuperacion(const std::filesystem::path& documento, const std::string& xml,
                         const TIdentidadDocumento& origen);
// Nothing when there is none; throws ErrorVintara when one exists but cannot be read.
std::optional<TCopiaRecuperacion> LeerRecuperacion(const std::filesystem::path& documento);
void BorrarRecuperacion(const std::filesystem::path& documento);
// The recovery copy that belongs to the document now on disk, or nothing: one made for
// another document of its name (deleted, or imported over) holds nothing of this one and is
// removed. desadaDespues: the document was saved after the copy was made. Throws as
// LeerRecuperacion, and when the document cannot be read (the copy then stays).
struct TRecuperacionPropia {
    TCopiaRecuperacion copia;
    bool desadaDespues = false;
};
std::optional<TRecuperacionPropia> RecuperacionPropia(const std::filesystem::path& documento);
// Moves or copies the copy with its document. Throws ErrorVintara.
void MoverRecuperacion(const std::filesystem::path& de, const std::filesystem::path& a);
void CopiarRecuperacion(const std::filesystem::path& de, const std::filesystem::path& a);

// What the copy changes against the saved document, one line per field or table
// ("camp solnom: «A» → «B»", "taula grid_participants"). Throws ErrorVintara.
std::vector<std::string> DiferenciasRecuperacion(const std::filesystem::path& documento,
                                                 const TCopiaRecuperacion& copia);
// Makes the copy the document (the user chose to recover it) and removes the copy.
void RecuperarCopia(const std::filesystem::path& documento, const TCopiaRecuperacion& copia);

// Minutes between copies when the settings say nothing.
inline constexpr int MinutosRecuperacionDefecto = 5;

} // namespace vintara
