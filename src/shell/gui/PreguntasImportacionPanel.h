#pragma once
// The questions of the store's operations answered with the panel's dialogs: the pending
// submission's, and for an import the overwrite question and the new-name dialog.
#include "shell/AlmacenSolicitudes.h"

class QWidget;

namespace vintara {

// Asks with a warning icon.
bool PreguntarPendientePanel(QWidget* padre, const std::string& texto);

class PreguntaPendientePanel : public PreguntaPendiente {
public:
    explicit PreguntaPendientePanel(QWidget* padre) : padre_(padre) {}
    bool ContinuarConPendiente(const std::string& texto) override {
        return PreguntarPendientePanel(padre_, texto);
    }

private:
    QWidget* padre_;
};

class PreguntasPanelImportacion : public PreguntasImportacion {
public:
    explicit PreguntasPanelImportacion(QWidget* padre) : padre_(padre) {}
    bool ContinuarConPendiente(const std::string& texto) override {
        return PreguntarPendientePanel(padre_, texto);
    }
    bool Sobreescribir(const std::string& nombre) override;
    std::optional<std::string> NuevoNombre() override;

private:
    QWidget* padre_;
};

} // namespace vintara
