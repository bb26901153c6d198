// The four requests against a scripted exchange: parameters sent, and every answer's text.
#include <gtest/gtest.h>

#include "Soporte.h"
#include "server/CodigoLocal.h"
#include "server/EmpaquetadoEnvio.h"
#include "server/MensajesConexion.h"
#include "server/OperacionesServidor.h"
#include "server/ParametrosPeticion.h"
#include "server/TConfiguracion.h"
#include "storage/Documento.h"
#include "storage/TCrypto.h"
#include "storage/Utilidades/Base64.h"
#include "storage/Utilidades/Zlib.h"

using namespace vintara;
namespace fs = std::filesystem;

namespace {

// The exchange answers with a body, or fails with a status or a reason.
struct Guion {
    // No value means the exchange brought no answer, and the operation explains that from
    // codigoError and motivo. An empty string is an answer with an empty body, although
    // ObtenerCodigo words it like MotivoFallo::Ninguno.
    std::optional<std::string> respuesta;
    std::string codigoError;
    MotivoFallo motivo = MotivoFallo::Ninguno;
    // What the exchange knows besides the kind of failure.
    unsigned esperaAgotada = 0;
    // Set when the failure lies with the proxy: the same motivo then gives a sentence naming the
    // proxy's host and port instead of the server.
    bool falloProxy = false;
    FalloCertificado certificado = FalloCertificado::Otro;
    // A copy is added on each exchange, so the size also tells whether an operation reached the
    // exchange at all.
    std::vector<tfConexion> vistas; // records as the operation handed them over
    std::vector<bool> visibles;

    // The lambda captures this, so the Guion must outlive it. It reads the fields when it is
    // called, so changing respuesta or motivo between two operations is enough to script the next
    // answer.
    EjecutorConexion Ejecutor() {
        return [this](tfConexion& c, bool visible) {
            // Copied before the answer is filled in, so vistas shows the request as the operation
            // built it, free of this script's results.
            vistas.push_back(c);
            visibles.push_back(visible);
            c.respuesta = respuesta;
            c.codigoError = codigoError;
            // Only 404 gets a window text. For any other code the message is empty and the
            // operation has to supply its own sentence, as the 401 case checks.
            c.mensajeError = codigoError == "404" ? "No s'ha tobat la direcció indicada" : "";
            c.motivo = motivo;
            c.esperaAgotada = esperaAgotada;
            c.falloProxy = falloProxy;
            c.certificado = certificado;
        };
    }
};

// A prepared workspace with one document saved on disk, because the operations receive a path and
// load the document themselves. The members build on each other in declaration order: folder,
// workspace, document path.
struct Entorno {
    test::CarpetaTemporal dir;
    EspacioTrabajo espacio{dir.ruta() / "ws"};
    fs::path documento;
    Entorno() {
        espacio.Preparar(test::Recursos());
        documento = espacio.Documento("Prova");
        TSolicitud s = TSolicitud::Nueva("IND12-0001");
        s.AsegurarDatos(false);
        s.PonerCampo("solnif", "1234567L");
        s.Guardar(documento);
    }
};

// The text expected whenever the server answers "version". Its 2.3 is the number that the requests
// send as version=2.3.
const std::string kVersion =
    "Vostè té instal·lada la versió 2.3 és necessari que es descarregui la darrera versió que "
    "trobarà a https://tolvi.example/vintara/descarrega";

} // namespace

