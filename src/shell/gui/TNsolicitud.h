#pragma once
// "Nova sol·licitud": takes the name, the project code and the web code, fetches the
// project's data from the agency and writes the new document.
#include <QDialog>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "server/ThttpRTC.h"
#include "storage/EspacioTrabajo.h"
#include "storage/Xml.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vintara {

class TBarraMovil;

class TNsolicitud : public QDialog {
    Q_OBJECT
public:
    // The server request (project code, web code "nnnn.nnnn.nnnn.nnnn") and the reason of
    // its failure; by default RecuperarDatosProyecto through the connection window, whose
    // exchange runs off the UI thread, and UltimoError.
    using Peticion = std::function<std::optional<TXml>(const std::string&, const std::string&)>;
    using Motivo = std::function<std::string()>;
    // Tests replace the default request for every dialog created afterwards.
    static void PonerPeticionPorDefecto(Peticion peticion, Motivo motivo);

    explicit TNsolicitud(const EspacioTrabajo& espacio, QWidget* padre = nullptr);

    QLineEdit* Edit(int n) const { return edits_[n - 1]; } // Edit1 .. Edit6
    QPushButton* Accepta() const { return accepta_; }
    QWidget* Progreso() const { return progreso_; }
    QLabel* EtiquetaProgreso() const { return etiqueta_; }

    bool Hecho() const { return hecho_; }
    std::string Nombre() const;
    const std::optional<TXml>& DatosProyecto() const { return datos_; }
    bool Ocupado() const { return ocupado_; }
    // The token that cancels the running request (null before the first one).
    std::shared_ptr<TCancelacion> Cancelacion() const { return cancelacion_; }

public slots:
    void Aceptar();
    void reject() override;

signals:
    void PeticionIniciada();

private:
    void Recuperar();
    void Habilitar();
    void ActivarCampos(bool activos);

    EspacioTrabajo espacio_;
    Peticion peticion_;
    Motivo motivo_;
    QLineEdit* edits_[6];
    QPushButton* accepta_;
    QWidget* progreso_;
    QLabel* etiqueta_;
    TBarraMovil* barra_;
    std::optional<TXml> datos_;
    bool hecho_ = false;
    bool ocupado_ = false;
    bool cancelado_ = false; // closed while the request ran
    std::shared_ptr<TCancelacion> cancelacion_;
};

} // namespace vintara
