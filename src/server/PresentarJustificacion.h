#pragma once
// The obtain-code command after validation and the user's confirmation: save the shown
// participant, obtain the agency code, save, pack the final print document with the send
// form attached and post it. Shared by the justification window and vintara-cli.
#include <filesystem>
#include <functional>
#include <string>

#include "printing/ConstruirImpreso.h"
#include "server/EjecutarConexion.h"
#include "shell/EspacioTrabajo.h"

namespace vintara {

class TJustificacion;
struct TEstadoVentana;

// The final print document for the code with the send form attached as "xmlzefor.xml"
// (zlib + Base64): what the send-data request packs.
TXMLTFORMS ImpresoParaEnvio(TJustificacion& j, const TOrigenImpreso& origen,
                            const std::string& codigo);

struct TPresentacion {
    bool presentada = false; // the server accepted the data: the document is "Presentada"
    std::string codigo;
    std::string mensaje; // success text to show, or the failure's UltimoError()
};

// On acceptance the window's document takes the state "Presentada", its code displays show
// "VNT " + code and the document is saved locked. On any failure the code is cleared in the
// window's document and the file (nothing is left half-presented) and the reason is in
// mensaje (empty when the server could not be reached).
// espera, when given, is called with true before the final print document is built and
// with false once it is ready to be posted (the wait message of a window).
TPresentacion ObtenerYEnviarCodigo(const EspacioTrabajo& espacio,
                                   const std::filesystem::path& fichero, TJustificacion& j,
                                   TEstadoVentana& ventana, bool telematico,
                                   const EjecutorConexion& ejecutor = EjecutorSilencioso(),
                                   const std::function<void(bool)>& espera = {});

} // namespace vintara