TEST(ParametrosPeticion, OrdenYValores) {
    // Vectors compare element by element, so the order of the parameters is fixed here as well as
    // their values. aplicacion takes the 12 that stands before the hyphen in ABC12-345, giving
    // VNT12.
    EXPECT_EQ(ParametrosRecuperarDatos("ABC12-345", "1111.2222.3333.4444"),
              (std::vector<std::string>{"proyecto=ZEFOR_2010", "aplicacion=VNT12", "version=2.3",
                                        "codiexp=ABC12-345", "codiweb=1111.2222.3333.4444"}));
    EXPECT_EQ(ParametrosTelematica("ABC12"),
              (std::vector<std::string>{"proyecto=ZEFOR_2010", "aplicacion=ABC12"}));
    // The eight characters of 1234567L gain a leading zero and become 01234567L. An empty origin
    // stays empty instead of being filled with zeros, and the ten characters of X12345678Z pass
    // unchanged.
    EXPECT_EQ(ParametrosObtenerCodigo("VNT12", "1234567L"),
              (std::vector<std::string>{"proyecto=ZEFOR_2010", "aplicacion=VNT12", "version=2.3",
                                        "origen=01234567L"}));
    EXPECT_EQ(ParametrosObtenerCodigo("VNT12", "").back(), "origen=");
    EXPECT_EQ(ParametrosObtenerCodigo("VNT12", "X12345678Z").back(), "origen=X12345678Z");
    const ImpresoEmpaquetado imp{"QUJD", "9"};
    // convocatoria is the part of the project code before the hyphen, so ABC12-345 gives ABC12.
    // Without a hyphen it is sent empty, and ParametrosRecuperarDatos falls back to plain VNT.
    EXPECT_EQ(ParametrosEnviarDatos("VNT12", "1234567890", imp, "ABC12-345"),
              (std::vector<std::string>{"proyecto=ZEFOR_2010", "aplicacion=VNT12", "version=2.3",
                                        "codZEFOR=1234567890", "xml=QUJD", "comprobacion=9",
                                        "convocatoria=ABC12"}));
    // A project code without "-".
    EXPECT_EQ(ParametrosEnviarDatos("VNT", "1", imp, "ABC12345").back(), "convocatoria=");
    EXPECT_EQ(ParametrosRecuperarDatos("ABC12345", "w")[1], "aplicacion=VNT");
}

TEST(EmpaquetadoEnvio, ZlibMd5YAlfabetoDeEnvio) {
    // The text declares windows-1252 and carries the raw byte ED, which is not valid UTF-8 on its
    // own. It must come back byte for byte, so packing may not convert the encoding or the line
    // ends.
    std::string tforms = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<tforms>\r\n";
    for (int i = 0; i < 2000; ++i)
        tforms += "<p>L\xEDnia " + std::to_string(i) + "</p>\r\n"; // cp1252 bytes
    tforms += "</tforms>\r\n";
    const auto imp = EmpaquetarImpreso(tforms);
    EXPECT_EQ(imp.xml.find_first_not_of(
                  "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-*."),
              std::string::npos);
    // Undoes the sending alphabet before the ordinary decoder is used: minus goes back to plus,
    // asterisk to slash and full stop to the equals sign of the padding.
    std::string estandar = imp.xml;
    for (char& c : estandar)
        c = c == '-' ? '+' : c == '*' ? '/' : c == '.' ? '=' : c;
    const std::string comprimido = DecodificarBase64(estandar);
    EXPECT_EQ(DescomprimirZlib(comprimido), tforms);
    // The checksum covers the compressed bytes, neither the original text nor its Base64 form, so
    // it has to be computed between those two steps.
    EXPECT_EQ(imp.comprobacion, TCrypto::HuellaMD5(comprimido));
    EXPECT_NE(imp.comprobacion.front(), '0');
    EXPECT_EQ(CodificarBase64Envio(comprimido), imp.xml);
}

