#pragma once
// The commands on the document as a whole: opening it (its lock, recovery copy, pending
// submission and submission mode), saving, validating, printing, obtaining the code and
// editing it again, and the caption that names it.
#include <QObject>
#include <optional>
#include <string>

#include "form/ModosJustificacion.h"
#include "form/gui/AccesoDocumento.h"
#include "storage/Xml.h"

class QWidget;

namespace vintara {

class TAutoguardado;
class TDetalleGastos;
class TPuenteDeshacer;
struct TSolicitudVentana;

class TOrdenesDocumento : public QObject {
public:
    TOrdenesDocumento(QWidget* ventana, TSolicitudVentana& solicitud, TDetalleGastos& detalle,
                      TPuenteDeshacer& deshacer);

    // The server question for the submission mode (tests answer it themselves).
    void PonerConsultaTelematica(ConsultaTelematica consulta) { consulta_ = std::move(consulta); }
    // Project data fetched by "Nova": the next opening makes a new document of them.
    void AsignarDatosProyecto(const TXml& datos);
    // The new name and the caption "Sol·licitud: " + name.
    void CambiarNombre(const std::string& nuevo);
    bool Abrir(const std::string& nombre);
    void Guardar();
    void ConservarRecuperacion();
    void Validar();
    void Imprimir(bool borrador, bool manual);
    void ObtenerYEnviarCodigo();
    void Editar();
    // Open only to look at it: nothing may be written.
    bool SoloLectura() const { return acceso_.soloLectura; }
    TBloqueo* Bloqueo() { return acceso_.bloqueo ? &*acceso_.bloqueo : nullptr; }
    // Closed on purpose: the attachment's leftovers and the recovery copy go.
    void AlCerrar();

private:
    // A document is open and may be changed; a read-only view tells the user why not.
    bool Modificable();
    void ResolverCambioEnDisco(const std::string& motivo);
    // "xml_envio.xml" in the workspace: the send form of the document as it stands.
    void GuardarFormularioEnvio();

    QWidget* ventana_;
    TSolicitudVentana& s_;
    TDetalleGastos& detalle_;
    TPuenteDeshacer& deshacer_;
    std::optional<TXml> datosProyecto_;
    TAccesoDocumento acceso_; // the document's lock, or read-only
    TAutoguardado* autoguardado_ = nullptr;
    ConsultaTelematica consulta_;
};

} // namespace vintara
