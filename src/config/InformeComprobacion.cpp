/*
 * Carries out the checks listed in a request and turns their results into a plain text or HTML
 * report. ComprobarPeticion runs the addresses first, then Java, then the PDF viewer, and gets one
 * TLineaInforme from each check. A failed check becomes the detail of its line and does not stop
 * the ones after it. The report functions take those lines afterwards and run no check themselves.
 * All of them pick their wording through TextosDe from the request's language.
 */
#include "config/InformeComprobacion.h"

#include "config/DetectarAcrobat.h"
#include "config/DetectarJava.h"
#include "server/MensajesConexion.h"
#include "server/TConfiguracion.h"
#include "server/ThttpRTC.h"
#include "storage/EspacioTrabajo.h"
#include "storage/IdentidadAplicacion.h"
#include "storage/Utilidades/Versiones.h"

namespace vintara {
namespace fs = std::filesystem;

namespace {

// Both tables below fill this struct by position, and every field has the same type, so the
// compiler cannot notice swapped texts. A new field needs its text at the same place in both
// tables; one missing at the end would leave a null pointer.
struct Textos {
    const char* titulo;
    const char* directa;
    const char* proxy;
    // Texts that end in a space or start with a comma are pieces joined to a value, so their
    // spacing matters.
    const char* usuario;
    const char* ok;
    const char* sinConexion;
    const char* cortada;
    const char* excesiva;
    const char* proxyAutenticacion;
    const char* estado;
    const char* sinServidor;
    const char* java;
    // Only the closing part of the Java label: the minimum version goes between java and this
    // text.
    const char* versionMinima;
    const char* sinJava;
    const char* javaNoArranca;
    const char* javaAntiguo;
    const char* visor;
    const char* sinVisor;
    const char* visorAntiguo;
};

constexpr Textos kCatalan{
    "Comprovació de la configuració",
    "Connexió a internet: directa",
    "Connexió a internet: mitjançant el servidor PROXY ",
    ", usuari ",
    "OK",
    "No s'ha pogut connectar amb el servidor",
    "La connexió s'ha interromput",
    "La resposta del servidor és massa gran",
    "El servidor PROXY demana un usuari i una contrasenya vàlids",
    "El servidor ha respost amb l'estat ",
    "No s'ha indicat el servidor",
    "Java (versió mínima ",
    ")",
    "No s'ha trobat la màquina virtual Java",
    "No s'ha pogut executar ",
    "La versió de Java és inferior a la mínima: ",
    "Visor PDF",
    "No s'ha trobat cap visor PDF",
    "La versió del visor PDF és inferior a la mínima: ",
};

constexpr Textos kCastellano{
    "Comprobación de la configuración",
    "Conexión a internet: directa",
    "Conexión a internet: mediante el servidor PROXY ",
    ", usuario ",
    "OK",
    "No se ha podido conectar con el servidor",
    "La conexión se ha interrumpido",
    "La respuesta del servidor es demasiado grande",
    "El servidor PROXY pide un usuario y una contraseña válidos",
    "El servidor ha respondido con el estado ",
    "No se ha indicado el servidor",
    "Java (versión mínima ",
    ")",
    "No se ha encontrado la máquina virtual Java",
    "No se ha podido ejecutar ",
    "La versión de Java es inferior a la mínima: ",
    "Visor PDF",
    "No se ha encontrado ningún visor PDF",
    "La versión del visor PDF es inferior a la mínima: ",
};

// The reference is to a constant that lives as long as the program, so callers may keep it.
const Textos& TextosDe(const std::string& idioma) {
    return IdiomaCastellano(idioma) ? kCastellano : kCatalan;
}

std::string Direccion(const TUrlComprobacion& u) {
    std::string host = u.servidor;
    for (const char* prefijo : {"http://", "https://", "HTTP://", "HTTPS://"})
        if (host.starts_with(prefijo))
            host = host.substr(std::string(prefijo).size());
    return std::string(u.ssl ? "https://" : "http://") + host + ":" +
           (u.port.empty() ? "80" : u.port) + u.ruta;
}

// An answer from the server proves the address is reachable; the agency's servlets answer a
// plain GET with "method not allowed".
bool EstadoAceptable(const std::string& codigo) {
    if (codigo == "405")
        return true;
    // "200" and "302" pass, "404" does not. The length is tested first, so an empty code is never
    // indexed.
    return codigo.size() == 3 && (codigo[0] == '2' || codigo[0] == '3');
}

// Makes one request and reduces it to a report line. The failure returns leave l.ok as constructed
// and only fill in the detail, going from the most specific cause to the most general.
TLineaInforme ComprobarUrl(const TPeticionComprobacion& p, const TUrlComprobacion& u,
                           const TEntornoComprobacion& e, const Textos& t) {
    TLineaInforme l;
    l.prueba = u.descripcion + " (" + Direccion(u) + ")";
    if (u.servidor.empty()) {
        l.detalle = t.sinServidor;
        return l;
    }
    // A new client for each address, so the proxy settings and the outcome of one check do not
    // reach the next.
    ThttpRTC http;
    if (p.proxy && !p.proxyServidor.empty()) {
        std::string servidor = p.proxyServidor;
        if (servidor.find("http://") == std::string::npos)
            servidor = "http://" + servidor;
        http.Proxy(servidor + ":" + (p.proxyPuerto.empty() ? "80" : p.proxyPuerto), p.proxyUsuario,
                   p.proxyUsuario.empty() ? std::string() : p.proxyClave);
    }
    http.Seguro(u.ssl);
    if (!e.ficheroCA.empty())
        http.FicheroCA(e.ficheroCA);
    http.TimeoutRecepcion(e.segundosEspera);
    http.TimeoutEnvio(e.segundosEspera);
    std::vector<std::string> parametros;
    for (const auto& [nombre, valor] : u.parametros)
        parametros.push_back(nombre + "=" + valor);
    std::string respuesta;
    const bool post = u.metodo == "POST" || u.metodo == "post";
    const bool ok = post ? http.Post(u.servidor, u.port, parametros, u.ruta, respuesta)
                         : http.Get(u.servidor, u.port, parametros, u.ruta, respuesta);
    const std::string codigo = http.CodigoEstado();
    // A call that reports failure still passes when the status shows that the server answered, as
    // with 405.
    if (ok || EstadoAceptable(codigo)) {
        l.ok = true;
        l.detalle = t.ok;
        return l;
    }
    // The faults the application names (the certificate's check, the time-out waited, the
    // proxy that failed) are named with its own words.
    tfConexion fallo;
    // Copied from the client so that TextoMotivoFallo has the whole context of the failure:
    // server, proxy, time-out and certificate.
    fallo.servidor = u.servidor;
    fallo.motivo = http.Motivo();
    fallo.esperaAgotada = http.EsperaAgotada();
    fallo.falloProxy = http.FalloProxy();
    fallo.proxyUsado = http.ProxyUsado();
    fallo.certificado = http.Certificado();
    if (fallo.motivo == MotivoFallo::Certificado || fallo.motivo == MotivoFallo::TiempoAgotado ||
        fallo.falloProxy) {
        l.detalle = TextoMotivoFallo(fallo);
        return l;
    }
    // Other reasons leave the switch and are explained by the HTTP status below, where there is
    // one.
    switch (fallo.motivo) {
    case MotivoFallo::SinConexion:
        l.detalle = t.sinConexion;
        return l;
    case MotivoFallo::RespuestaExcesiva:
        l.detalle = t.excesiva;
        return l;
    default:
        break;
    }
    // 407 is the proxy asking for credentials, so it gets its own text before the general one for
    // a status.
    if (codigo == "407") {
        l.detalle = t.proxyAutenticacion;
    } else if (!codigo.empty() && codigo != "0") {
        // Gives the number, followed by its description in brackets when TextoEstadoHTTP has one.
        l.detalle = t.estado + codigo;
        if (const std::string texto = TextoEstadoHTTP(std::stol(codigo)); !texto.empty())
            l.detalle += " (" + texto + ")";
    } else {
        // With no status to show, only a connection that broke off is told apart from one that was
        // not made.
        l.detalle = http.Motivo() == MotivoFallo::Cortada ? t.cortada : t.sinConexion;
    }
    return l;
}

// Looks for the command, runs it for its version and compares that with the minimum, stopping at
// the first step that fails. e.sistema must be set, as it is used without a test.
TLineaInforme ComprobarJava(const TProgramaComprobacion& j, const TEntornoComprobacion& e,
                            const Textos& t) {
    TLineaInforme l;
    l.prueba = std::string(t.java) + (j.version.empty() ? "-" : j.version) + t.versionMinima;
    std::optional<fs::path> java;
    // A path named in the request is the only one tried; the general search runs just when the
    // request names none.
    if (!j.ruta.empty())
        java = e.sistema->BuscarPrograma(j.ruta);
    else
        java = DetectarJava(*e.sistema, EspacioTrabajo(e.carpeta));
    if (!java) {
        l.detalle = t.sinJava;
        return l;
    }
    // Without a versionJava callback, or when its output holds no version, the line says that Java
    // could not be run.
    const auto salida = e.versionJava ? e.versionJava(java->string()) : std::nullopt;
    const std::string version = salida ? VersionJava(*salida) : std::string();
    if (version.empty()) {
        l.detalle = t.javaNoArranca + java->string();
        return l;
    }
    // A version equal to the minimum passes, and an empty minimum accepts any version that could
    // be read.
    if (!j.version.empty() && CompararVersiones(version, j.version) < 0) {
        l.detalle = t.javaAntiguo + version + " (" + java->string() + ")";
        return l;
    }
    l.ok = true;
    l.detalle = std::string(t.ok) + ": " + java->string() + ", " + version;
    return l;
}

// Like the Java check, a path in the request replaces detection and has no fallback. For the
// desktop's default handler the line shows the application's name, since its ruta is only a
// marker.
TLineaInforme ComprobarVisor(const TProgramaComprobacion& a, const TEntornoComprobacion& e,
                             const Textos& t) {
    TLineaInforme l;
    l.prueba = t.visor;
    TVisorPdf visor;
    if (!a.ruta.empty()) {
        if (const auto ruta = e.sistema->BuscarPrograma(a.ruta)) {
            visor.ruta = ruta->string();
            visor.nombre = visor.ruta;
        }
    } else {
        visor = DetectarAcrobat(*e.sistema);
    }
    if (visor.ruta.empty()) {
        l.detalle = t.sinVisor;
        return l;
    }
    // The desktop does not tell a viewer's version; only a known one is compared.
    if (visor.version != "0.0" && !a.version.empty() &&
        CompararVersiones(visor.version, a.version) < 0) {
        l.detalle = t.visorAntiguo + visor.version + " (" + visor.nombre + ")";
        return l;
    }
    l.ok = true;
    l.detalle = std::string(t.ok) + ": " + visor.nombre;
    return l;
}

// Works in one pass over the input, so the ampersands it adds are not escaped again. Double quotes
// are covered because InformeHtml also puts values inside quoted attributes. Bytes of multibyte
// UTF-8 characters pass through unchanged.
std::string EscaparHtml(const std::string& s) {
    std::string r;
    for (char c : s) {
        switch (c) {
        case '&':
            r += "&amp;";
            break;
        case '<':
            r += "&lt;";
            break;
        case '>':
            r += "&gt;";
            break;
        case '"':
            r += "&quot;";
            break;
        default:
            r += c;
        }
    }
    return r;
}

} // namespace

// Must run before ComprobarPeticion for the workspace's certificate file to count. When the
// settings are missing or cannot be read, ficheroCA keeps the value it had.
void LeerEntornoEspacio(TEntornoComprobacion& entorno) {
    const EspacioTrabajo espacio(entorno.carpeta);
    const fs::path conf = espacio.Fichero(IdentidadAplicacion::FicheroConfiguracion);
    std::error_code ec;
    if (!fs::exists(conf, ec))
        return;
    try {
        entorno.ficheroCA = TConfiguracion::Leer(conf).Valor("servlet", "certificados");
    } catch (const std::exception&) {
        // Without readable settings the system's certificates alone are trusted.
    }
}

// The comparison is exact, so "ES" or an empty language falls to Catalan in TextosDe.
bool IdiomaCastellano(const std::string& idioma) {
    return idioma == "esp" || idioma == "sp" || idioma == "es" || idioma == "cas";
}

std::vector<TLineaInforme> ComprobarPeticion(const TPeticionComprobacion& p,
                                             const TEntornoComprobacion& e,
                                             const std::function<void(const TLineaInforme&)>& al) {
    const Textos& t = TextosDe(p.idioma);
    std::vector<TLineaInforme> lineas;
    // The callback gets each line as soon as its check ends, before the next one starts, so a
    // caller can show progress. It has to come before the move, which empties l.
    auto anadir = [&](TLineaInforme l) {
        if (al)
            al(l);
        lineas.push_back(std::move(l));
    };
    for (const TUrlComprobacion& u : p.urls)
        anadir(ComprobarUrl(p, u, e, t));
    if (p.java.comprobar)
        anadir(ComprobarJava(p.java, e, t));
    if (p.acrobat.comprobar)
        anadir(ComprobarVisor(p.acrobat, e, t));
    return lineas;
}

std::string TituloInforme(const TPeticionComprobacion& p) {
    return TextosDe(p.idioma).titulo;
}

// Names the proxy's user but not its password. Host "px" with no port and user "ana" ends in
// Catalan as "px:80, usuari ana".
std::string LineaConexion(const TPeticionComprobacion& p) {
    const Textos& t = TextosDe(p.idioma);
    if (!p.proxy)
        return t.directa;
    std::string s =
        t.proxy + p.proxyServidor + ":" + (p.proxyPuerto.empty() ? "80" : p.proxyPuerto);
    if (!p.proxyUsuario.empty())
        s += t.usuario + p.proxyUsuario;
    return s;
}

// Success shows only through the detail, since the ok flag is not written here.
std::string InformeTexto(const TPeticionComprobacion& p, const std::vector<TLineaInforme>& l) {
    std::string s = TituloInforme(p) + "\n" + LineaConexion(p) + "\n";
    for (const auto& linea : l)
        s += linea.prueba + ": " + linea.detalle + "\n";
    return s;
}

// Every value from the request, the results and the colours goes through EscaparHtml; a new one
// added here needs the same. The charset must match the UTF-8 of the texts.
std::string InformeHtml(const TPeticionComprobacion& p, const std::vector<TLineaInforme>& l,
                        const ColoresInforme& colores) {
    std::string s = "<!DOCTYPE html>\n<html><head><meta charset=\"UTF-8\"><title>" +
                    EscaparHtml(TituloInforme(p)) +
                    "</title></head><body style=\"background:" + EscaparHtml(colores.fondo) +
                    ";color:" + EscaparHtml(colores.texto) + "\">\n<h2>" +
                    EscaparHtml(TituloInforme(p)) + "</h2>\n<p>" + EscaparHtml(LineaConexion(p)) +
                    "</p>\n<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\">\n";
    // The ok flag picks the colour of the detail cell, one row for each line in the order given.
    for (const auto& linea : l)
        s += "<tr><td>" + EscaparHtml(linea.prueba) +
             "</td><td style=\"color:" + EscaparHtml(linea.ok ? colores.ok : colores.fallo) +
             "\">" + EscaparHtml(linea.detalle) + "</td></tr>\n";
    s += "</table>\n</body></html>\n";
    return s;
}

} // namespace vintara