TEST(RecuperarDatosProyecto, RespuestasDelServidor) {
    Entorno e;
    Guion g;
    // An empty error marks a case that must succeed. In a wserror answer a known EXPVNT code is
    // recognised wherever it stands; without one the server's own text is shown, stripped of
    // repeated prefixes and outer blanks.
    const struct {
        const char* cuerpo;
        std::string error;
    } casos[] = {
        {"version", kVersion},
        {"  acceso\r\n", "Vosté no està autoritzat per a usar aquest servei."},
        {"wsacceso", "No s'ha pogut contactar amb el servei de càrrega de dades."},
        {"wserror: EXPVNT-001 no", "(EXPVNT-001) - El codi projecte introduït no és correcte"},
        {"wserror:x EXPVNT-002 wserror:y",
         "(EXPVNT-002) - El codi web introduït no és correcte o no correspon a aquest projecte"},
        {"wserror: EXPVNT-003", "(EXPVNT-003) - El projecte no es pot justificar"},
        // 001 is tested first.
        {"wserror: EXPVNT-002 EXPVNT-001",
         "(EXPVNT-001) - El codi projecte introduït no és correcte"},
        {"wserror: wserror: Error intern ", "Error intern"},
        {"wserror: Fallada t\xE8\x63nica", "Fallada tècnica"}, // a single-byte answer
        {"<html><body>Proxy</body></html>",
         "La resposta del servidor no conté unes dades de projecte vàlides."},
        {"no és XML <", "La resposta del servidor no conté unes dades de projecte vàlides."},
        {"<!DOCTYPE p [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><projectes>&e;</projectes>", ""},
    };
    for (const auto& c : casos) {
        g.respuesta = c.cuerpo;
        const auto r = RecuperarDatosProyecto(e.espacio, "IND12-0001", "1.2.3.4", g.Ejecutor());
        if (c.error.empty()) {
            // An outside entity is never loaded: the document parses without it.
            ASSERT_TRUE(r.has_value()) << c.cuerpo;
            EXPECT_EQ(TextoNodo(r->Raiz()).find("root:"), std::string::npos);
        } else {
            EXPECT_FALSE(r.has_value()) << c.cuerpo;
        }
        // UltimoError is kept outside the returned value, so it must be read before the next
        // operation replaces it. A success resets it to empty, which the last case checks right
        // after a failure.
        EXPECT_EQ(UltimoError(), c.error) << c.cuerpo;
    }
    g.respuesta = test::LeerTodo(test::Fixtures() / "proyectos" / "IND12-0001.xml");
    const auto r = RecuperarDatosProyecto(e.espacio, "IND12-0001", "1.2.3.4", g.Ejecutor());
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(NombreNodo(r->Raiz()), "projectes");
    EXPECT_EQ(UltimoError(), "");
    // Refers to an element of vistas, so no further exchange may run while it is in use: push_back
    // can move the elements. The visible flag is false for this request, while ObtenerCodigo and
    // EnviarDatos pass true.
    const tfConexion& c = g.vistas.back();
    EXPECT_EQ(c.ruta, "/vintara/datosjustificacion");
    EXPECT_EQ(c.timeoutRecepcion, 1800u);
    EXPECT_EQ(c.metodo, "POST");
    EXPECT_FALSE(g.visibles.back());
}

