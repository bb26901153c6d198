#pragma once
// The obtain-code command after validation and the user's confirmation: save the shown
// participant, obtain the agency code, save, pack the final print document with the send
// form attached and post it. Shared by the justification window and vintara-cli.
#include <filesystem>
#include <functional>
#include <string>

#include <optional>

#include "operations/ConstruirImpreso.h"
#include "server/DiarioPresentacion.h"
#include "server/EjecutarConexion.h"
#include "server/EmpaquetadoEnvio.h"
#include "storage/EspacioTrabajo.h"

namespace vintara {

class TJustificacion;
struct TEstadoVentana;

// The final print document for the code with the send form attached as "xmlzefor.xml"
// (zlib + Base64): what the send-data request packs.
TXMLTFORMS ImpresoParaEnvio(TJustificacion& j, const TOrigenImpreso& origen,
                            const std::string& codigo);
// The same print document packed as it is made (EmpaquetarImpreso of its T-FORMS text, the
// text never held whole): what a send posts. Throws as ConstruirImpreso.
ImpresoEmpaquetado EmpaquetarImpresoParaEnvio(TJustificacion& j, const TOrigenImpreso& origen,
                                              const std::string& codigo);

struct TPresentacion {
    bool presentada = false; // the server accepted the data: the document is "Presentada"
    bool pendiente = false;  // the outcome is unknown: the journal keeps the code
    std::string codigo;
    std::string mensaje; // success text to show, or the failure's reason
};

// The window's changes are saved, a code is asked for and kept in the journal while the final
// print document is sent under it. On acceptance the window's document takes the state
// "Presentada", its code displays show "VNT " + code, and the file takes code and state in
// one save (the journal then goes). On a refusal the code is forgotten (window and journal);
// when the exchange ended without an answer the journal stays (pendiente) and the document
// stays as it was, without code. A document with a pending journal resumes it instead of
// asking for a new code.
// espera, when given, is called with true before the final print document is built and
// with false once it is ready to be posted (the wait message of a window).
TPresentacion ObtenerYEnviarCodigo(const EspacioTrabajo& espacio,
                                   const std::filesystem::path& fichero, TJustificacion& j,
                                   TEstadoVentana& ventana, bool telematico,
                                   const EjecutorConexion& ejecutor = EjecutorSilencioso(),
                                   const std::function<void(bool)>& espera = {});

// The pending submission of the document, if any (a journal left by a presentation that
// did not finish; one whose document already shows it presented is removed). Throws
// ErrorVintara when the journal cannot be read.
std::optional<TPresentacionPendiente> PresentacionPendiente(const std::filesystem::path& fichero);
// The user's choice about it: send the data again under its code, or forget it.
TPresentacion ReprendrePresentacion(const EspacioTrabajo& espacio,
                                    const std::filesystem::path& fichero, TJustificacion& j,
                                    TEstadoVentana& ventana, bool telematico,
                                    const EjecutorConexion& ejecutor = EjecutorSilencioso(),
                                    const std::function<void(bool)>& espera = {});
void DescartarPresentacionPendiente(const std::filesystem::path& fichero);

} // namespace vintara
