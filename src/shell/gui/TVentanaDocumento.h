#pragma once
// What the main window and the control panel ask of a document window. The justification
// window implements it; the main window only checks its guards and delegates the work.
#include <string>

#include "storage/BloqueoFichero.h"
#include "storage/Xml.h"

class QUndoStack;
class QWidget;

namespace vintara {

class TVentanaDocumento {
public:
    virtual ~TVentanaDocumento() = default;

    // The widget hosted in the main window's document area.
    virtual QWidget* Widget() = 0;

    virtual std::string NombreDocumento() const = 0;
    // After a rename: the new name and the caption "Sol·licitud: " + name.
    virtual void CambiarNombre(const std::string& nuevo) = 0;
    // The document's lock the window holds (none when it only shows it): a rename from the
    // panel moves it to the new name.
    virtual TBloqueo* BloqueoDocumento() { return nullptr; }
    // "", "Presentada" or "PresentadaM" (mirrors the header's estado).
    virtual std::string EstadoDocumento() const = 0;
    // Text of the agency-code field codZEFOR_S_1.
    virtual std::string CodigoTOLVI() const = 0;
    // Electronic submission (chooses the help and notice variants).
    virtual bool Telematica() const = 0;

    // Opens the named document. False when the user chose not to (another holds it and the
    // read-only view was declined, or the reading was cancelled): nothing to tell then. A
    // thrown error when it could not.
    virtual bool AbrirSolicitud(const std::string& nombre) = 0;
    // Project data fetched by "Nova", handed over before the first opening.
    virtual void AsignarDatosProyecto(const TXml& datos) = 0;

    virtual bool SalirDelCampo() = 0;
    virtual void GuardarParticipantActual() = 0;
    virtual void GuardarSolicitud() = 0;
    // Fills the main window's error list.
    virtual void ValidarSolicitud() = 0;
    virtual void ImprimirSolicitud(bool borrador) = 0;
    virtual void ImprimirSolicitudManual() = 0;
    // Confirmation, saving the participant, obtaining the code and sending the data, and
    // the warning window on failure: everything after the validation of "Obtenir Codi".
    virtual void ObtenerYEnviarCodigo() = 0;
    // The window's edit operation: header rewrite "Edit" and reopening unlocked.
    virtual void EditarSolicitud() = 0;
    // The application ends without asking (a signal): the unsaved changes go to the recovery
    // copy, which stays; nothing is written to the document.
    virtual void ConservarRecuperacion() {}

    // The window's undo history (none: nothing to undo), and the steps through it; the
    // field being edited is committed first.
    virtual QUndoStack* Historial() { return nullptr; }
    virtual void Deshacer() {}
    virtual void Rehacer() {}
};

// The error list as the main window drives it.
class TVentanaErrores {
public:
    virtual ~TVentanaErrores() = default;
    virtual QWidget* Widget() = 0;
    virtual void PonerIdioma(const std::string& idioma) = 0;
    virtual void Vaciar() = 0;
    virtual int Entradas() const = 0;
    virtual void Imprimir() = 0;
};

} // namespace vintara