TEST(RecuperarDatosProyecto, FallosDeTransporte) {
    Entorno e;
    Guion g;
    g.codigoError = "404";
    EXPECT_FALSE(RecuperarDatosProyecto(e.espacio, "A-1", "w", g.Ejecutor()));
    // When the exchange supplies a window text, that text comes first and the status follows in
    // parentheses.
    EXPECT_EQ(UltimoError(), "No s'ha tobat la direcció indicada (404)");
    // A status without a window message.
    g.codigoError = "401";
    EXPECT_FALSE(RecuperarDatosProyecto(e.espacio, "A-1", "w", g.Ejecutor()));
    EXPECT_EQ(UltimoError(), "Resposta d'error del servidor (401)");
    // No connection: the reason the exchange knows, never an empty warning.
    g.codigoError.clear();
    // codigoError is empty and no answer was ever scripted in this test, so the sentence depends
    // on motivo alone.
    for (const auto& [motivo, texto] : std::vector<std::pair<MotivoFallo, std::string>>{
             {MotivoFallo::Ninguno, "El servidor no ha enviat cap resposta."},
             {MotivoFallo::SinConexion,
              "No s'ha pogut connectar amb el servidor: la connexió ha estat refusada."},
             {MotivoFallo::HostDesconocido,
              "No s'ha pogut connectar amb el servidor: no s'ha trobat l'adreça del servidor."},
             {MotivoFallo::TiempoAgotado,
              "El servidor no ha respost a temps (temps d'espera esgotat)."},
             {MotivoFallo::ConexionSegura,
              "No s'ha pogut establir la connexió segura (TLS) amb el servidor."},
             {MotivoFallo::Cancelada, "La connexió ha estat cancel·lada."}}) {
        g.motivo = motivo;
        EXPECT_FALSE(RecuperarDatosProyecto(e.espacio, "A-1", "w", g.Ejecutor()));
        EXPECT_EQ(UltimoError(), texto);
    }
    // A cancel that broke a started exchange names the cancel, not the broken transfer.
    g.codigoError = "0";
    // Code 0 with motivo Cortada gives the broken-transfer text, as the next test shows. Cancelada
    // has to win over the code.
    g.motivo = MotivoFallo::Cancelada;
    EXPECT_FALSE(RecuperarDatosProyecto(e.espacio, "A-1", "w", g.Ejecutor()));
    EXPECT_EQ(UltimoError(), "La connexió ha estat cancel·lada.");
    g.codigoError.clear();
    g.motivo = MotivoFallo::Certificado;
    EXPECT_FALSE(RecuperarDatosProyecto(e.espacio, "A-1", "w", g.Ejecutor()));
    EXPECT_EQ(UltimoError(),
              "No s'ha pogut verificar el certificat del servidor; la connexió s'ha interromput.");
    g.motivo = MotivoFallo::RespuestaExcesiva;
    EXPECT_FALSE(RecuperarDatosProyecto(e.espacio, "A-1", "w", g.Ejecutor()));
    EXPECT_EQ(UltimoError(), "La resposta del servidor supera la mida màxima admesa.");
    // Settings that cannot be read abandon the request before any exchange.
    fs::remove(e.espacio.Fichero("conf.bd"));
    // Counts the exchanges so far. With conf.bd gone the operation has no server or path for the
    // record, and the count must stay as it is.
    const auto antes = g.vistas.size();
    EXPECT_FALSE(RecuperarDatosProyecto(e.espacio, "A-1", "w", g.Ejecutor()));
    EXPECT_EQ(g.vistas.size(), antes);
    // rfind from position 0 is a prefix test; the detail after the line break is left open.
    EXPECT_EQ(UltimoError().rfind("ERROR al leer el fichero de configuración:\n", 0), 0u);
}

