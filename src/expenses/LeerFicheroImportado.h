#pragma once
// An outside file of invoices or payrolls as a table: the format comes from the content
// (CSV, XLSX or ODS), the profile gives the CSV encoding and delimiter and the sheet.
#include <filesystem>
#include <string>
#include <string_view>

#include "expenses/PerfilImportacion.h"
#include "expenses/TablaImportada.h"
#include "storage/Utilidades/Errores.h"

namespace vintara {

// The file's bytes, refused before reading when it is larger than an import takes.
Resultado<std::string> LeerBytesImportacion(const std::filesystem::path& fichero);

Resultado<TTablaImportada> LeerTablaImportada(std::string_view bytes,
                                              std::string_view nombreFichero,
                                              const TPerfilImportacion& perfil);

} // namespace vintara
