#pragma once
// What a field shows when the user leaves it: the checks shared by the entry dialogs, the
// aid dialog and the rows of an imported file, so that a figure is judged the same however
// it arrives.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vintara {

// "El camp \"name\" no pot estar buit." ("cat") or "El campo \"name\" no puede estar
// vacío." ("es").
std::string MensajeObligatorio(std::string_view nombreCampo, std::string_view idioma);

// Exit of an amount field of the dialog: the texts to show, in order, and the field's new
// text. carpetaPrograma: where the message tables are.
struct TSalidaCampo {
    std::string texto;
    std::vector<std::string> mensajes; // empty: accepted
};
TSalidaCampo SalirImporteAyuda(std::string texto, int longitud,
                               const std::filesystem::path& carpetaPrograma);
TSalidaCampo SalirFechaAyuda(std::string texto, const std::filesystem::path& carpetaPrograma);

} // namespace vintara
