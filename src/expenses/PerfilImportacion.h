#pragma once
// How to read a file of invoices or payrolls: its text encoding and delimiter (CSV), its
// decimal and date conventions, the row holding the column names, and which column gives
// each field. Profiles are kept by name per workspace in one text file.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "expenses/EdicionListas.h"
#include "expenses/LeerCsv.h"
#include "storage/Utilidades/Errores.h"

namespace vintara {

enum class ConvencionFecha { DiaMesAnyo, AnyoMesDia, MesDiaAnyo };

struct TPerfilImportacion {
    std::string nombre;
    CodificacionCsv codificacion = CodificacionCsv::Detectar;
    char delimitador = 0; // 0: detect
    char decimal = ',';   // ',' (1.234,56) or '.' (1,234.56)
    ConvencionFecha fecha = ConvencionFecha::DiaMesAnyo;
    // Row of the column names, counted over the rows that hold something (1: the first);
    // 0: no names, the columns come in the list's order.
    int filaCabecera = 1;
    std::optional<ListaGasto> lista; // nothing: chosen from the line and the column names
    std::string hoja;                // workbook sheet; empty: the first
    // Field key (CamposImportacion) -> column name. A field absent here is found by the
    // list's column title or by its key.
    std::map<std::string, std::string> columnas;
};

// The workspace file that keeps the profiles.
inline constexpr std::string_view FicheroPerfilesImportacion = "PerfilsImportacio.txt";

// Sets one setting by the name the profile file gives it ("codificacio", "separador",
// "decimal", "data", "capcalera", "llista", "full", "camp.<field>"). False when the name or
// the value is not one of those the file admits; the profile is then unchanged.
bool AplicarOpcionPerfil(TPerfilImportacion& perfil, std::string_view clave,
                         std::string_view valor);

std::string SerializarPerfiles(const std::vector<TPerfilImportacion>& perfiles);
// Lines that cannot be read are left out (a hand-edited file never stops an import).
std::vector<TPerfilImportacion> LeerPerfiles(std::string_view texto);

std::vector<TPerfilImportacion> CargarPerfiles(const std::filesystem::path& raiz);
std::optional<TPerfilImportacion> CargarPerfil(const std::filesystem::path& raiz,
                                               std::string_view nombre);
// Adds or replaces the profile of that name; the file is written atomically.
void GuardarPerfil(const std::filesystem::path& raiz, const TPerfilImportacion& perfil);

// A mapping given inline, "field=Column;field=Column", where a field is named by its key or
// by the list's column title. Refused with the text to show when a field is unknown.
Resultado<std::map<std::string, std::string>> LeerMapeo(std::string_view texto);

} // namespace vintara
