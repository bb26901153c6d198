#pragma once
// The four requests to the agency's server. Each reads the settings anew, runs one POST
// through the executor (visible ones through the connection window in the GUI) and leaves
// the reason of a failure in UltimoError().
#include <optional>
#include <string>

#include "server/EjecutarConexion.h"
#include "server/EmpaquetadoEnvio.h"
#include "storage/EspacioTrabajo.h"
#include "storage/Xml.h"

namespace vintara {

// The last error of a server request: each request clears or sets it.
std::string UltimoError();

// The project's approved data (project form XML), or nothing with the reason in
// UltimoError(). Receive time-out 1800 s, silent.
std::optional<TXml> RecuperarDatosProyecto(const EspacioTrabajo& espacio,
                                           const std::string& codigoProyecto,
                                           const std::string& codigoWeb,
                                           const EjecutorConexion& ejecutor = EjecutorSilencioso());

// Whether the call (project code's part before "-") is submitted electronically. Silent.
bool ConsultarTelematica(const EspacioTrabajo& espacio, const std::string& convocatoria,
                         const EjecutorConexion& ejecutor = EjecutorSilencioso());

struct CodigoObtenido {
    std::string codigo; // may be empty: an "OK" answer without code is still a success
    std::string hash;   // the document's new stamp, for the window's copy
};

// Asks the agency for a code for a document of the form version; nothing is written. Visible.
std::optional<std::string> PedirCodigo(const EspacioTrabajo& espacio,
                                       const std::string& versionForm, const std::string& nif,
                                       const EjecutorConexion& ejecutor = EjecutorSilencioso());

// Asks for the agency code of the document file and, on success, writes it into the file's
// header with a new stamp (atomically). nif: the applicant's NIF as the window shows it.
// Visible.
std::optional<CodigoObtenido>
ObtenerCodigo(const EspacioTrabajo& espacio, const std::filesystem::path& documento,
              const std::string& nif, const EjecutorConexion& ejecutor = EjecutorSilencioso());

// Posts the packed print document (T-FORMS text as Windows-1252 bytes) of the document for
// its code. True when the server accepted it ("DECATEGORIA"); the caller then locks the
// document as "Presentada". Receive time-out 1800 s, visible.
// The same for a code the document does not carry yet, telling a refusal (the agency did not
// take the data, or they never left) from an exchange that ended without knowing (the data
// may have reached the agency: cut connection, time-out, cancel, server failure).
enum class ResultadoEnvio { Aceptado, Rechazado, SinConfirmar };
ResultadoEnvio EnviarDatosConCodigo(const EspacioTrabajo& espacio, const std::string& versionForm,
                                    const std::string& codigo, const std::string& codigoProyecto,
                                    const std::string& tforms,
                                    const EjecutorConexion& ejecutor = EjecutorSilencioso());
// The same for a print document packed already (EmpaquetarImpreso).
ResultadoEnvio EnviarDatosConCodigo(const EspacioTrabajo& espacio, const std::string& versionForm,
                                    const std::string& codigo, const std::string& codigoProyecto,
                                    const ImpresoEmpaquetado& impreso,
                                    const EjecutorConexion& ejecutor = EjecutorSilencioso());
bool EnviarDatos(const EspacioTrabajo& espacio, const std::filesystem::path& documento,
                 const std::string& codigoProyecto, const std::string& tforms,
                 const EjecutorConexion& ejecutor = EjecutorSilencioso());

} // namespace vintara