// The reason names what failed: the proxy (host:port) rather than the agency, a time-out
// with its length rather than the user's connection, which check the certificate failed.
TEST(ObtenerCodigo, ElMotiuDiuQueHaFallat) {
    Entorno e;
    // The server is stored with its scheme so that the OtroServidor case can show that the message
    // names only the host, tolvi.example.
    ModificarConfiguracion(e.espacio.Fichero("conf.bd"), [](TConfiguracion& c) {
        c.PonerValor("proxy", "activo", "si");
        c.PonerValor("proxy", "server", "proxy.empresa.local");
        c.PonerValor("proxy", "pport", "3128");
        c.PonerValor("servlet", "servidor", "https://tolvi.example");
    });
    // Connection, time-out and proxy failures start with this prefix, while the certificate
    // sentences stand alone. The advice in conf is expected only when the proxy failed, since that
    // is where the proxy is set.
    const std::string prefix = "S'ha produït el següent error: ";
    const std::string conf = " Comproveu la configuració d'internet del formulari "
                             "(\"Conf.internet\").";
    // espera is the length of the wait in seconds and appears in the sentence: 1 must give "segon"
    // and 20 "segons". The time-out rows also show that with proxy set the same motivo blames the
    // proxy.
    struct Caso {
        MotivoFallo motivo;
        std::string codigo;
        unsigned espera;
        bool proxy;
        FalloCertificado certificado;
        std::string missatge;
    } casos[] = {
        {MotivoFallo::TiempoAgotado, "0", 20, false, FalloCertificado::Otro,
         prefix + "El servidor no ha respost a temps (temps d'espera esgotat): s'ha esperat 20 "
                  "segons sense rebre'n resposta."},
        {MotivoFallo::TiempoAgotado, "", 1, false, FalloCertificado::Otro,
         prefix + "El servidor no ha respost a temps (temps d'espera esgotat): s'ha esperat 1 "
                  "segon sense rebre'n resposta."},
        {MotivoFallo::SinConexion, "", 0, true, FalloCertificado::Otro,
         prefix +
             "No s'ha pogut connectar amb el servidor intermediari (proxy) "
             "proxy.empresa.local:3128: la connexió ha estat refusada." +
             conf},
        {MotivoFallo::HostDesconocido, "", 0, true, FalloCertificado::Otro,
         prefix +
             "No s'ha pogut connectar amb el servidor intermediari (proxy) "
             "proxy.empresa.local:3128: no s'ha trobat la seva adreça." +
             conf},
        {MotivoFallo::TiempoAgotado, "", 20, true, FalloCertificado::Otro,
         prefix +
             "El servidor intermediari (proxy) proxy.empresa.local:3128 no ha respost a "
             "temps (s'ha esperat 20 segons)." +
             conf},
        {MotivoFallo::Certificado, "", 0, false, FalloCertificado::NoConfiable,
         "No s'ha pogut verificar el certificat del servidor: no l'ha emès cap autoritat de "
         "certificació de confiança d'aquest equip; la connexió s'ha interromput."},
        {MotivoFallo::Certificado, "", 0, false, FalloCertificado::Caducado,
         "El certificat del servidor ha caducat; la connexió s'ha interromput."},
        {MotivoFallo::Certificado, "", 0, false, FalloCertificado::OtroServidor,
         "El certificat del servidor no correspon a l'adreça tolvi.example (és d'un altre "
         "servidor); la connexió s'ha interromput."},
        {MotivoFallo::Certificado, "", 0, false, FalloCertificado::Otro,
         "No s'ha pogut verificar el certificat del servidor; la connexió s'ha interromput."},
        // A broken transfer that was no time-out keeps the window's text for "0".
        {MotivoFallo::Cortada, "0", 0, false, FalloCertificado::Otro,
         "Error transferint dades amb el servidor. Comprovi que la seva connexió a internet "
         "està habilitada.  (0)"},
    };
    for (const auto& c : casos) {
        // Each case gets a new script, so no field set for one case can leak into the message of
        // the next.
        Guion g;
        g.motivo = c.motivo;
        g.codigoError = c.codigo;
        g.esperaAgotada = c.espera;
        g.falloProxy = c.proxy;
        g.certificado = c.certificado;
        // Wraps the script because it leaves proxyUsado empty and has no text for code 0. The
        // order inside matters: proxyUsado is built from the configured server and port, here
        // proxy.empresa.local:3128, before NormalizarProxy overwrites proxyServidor.
        EXPECT_FALSE(ObtenerCodigo(e.espacio, e.documento, "1234567L", [&](tfConexion& k, bool v) {
            g.Ejecutor()(k, v);
            // As the exchange leaves it: the proxy normalised and named, the window's text
            // for "0".
            if (!k.proxyServidor.empty())
                k.proxyUsado =
                    NormalizarServidor(k.proxyServidor) + ":" + NormalizarPuerto(k.proxyPuerto);
            k.proxyServidor = NormalizarProxy(k.proxyServidor);
            // The first case has this text too, yet must report the 20 seconds waited: a time-out
            // takes precedence over the window's text, which is left for Cortada.
            if (k.codigoError == "0")
                k.mensajeError = MensajeVentanaConexion("0");
        }));
        EXPECT_EQ(UltimoError(), c.missatge);
    }
}

TEST(ConsultarTelematica, SoloOkTelematicaEsCierto) {
    Entorno e;
    Guion g;
    // The whole answer must equal these two lines joined by CR LF. A third line, a lone LF or OK
    // without a second line all count as no.
    g.respuesta = "OK\r\nTELEMATICA";
    EXPECT_TRUE(ConsultarTelematica(e.espacio, "TEL19", g.Ejecutor()));
    // The receive time-out stays at 0 here, whereas RecuperarDatosProyecto and EnviarDatos ask for
    // 1800.
    EXPECT_EQ(g.vistas.back().timeoutRecepcion, 0u);
    EXPECT_EQ(g.vistas.back().ruta, "/vintara/telematica");
    for (const char* cuerpo : {"OK\r\nPAPER", "OK", "OK\r\nTELEMATICA\r\nX", "OK\nTELEMATICA"}) {
        g.respuesta = cuerpo;
        EXPECT_FALSE(ConsultarTelematica(e.espacio, "IND12", g.Ejecutor())) << cuerpo;
    }
    // An error also returns false, just like a plain no, so a caller that must tell them apart has
    // to look at UltimoError.
    g.respuesta = "version";
    EXPECT_FALSE(ConsultarTelematica(e.espacio, "IND12", g.Ejecutor()));
    EXPECT_EQ(UltimoError(), kVersion);
    g.respuesta = "error raro";
    EXPECT_FALSE(ConsultarTelematica(e.espacio, "IND12", g.Ejecutor()));
    EXPECT_EQ(UltimoError(), "S'ha produït el següent error:.error raro");
}

