#pragma once
// Messages of the document control panel and its dialogs, one place each.
#include <string>
#include <string_view>

namespace vintara::TextosPanel {

inline constexpr std::string_view ErrorAbrir =
    "No s'ha pogut obrir el fitxer. Comprovi que el fitxer existeix i té permisos d'accés.";
// A message followed by the cause a reading gave, on a line of its own.
inline std::string TextoConCausa(std::string_view mensaje, std::string_view causa) {
    return std::string(mensaje) + "\n" + std::string(causa);
}
inline constexpr std::string_view Ajena = "Aquesta sol·licitud no pertany a este programa.";
inline constexpr std::string_view Anterior =
    "Aquesta sol·licitud pertany a una versió anterior de l'aplicació";
// Duplicate and rename quote it with a final full stop.
inline constexpr std::string_view AnteriorPunto =
    "Aquesta sol·licitud pertany a una versió anterior de l'aplicació.";
inline constexpr std::string_view SeleccionarAbrir =
    "Ha de seleccionar una sol·licitud per poder-la obrir.";
inline constexpr std::string_view SeleccionarAlMenosUno = "Ha de seleccionar almenys un document.";
inline constexpr std::string_view ConfirmarEliminar =
    "Està segur que vol eliminar les sol·licituds seleccionades?";
inline constexpr std::string_view EliminarAbierta =
    "No es pot eliminar una sol·licitud mentre estigui oberta.";
inline constexpr std::string_view NoEliminadas =
    "Alguna de les sol·licituds no han estat esborrades. Comprovi que existeix el fitxer o té "
    "permisos d'accés.";
inline constexpr std::string_view ErrorDuplicar =
    "No s'ha pogut duplicar el fitxer. Comprovi que el fitxer existeix i té permisos d'accés.";
inline constexpr std::string_view ErrorRenombrar =
    "No s'ha pogut renombrar el fitxer. Comprovi que el fitxer existeix i té permisos d'accés.";
inline constexpr std::string_view NoEsFicheroDatos =
    "El fitxer no és un fitxer de dades de l'aplicació.";
inline constexpr std::string_view ErrorImportar = "Ha succeït un error important els documents.";
inline constexpr std::string_view ErrorExportar = "Ha succeït un error exportant els documents.";
inline constexpr std::string_view YaExisteRenombre = "Ja existeix una sol·licitud amb aquest nom.";
inline constexpr std::string_view YaExisteNueva = "Existeix una sol·licitud amb aquest nom.";
inline constexpr std::string_view RutaNoValida = "La ruta especificada no hi és vàlida.";
// A name taken from a file or typed elsewhere that breaks the name rule (the dialogs
// cannot type one, an imported file name can carry one).
inline constexpr std::string_view NombreNoValido =
    "El nom de la sol·licitud no és vàlid: no pot contenir els caràcters \" | / : < > ? \\ "
    "ni \"..\".";
// A name that is empty once its surrounding blanks are removed.
inline constexpr std::string_view NombreVacio =
    "El nom de la sol·licitud és buit: ha d'escriure'n un.";
// A name refused for its length alone: the limit and how long it is.
inline std::string TextoNombreLargo(std::size_t maximo, std::size_t longitud) {
    return "El nom de la sol·licitud és massa llarg: pot tenir com a màxim " +
           std::to_string(maximo) + " caràcters i en té " + std::to_string(longitud) + ".";
}

// A document whose submission is pending (the agency may hold its data under that code).
inline constexpr std::string_view CodigoDesconocido = "(il·legible)";
inline std::string TextoPendiente(const std::string& nombre, const std::string& codigo) {
    return "La sol·licitud " + nombre + " té una presentació pendent amb el codi " + codigo +
           ": l'agència pot haver rebut les seves dades amb aquest codi sense haver-ho arribat a "
           "confirmar.";
}
inline std::string TextoEliminarPendiente(const std::string& nombre, const std::string& codigo) {
    return TextoPendiente(nombre, codigo) +
           " Si l'elimineu, aquest codi es perdrà.\n\nVoleu eliminar-la igualment?";
}
inline std::string TextoSobreescribirPendiente(const std::string& nombre,
                                               const std::string& codigo) {
    return TextoPendiente(nombre, codigo) +
           " Si la sobreescriviu, aquest codi es perdrà.\n\nVoleu sobreescriure-la igualment?";
}

} // namespace vintara::TextosPanel
