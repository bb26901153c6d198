#pragma once
// Which document a side file (pending-submission journal, recovery copy) was made for. A
// name is not enough: a document deleted, renamed or imported over leaves its name to another
// one, and a code or unsaved changes of the first must never reach the second.
#include <filesystem>
#include <optional>
#include <string>

#include "storage/Xml.h"

namespace vintara {

struct TIdentidadDocumento {
    std::string proyecto; // the project code (campo xmlCodiproj), empty before the first save
    std::string creacion; // cabecera creacion: set once when the document is made or duplicated
    std::string huella;   // the stamp of the version the side file was made from
};

// A fresh creacion value: the moment and random digits, so two documents made in the same
// second still differ.
std::string NuevaCreacion();

// The identity of a document file, reading only its cabecera and campos. Throws ErrorVintara.
TIdentidadDocumento IdentidadEnFichero(const std::filesystem::path& fichero);

// Whether a side file's record names this document. A record missing (side files written
// before records existed) can only belong to a document made before them, one without
// creacion; the stamp does not take part (a document is still itself after a save).
bool PerteneceA(const std::optional<TIdentidadDocumento>& registro,
                const TIdentidadDocumento& documento);

// The record as an element "documento" under padre, and read back (nothing when absent).
void EscribirIdentidad(NodoXml padre, const TIdentidadDocumento& id);
std::optional<TIdentidadDocumento> LeerIdentidad(NodoXml padre);

} // namespace vintara