TEST(ObtenerCodigo, GuardaElCodigoConNuevoSelloYSoloEnExito) {
    Entorno e;
    Guion g;
    // Compared after all the failed requests below, so a failure may not alter anything in the
    // document, its hash included.
    const std::string antes = test::LeerTodo(e.documento);
    // OK is case-sensitive: "ok" followed by a code is taken as an error and quoted whole. Quoted
    // server text follows a full stop, while a cause worked out here follows a space.
    const struct {
        std::string cuerpo;
        std::string error;
    } errores[] = {
        {"version", kVersion},
        {"acceso\r\nmés", "Vosté no està autoritzat per a usar aquest servei."},
        {"ok\r\n1234567890", "S'ha produït el següent error:.ok\r\n1234567890"},
        {"", "S'ha produït el següent error: El servidor no ha enviat cap resposta."},
        // A huge answer is quoted by its beginning only.
        {std::string(100000, 'x'), "S'ha produït el següent error:." + std::string(400, 'x') + "…"},
    };
    for (const auto& c : errores) {
        g.respuesta = c.cuerpo;
        EXPECT_FALSE(ObtenerCodigo(e.espacio, e.documento, "1234567L", g.Ejecutor()));
        EXPECT_EQ(UltimoError(), c.error);
    }
    // Unlike the empty body in the table, this leaves no answer at all, so the sentence ends with
    // the cause held in motivo.
    g.respuesta.reset(); // unreachable server: the specified text, then why
    g.motivo = MotivoFallo::SinConexion;
    EXPECT_FALSE(ObtenerCodigo(e.espacio, e.documento, "1234567L", g.Ejecutor()));
    EXPECT_EQ(UltimoError(), "S'ha produït el següent error: No s'ha pogut connectar amb el "
                             "servidor: la connexió ha estat refusada.");
    g.motivo = MotivoFallo::Ninguno;
    EXPECT_EQ(test::LeerTodo(e.documento), antes);

    // Used only until the next ObtenerCodigo call, whose push_back may reallocate vistas and leave
    // this reference dangling.
    const tfConexion& c = g.vistas.back();
    EXPECT_EQ(c.parametros, ParametrosObtenerCodigo("VNT12", "1234567L"));
    EXPECT_EQ(c.ruta, "/vintara/obtener");
    EXPECT_TRUE(g.visibles.back());

    // The code is the second line of the answer, and the CR LF that closes it must not end up in
    // the document.
    g.respuesta = "OK\r\n1234567890\r\n";
    const auto r = ObtenerCodigo(e.espacio, e.documento, "1234567L", g.Ejecutor());
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->codigo, "1234567890");
    TSolicitud s = TSolicitud::Cargar(e.documento);
    EXPECT_EQ(s.CodigoZEFOR(), "1234567890");
    // The returned hash, the saved header and a hash recomputed from the reloaded document must
    // agree. Storing the code without renewing the hash would leave a document that no longer
    // matches its own seal.
    EXPECT_EQ(s.Cabecera("hash"), r->hash);
    EXPECT_EQ(s.CalcularHuella(), r->hash);

    // "OK" alone: an empty code, still a success.
    g.respuesta = "OK";
    // The empty code replaces the 1234567890 saved just before, so a caller that needs a real code
    // must test codigo as well as the optional.
    const auto vacio = ObtenerCodigo(e.espacio, e.documento, "1234567L", g.Ejecutor());
    ASSERT_TRUE(vacio.has_value());
    EXPECT_EQ(vacio->codigo, "");
    EXPECT_EQ(TSolicitud::Cargar(e.documento).CodigoZEFOR(), "");
}

