/*
 * Builds and tears down the main window a Qt test works on, over a workspace in a new temporary
 * folder.
 */
#include "PruebaVentanas.h"

#include "form/gui/TFPIC.h"
#include "shell/gui/AvisosGuion.h"

namespace vintara::test {

void PruebaVentanas::AbrirPrincipal(const std::filesystem::path& subcarpeta) {
    tmp = std::make_unique<CarpetaTemporal>();
    espacio = std::make_unique<EspacioTrabajo>(subcarpeta.empty() ? tmp->ruta()
                                                                  : tmp->ruta() / subcarpeta);
    espacio->Preparar();
    principal = std::make_unique<TFPrincipal>(*espacio);
    InstalarVentanaJustificacion(*principal);
}

void PruebaVentanas::CerrarPrincipal() {
    // Must be alive while the window is destroyed, since closing can raise questions.
    AvisosGuion avisos;
    principal.reset();
}

} // namespace vintara::test
