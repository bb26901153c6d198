#pragma once
// The questions of an import answered with the panel's dialogs: the overwrite question and
// the new-name dialog.
#include "shell/AlmacenSolicitudes.h"

class QWidget;

namespace vintara {

class PreguntasPanelImportacion : public PreguntasImportacion {
public:
    explicit PreguntasPanelImportacion(QWidget* padre) : padre_(padre) {}
    bool Sobreescribir(const std::string& nombre) override;
    std::optional<std::string> NuevoNombre() override;

private:
    QWidget* padre_;
};

} // namespace vintara