TEST(ObtenerCodigo, DocumentoIlegibleNoHaceLaPeticion) {
    Entorno e;
    Guion g;
    g.respuesta = "OK\r\n1";
    // The script would answer with a code, so the empty vistas shows that the document is loaded
    // before the request goes out. Otherwise the server could issue a code that has nowhere to be
    // stored.
    test::EscribirTodo(e.documento, "no és un document");
    EXPECT_FALSE(ObtenerCodigo(e.espacio, e.documento, "1", g.Ejecutor()));
    EXPECT_TRUE(g.vistas.empty());
    EXPECT_FALSE(UltimoError().empty());
    EXPECT_EQ(test::LeerTodo(e.documento), "no és un document");
}

TEST(EnviarDatos, RespuestasYParametros) {
    Entorno e;
    TSolicitud s = TSolicitud::Cargar(e.documento);
    // EnviarDatos takes no code argument: it reads this header from the saved document, so the
    // code has to be on disk before sending.
    s.PonerCabecera("codigoZEFOR", "5550001112");
    s.Guardar(e.documento);
    Guion g;
    const std::string tforms = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<tforms>";
    // DECATEGORIA in upper case means accepted, whether or not more lines follow. In lower case it
    // is an unknown answer, quoted in the error without its outer blanks.
    const struct {
        const char* cuerpo;
        bool ok;
        std::string error;
    } casos[] = {
        {"DECATEGORIA", true, ""},
        {"DECATEGORIA\r\nres", true, ""},
        {"HASHROIN", false, "Error de seguretat, si us plau intenteu-ho més tard."},
        {"version", false, kVersion},
        {"acceso", false, "Vosté no està autoritzat per a usar aquest servei."},
        {" decategoria ", false,
         "Error al contactar amb el servidor, si us plau intenteu-ho més tard. Error: decategoria"},
    };
    for (const auto& c : casos) {
        g.respuesta = c.cuerpo;
        EXPECT_EQ(EnviarDatos(e.espacio, e.documento, "IND12-0001", tforms, g.Ejecutor()), c.ok)
            << c.cuerpo;
        EXPECT_EQ(UltimoError(), c.error) << c.cuerpo;
    }
    // The expected value packs the same text a second time, so this comparison also relies on
    // EmpaquetarImpreso giving equal output for equal input.
    const tfConexion& c = g.vistas.back();
    EXPECT_EQ(c.parametros, ParametrosEnviarDatos("VNT12", "5550001112", EmpaquetarImpreso(tforms),
                                                  "IND12-0001"));
    EXPECT_EQ(c.timeoutRecepcion, 1800u);
    EXPECT_EQ(c.ruta, "/vintara/procesar");
    EXPECT_TRUE(g.visibles.back());
}

// The argument counts days, with the time of day as its fraction. The whole part, 41000 in these
// cases, does not show in the code, and going from 0.5 to 0.25 halves both numbers. They are
// written without leading zeros, which is why the length changes with the time.
TEST(CodigoLocal, FechaHoraAPartirDeDias) {
    // A = 5000000000, B = 10000: 15 characters, nothing appended.
    EXPECT_EQ(CodigoLocal(41000.5), "500000000010000");
    // A = 2500000000, B = 5000: 14 characters, "1" appended.
    EXPECT_EQ(CodigoLocal(41000.25), "250000000050001");
    // Midnight: A = 0, B = 0 -> "00", shorter than 12 characters, left as it is.
    EXPECT_EQ(CodigoLocal(41000.0), "00");
    // This value comes from the clock, so only bounds can be checked. Two characters is the
    // shortest code, the one midnight gives, and a fixed length would fail at some times of day.
    const double ahora = FechaHoraActual();
    EXPECT_GT(ahora, 40000.0);
    EXPECT_GE(CodigoLocal(ahora).size(), 2u);
}
