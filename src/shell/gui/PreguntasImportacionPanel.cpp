/*
 * Puts the store's questions to the user through the current Avisos object, so whichever one is
 * installed gives the answers.
 */
#include "shell/gui/PreguntasImportacionPanel.h"

#include <QLineEdit>

#include "shell/gui/Avisos.h"
#include "shell/gui/TForm4.h"

namespace vintara {

bool PreguntarPendientePanel(QWidget* padre, const std::string& texto) {
    return Avisos::Actual().Preguntar(padre, texto, IconoAviso::Advertencia);
}

bool PreguntasPanelImportacion::Sobreescribir(const std::string& nombre) {
    return Avisos::Actual().Preguntar(padre_, "Ja hi ha una sol·licitud amb el nom '" + nombre +
                                                  "'. Desitja sobreescriure-la?");
}

// Nothing when the dialog is not accepted; otherwise the text exactly as typed, even if empty,
// with no check here.
std::optional<std::string> PreguntasPanelImportacion::NuevoNombre() {
    TForm4 dialogo(padre_);
    if (Avisos::Actual().Ejecutar(dialogo) != QDialog::Accepted)
        return std::nullopt;
    return dialogo.Edit1()->text().toStdString();
}

} // namespace vintara
