/*
 * Runs the server operations: project data, telematic check, obtaining a code and sending the
 * data. Each one reads the settings, builds a record with Preparar, passes it to the caller's
 * executor and reads the result through LeerRespuesta before looking at its own answer words.
 * Failures come back as an empty, false or rejected result, with the text left in one process-wide
 * string that UltimoError() returns. That string holds the latest outcome of any thread, so it
 * must be read before another operation starts.
 */
#include "server/OperacionesServidor.h"

#include <mutex>
#include <system_error>

#include "server/EmpaquetadoEnvio.h"
#include "server/MensajesConexion.h"
#include "server/ParametrosPeticion.h"
#include "server/TConfiguracion.h"
#include "server/TextosServidor.h"
#include "storage/Documento.h"
#include "storage/IdentidadAplicacion.h"
#include "storage/Utilidades/Codificacion.h"
#include "storage/Utilidades/Errores.h"

namespace vintara {
namespace fs = std::filesystem;
namespace tx = TextosServidor;

namespace {

constexpr unsigned kTimeoutLargo = 1800; // seconds: the server builds or checks a whole project

// Guards ultimoError, which is touched only through PonerError and UltimoError.
std::mutex mutexError;
std::string ultimoError;

void PonerError(std::string texto) {
    std::lock_guard lock(mutexError);
    ultimoError = std::move(texto);
}

// Cuts every byte up to the blank from both ends, control characters such as CR and LF included.
// The casts matter: where char is signed, accented bytes above 127 would compare as negative and
// be cut as well.
std::string Recortar(std::string_view s) {
    std::size_t a = 0, b = s.size();
    while (a < b && static_cast<unsigned char>(s[a]) <= ' ')
        ++a;
    while (b > a && static_cast<unsigned char>(s[b - 1]) <= ' ')
        --b;
    return std::string(s.substr(a, b - a));
}

// A server's answer quoted in a message: the beginning of it, a few hundred characters, so
// that a huge answer neither floods the message nor the terminal.
std::string TextoParaMensaje(std::string texto) {
    constexpr std::size_t Maximo = 400;
    if (texto.size() <= Maximo)
        return texto;
    std::size_t n = Maximo;
    // Steps back over UTF-8 continuation bytes so that no character is split. If a two-byte letter
    // starts at 399, byte 400 is its second half, n drops to 399 and the whole letter is left out.
    while (n > 0 && (static_cast<unsigned char>(texto[n]) & 0xC0) == 0x80)
        --n;
    texto.resize(n);
    return texto + "…";
}

// "…error:." announces the answer that follows it; with none, the reason follows the colon.
std::string SinCausaVacia(std::string_view texto) {
    std::string t(texto);
    // "error:." becomes "error: " and "error" becomes "error ", ready for the reason to be
    // appended.
    if (t.ends_with(":."))
        t.pop_back();
    if (!t.ends_with(' '))
        t += ' ';
    return t;
}

// The trimmed answer, whole and split at its first line break, since most answers are a word on
// the first line with data after it.
struct Respuesta {
    std::string cuerpo;  // trimmed
    std::string primera; // before the first CR LF
    std::string resto;   // after it
    std::string motivo;  // why nothing came, for the messages that would end with nothing
};

// Common answer reading: a failed exchange with a status gives "<message> (<code>)"; one
// without status gives the (possibly empty) answer to read, with the reason nothing came.
std::optional<Respuesta> LeerRespuesta(const tfConexion& c) {
    // The user stopped it: whatever status the broken exchange left is not the reason.
    if (!c.respuesta && c.motivo == MotivoFallo::Cancelada) {
        PonerError(TextoMotivoFallo(c.motivo));
        return std::nullopt;
    }
    // A time-out while the answer was awaited leaves the status "0" of a broken transfer:
    // the reason is the time-out, not the user's connection.
    const bool tiempoAgotado = c.motivo == MotivoFallo::TiempoAgotado && c.codigoError == "0";
    // Example: codigoError "503" with its window message gives "Servici no disponible (503)".
    if (!c.respuesta && !c.codigoError.empty() && !tiempoAgotado) {
        // A status without a window message still says what it is.
        PonerError((c.mensajeError.empty() ? std::string(tx::EstadoSinTexto) : c.mensajeError) +
                   " (" + c.codigoError + ")");
        return std::nullopt;
    }
    if (!c.respuesta && c.motivo == MotivoFallo::Certificado) {
        PonerError(TextoMotivoFallo(c));
        return std::nullopt;
    }
    if (!c.respuesta && c.motivo == MotivoFallo::RespuestaExcesiva) {
        PonerError(std::string(tx::RespuestaExcesiva));
        return std::nullopt;
    }
    // From here on an answer is being read, so the text of an earlier failure is cleared. A caller
    // that then returns without calling PonerError leaves UltimoError() empty.
    PonerError({});
    Respuesta r;
    r.cuerpo = Recortar(c.respuesta.value_or(""));
    // "OK", CR LF, "ABC" gives primera "OK" and resto "ABC". Without a line break find returns
    // npos, primera is the whole answer and resto stays empty. Trimming comes first, so blank
    // lines at the start do not produce an empty first line.
    const auto salto = r.cuerpo.find("\r\n");
    r.primera = r.cuerpo.substr(0, salto);
    if (salto != std::string::npos)
        r.resto = r.cuerpo.substr(salto + 2);
    // An answer made only of blanks did arrive, so it gets the general text; without any answer
    // the record knows the reason.
    if (r.cuerpo.empty())
        r.motivo = c.respuesta ? TextoMotivoFallo(MotivoFallo::Ninguno) : TextoMotivoFallo(c);
    return r;
}

// The download address comes from the settings, not from the server's answer.
std::string MensajeVersion(const TConfiguracion& conf) {
    return std::string(tx::VersionAntes) + std::string(IdentidadAplicacion::VersionPrograma) +
           std::string(tx::VersionDespues) + conf.Valor("servlet", "descarga");
}

// Settings for one request; a failure abandons it with the reason in UltimoError().
std::optional<TConfiguracion> LeerConfiguracion(const EspacioTrabajo& espacio) {
    try {
        return TConfiguracion::Leer(espacio.Fichero(IdentidadAplicacion::FicheroConfiguracion));
    } catch (const std::exception& e) {
        PonerError(std::string(tx::ErrorLeerConfiguracion) + "\n" + e.what());
        return std::nullopt;
    }
}

// Like LeerConfiguracion, turns an exception into an empty result with its text in UltimoError().
std::optional<TSolicitud> LeerDocumento(const fs::path& documento) {
    try {
        return TSolicitud::Cargar(documento);
    } catch (const std::exception& e) {
        PonerError(e.what());
        return std::nullopt;
    }
}

// A missing file or a failed removal is ignored and does not stop the operation that follows.
void BorrarResultado(const EspacioTrabajo& espacio) {
    std::error_code ec;
    fs::remove(espacio.Fichero("resultado.htm"), ec);
}

// Method, parameters and time-out are set after RellenarConexion, so nothing it fills in can
// replace them.
tfConexion Preparar(const TConfiguracion& conf, std::string_view elementoRuta,
                    std::vector<std::string> parametros, unsigned timeout) {
    tfConexion c;
    RellenarConexion(conf, elementoRuta, c);
    c.metodo = "POST";
    c.parametros = std::move(parametros);
    c.timeoutRecepcion = timeout;
    return c;
}

// "version", "acceso" and any other first line of the obtain-code family of answers.
void ErrorComun(const Respuesta& r, const TConfiguracion& conf, std::string_view otro) {
    // Compares the first line only, so these words are recognised even when more text follows
    // them.
    if (r.primera == "version")
        PonerError(MensajeVersion(conf));
    else if (r.primera == "acceso")
        PonerError(std::string(tx::Acceso));
    else if (r.cuerpo.empty())
        PonerError(SinCausaVacia(otro) + r.motivo);
    else
        PonerError(std::string(otro) + TextoParaMensaje(Utf8OCp1252(r.cuerpo)));
}

} // namespace

// Returns a copy made under the lock, so a later PonerError on another thread does not change what
// the caller holds.
std::string UltimoError() {
    std::lock_guard lock(mutexError);
    return ultimoError;
}

// Unlike the code operations, a good answer here is an XML document with no "OK" line before it,
// so the refusal words are compared with the whole trimmed answer and whatever is left is parsed.
std::optional<TXml> RecuperarDatosProyecto(const EspacioTrabajo& espacio,
                                           const std::string& codigoProyecto,
                                           const std::string& codigoWeb,
                                           const EjecutorConexion& ejecutor) {
    const auto conf = LeerConfiguracion(espacio);
    if (!conf)
        return std::nullopt;
    tfConexion c = Preparar(*conf, "datosjustificacion",
                            ParametrosRecuperarDatos(codigoProyecto, codigoWeb), kTimeoutLargo);
    ejecutor(c, false);
    const auto r = LeerRespuesta(c);
    if (!r)
        return std::nullopt;
    if (r->cuerpo == "version") {
        PonerError(MensajeVersion(*conf));
        return std::nullopt;
    }
    if (r->cuerpo == "acceso") {
        PonerError(std::string(tx::Acceso));
        return std::nullopt;
    }
    if (r->cuerpo == "wsacceso") {
        PonerError(std::string(tx::WsAcceso));
        return std::nullopt;
    }
    // rfind with position 0 tests only the start of the text, so it is a prefix check.
    if (r->cuerpo.rfind("wserror:", 0) == 0) {
        std::string texto = r->cuerpo;
        // Each search starts again from the beginning, so repeated marks go too:
        // "wserror:wserror:X" ends as "X". The 8 is the length of the mark.
        for (auto p = texto.find("wserror:"); p != std::string::npos; p = texto.find("wserror:"))
            texto.erase(p, 8);
        // Converted before it is shortened, because the cut looks for UTF-8 character boundaries.
        texto = TextoParaMensaje(Utf8OCp1252(Recortar(texto)));
        // A known code replaces the server's whole text with the program's own; any other text is
        // shown as it came.
        if (texto.find("EXPVNT-001") != std::string::npos)
            texto = tx::Expvnt001;
        else if (texto.find("EXPVNT-002") != std::string::npos)
            texto = tx::Expvnt002;
        else if (texto.find("EXPVNT-003") != std::string::npos)
            texto = tx::Expvnt003;
        PonerError(std::move(texto));
        return std::nullopt;
    }
    // Also covers an exchange that left no answer at all, so c.respuesta holds a value when it is
    // parsed below.
    if (r->cuerpo.empty()) {
        PonerError(r->motivo);
        return std::nullopt;
    }
    // A text that does not parse and one with another root element both end in the message after
    // the block. Exceptions of other kinds go on to the caller.
    try {
        TXml datos = TXml::Leer(c.respuesta.value());
        if (NombreNodo(datos.Raiz()) == "projectes")
            return datos;
    } catch (const ErrorVintara&) {
    }
    PonerError(std::string(tx::RespuestaNoValida));
    return std::nullopt;
}

// False has two meanings: with UltimoError() empty the server answered "OK" with something other
// than TELEMATICA; with a text there, the question could not be settled.
bool ConsultarTelematica(const EspacioTrabajo& espacio, const std::string& convocatoria,
                         const EjecutorConexion& ejecutor) {
    const auto conf = LeerConfiguracion(espacio);
    if (!conf)
        return false;
    tfConexion c = Preparar(*conf, "telematica", ParametrosTelematica(convocatoria), 0);
    ejecutor(c, false);
    const auto r = LeerRespuesta(c);
    if (!r)
        return false;
    if (r->primera == "OK")
        return r->resto == "TELEMATICA";
    ErrorComun(*r, *conf, tx::ErrorObtener);
    return false;
}

// Asks for a code without touching any document, so the caller decides where the code is kept. The
// exchange is requested as a visible one.
std::optional<std::string> PedirCodigo(const EspacioTrabajo& espacio,
                                       const std::string& versionForm, const std::string& nif,
                                       const EjecutorConexion& ejecutor) {
    BorrarResultado(espacio);
    const auto conf = LeerConfiguracion(espacio);
    if (!conf)
        return std::nullopt;
    tfConexion c = Preparar(*conf, "obtener", ParametrosObtenerCodigo(versionForm, nif), 0);
    ejecutor(c, true);
    const auto r = LeerRespuesta(c);
    if (!r)
        return std::nullopt;
    if (r->primera != "OK") {
        ErrorComun(*r, *conf, tx::ErrorObtener);
        return std::nullopt;
    }
    // The code is what follows the "OK" line, brought to UTF-8 like the other texts in memory.
    return Utf8OCp1252(r->resto);
}

// The document is loaded before the server is asked, so one that cannot be read fails without a
// code being requested for it.
std::optional<CodigoObtenido> ObtenerCodigo(const EspacioTrabajo& espacio,
                                            const fs::path& documento, const std::string& nif,
                                            const EjecutorConexion& ejecutor) {
    auto doc = LeerDocumento(documento);
    if (!doc)
        return std::nullopt;
    const auto codigo = PedirCodigo(espacio, doc->Cabecera("versionform"), nif, ejecutor);
    if (!codigo)
        return std::nullopt;
    CodigoObtenido obtenido{*codigo, {}};
    try {
        doc->PonerCabecera("codigoZEFOR", obtenido.codigo);
        doc->Guardar(documento);
        // Read after the save, so the caller gets the header as Guardar left it.
        obtenido.hash = doc->Cabecera("hash");
    } catch (const std::exception& e) {
        PonerError(e.what());
        return std::nullopt;
    }
    return obtenido;
}

// Packs the text and hands over to the overload below. A packing failure counts as Rechazado
// because nothing has been sent at that point.
ResultadoEnvio EnviarDatosConCodigo(const EspacioTrabajo& espacio, const std::string& versionForm,
                                    const std::string& codigo, const std::string& codigoProyecto,
                                    const std::string& tforms, const EjecutorConexion& ejecutor) {
    ImpresoEmpaquetado impreso;
    try {
        impreso = EmpaquetarImpreso(tforms);
    } catch (const std::exception& e) {
        // The overload below, which otherwise does this, is not reached on this path.
        BorrarResultado(espacio);
        PonerError(e.what());
        return ResultadoEnvio::Rechazado;
    }
    return EnviarDatosConCodigo(espacio, versionForm, codigo, codigoProyecto, impreso, ejecutor);
}

// Sends the packed document under a code and sorts the outcome in three: accepted, refused, or
// unknown. The last one matters because the agency may hold the data although no answer came back,
// so it must not be treated as a refusal.
ResultadoEnvio EnviarDatosConCodigo(const EspacioTrabajo& espacio, const std::string& versionForm,
                                    const std::string& codigo, const std::string& codigoProyecto,
                                    const ImpresoEmpaquetado& impreso,
                                    const EjecutorConexion& ejecutor) {
    BorrarResultado(espacio);
    const auto conf = LeerConfiguracion(espacio);
    if (!conf)
        return ResultadoEnvio::Rechazado;
    tfConexion c = Preparar(*conf, "procesar",
                            ParametrosEnviarDatos(versionForm, codigo, impreso, codigoProyecto),
                            kTimeoutLargo);
    ejecutor(c, true);
    const auto r = LeerRespuesta(c);
    // LeerRespuesta comes back empty only when c.respuesta is unset, and this branch always
    // returns, so r holds a value in the code after it. Keep that in mind when adding an early
    // return to LeerRespuesta.
    if (!c.respuesta) {
        // When LeerRespuesta came back empty it has already left its reason, which must not be
        // overwritten. Otherwise the error is still blank and is filled here.
        if (r)
            ErrorComun(*r, *conf, tx::ErrorEnviar);
        // Nothing left this machine, or the server said no before reading the data: a
        // refusal. Anything else (a cut connection, a time-out, a cancel, a server failure,
        // an empty answer) may have reached the agency: only the agency can tell.
        const bool nadaEnviado =
            c.motivo == MotivoFallo::SinConexion || c.motivo == MotivoFallo::HostDesconocido ||
            c.motivo == MotivoFallo::ConexionSegura || c.motivo == MotivoFallo::Certificado ||
            (c.codigoError.size() == 3 && c.codigoError[0] == '4');
        // A 404 or a refused connection gives Rechazado; a 500, or a "0" from a transfer cut
        // half-way, gives SinConfirmar.
        return nadaEnviado ? ResultadoEnvio::Rechazado : ResultadoEnvio::SinConfirmar;
    }
    // The only first line that counts as acceptance; "OK", which the other operations look for,
    // does not.
    if (r->primera == "DECATEGORIA")
        return ResultadoEnvio::Aceptado;
    if (r->primera == "HASHROIN")
        PonerError(std::string(tx::Hashroin));
    else
        ErrorComun(*r, *conf, tx::ErrorEnviar);
    return ResultadoEnvio::Rechazado;
}

// Takes form version and code from the saved document, so the code must be stored there
// beforehand. The result is reduced to accepted or not: a caller that has to tell a refusal from
// an unconfirmed sending needs EnviarDatosConCodigo.
bool EnviarDatos(const EspacioTrabajo& espacio, const fs::path& documento,
                 const std::string& codigoProyecto, const std::string& tforms,
                 const EjecutorConexion& ejecutor) {
    // Done here too, because a document that cannot be read returns before EnviarDatosConCodigo
    // would do it.
    BorrarResultado(espacio);
    auto doc = LeerDocumento(documento);
    if (!doc)
        return false;
    return EnviarDatosConCodigo(espacio, doc->Cabecera("versionform"), doc->CodigoZEFOR(),
                                codigoProyecto, tforms, ejecutor) == ResultadoEnvio::Aceptado;
}

} // namespace vintara
