#pragma once
// Messages of the main window's commands.
#include <string_view>

namespace vintara::TextosPrincipal {

inline constexpr std::string_view DesitjaSortir = "Desitja sortir?";
inline constexpr std::string_view ValidadaConExito = "Les dades han estat validades amb èxit.";
inline constexpr std::string_view YaTieneCodigo =
    "Aquesta sol·licitud ja ha obtingut el codi TOLVI amb anterioritat, desitja imprimir-la ara?";
inline constexpr std::string_view ImprimirSinCodigo =
    "Abans d'imprimir la sol·licitud ha d'obtenir el codi TOLVI, premi Obtenir codi TOLVI";
inline constexpr std::string_view ConfirmarEditar =
    "Modificar les dades implica que es perdrà el codi TOLVI obtingut amb anterioritat, i haurà "
    "de tornar a enviar les dades un cop fet els canvis oportuns, desitja modificar les dades?";
// The agency's web site ("Web de TOLVI") and its page where a project's data can be
// consulted (help box of "Nova"); installation values.
inline constexpr std::string_view WebAgencia = "https://www.tolvi.cat/";
inline constexpr std::string_view WebConsultaProyecto = "https://www.tolvi.cat/consulta-projectes";

} // namespace vintara::TextosPrincipal
