#pragma once
// What every document-window test starts from: a fresh workspace and the main window over
// it, with the justification window installed. Closing answers any question No.
#include <QObject>
#include <filesystem>
#include <memory>

#include "Soporte.h"
#include "shell/gui/TFPrincipal.h"
#include "storage/EspacioTrabajo.h"

namespace vintara::test {

class PruebaVentanas : public QObject {
protected:
    std::unique_ptr<CarpetaTemporal> tmp;
    std::unique_ptr<EspacioTrabajo> espacio;
    std::unique_ptr<TFPrincipal> principal;

    // subcarpeta: the workspace inside the temporary folder rather than the folder itself.
    void AbrirPrincipal(const std::filesystem::path& subcarpeta = {});
    void CerrarPrincipal();
};

} // namespace vintara::test
