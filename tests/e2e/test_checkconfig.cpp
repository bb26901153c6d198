// vintara-checkconfig as the configuration panel and scripts run it: against the agency test
// server, a closed port and an authenticating proxy on loopback.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "AgenciaPrueba.h"
#include "Soporte.h"
#include "server/TConfiguracion.h"
#include "storage/EspacioTrabajo.h"
#include "storage/Utilidades/Base64.h"

using namespace vintara;
namespace fs = std::filesystem;

namespace {

// The path is built from the test build's binary folder, so the tests run the tool just built
// rather than an installed one.
fs::path Herramienta() {
    return test::BinDir() / "tools" / "checkconfig" / "vintara-checkconfig";
}

// One address for the request to check. Its strings go into the XML unescaped, so they must not
// contain characters such as & or <.
struct Url {
    std::string descripcion;
    int puerto;
    std::string ruta;
};

// Builds the request by plain concatenation. The proxy and programas arguments are XML fragments
// inserted as they are, so callers escape special characters in them. An empty list of urls still
// gives a well-formed request with an empty urls element.
std::string Peticion(const std::vector<Url>& urls, const std::string& proxy = "<proxy>N</proxy>",
                     const std::string& programas = "", const std::string& idioma = "cat") {
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CheckConfig><idioma>" + idioma +
                    "</idioma>" + programas + "<conf_internet>" + proxy + "</conf_internet><urls>";
    for (const auto& u : urls)
        s += "<url><servidor>127.0.0.1</servidor><port>" + std::to_string(u.puerto) +
             "</port><ssl>N</ssl><metodo>GET</metodo><descripcion>" + u.descripcion +
             "</descripcion><ruta>" + u.ruta + "</ruta></url>";
    return s + "</urls></CheckConfig>";
}

// A forward proxy that asks for Basic credentials and relays the request to its target.
std::string Reenviar(const std::string& peticion) {
    // "GET http://127.0.0.1:PORT/path HTTP/1.1"
    const auto inicio = peticion.find("http://") + 7;
    const auto barra = peticion.find('/', inicio);
    const auto fin = peticion.find(' ', barra);
    const std::string hostPuerto = peticion.substr(inicio, barra - inicio);
    // The target must carry an explicit port: the number is read from what follows the colon.
    const int puerto = std::stoi(hostPuerto.substr(hostPuerto.find(':') + 1));
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(puerto));
    // Just the port of the requested target is used; the connection goes to loopback whatever host
    // was named.
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A target that refuses the connection becomes a 502 answer, so the client still receives a
    // complete HTTP response from the proxy.
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
        ::close(fd);
        return test::ServidorCrudo::Respuesta("502 Bad Gateway", "");
    }
    // The absolute address is turned into the path form that an origin server expects. None of the
    // client's headers are copied, so the proxy credentials stop here. "Connection: close" matters
    // because the loop below has no other sign that the answer has ended.
    const std::string enviar = "GET " + peticion.substr(barra, fin - barra) +
                               " HTTP/1.1\r\nHost: " + hostPuerto + "\r\nConnection: close\r\n\r\n";
    (void)!::write(fd, enviar.data(), enviar.size());
    std::string respuesta;
    char buf[4096];
    // Reads until the server closes or an error occurs, without looking at Content-Length, and
    // keeps what has arrived.
    for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;)
        respuesta.append(buf, static_cast<std::size_t>(n));
    ::close(fd);
    return respuesta;
}

// GoogleTest builds a new fixture object for each test, so request files, certificates and reports
// of one test are not shared with another.
class CheckConfig : public ::testing::Test {
protected:
    // Writes the request to check.xml, replacing that of an earlier run in the same test, and runs
    // the tool on it. The extra options go before the file name, which stays the last argument.
    test::SalidaProceso Ejecutar(const std::string& peticion, std::vector<std::string> extra = {}) {
        test::EscribirTodo(tmp_ / "check.xml", peticion);
        std::vector<std::string> argv{Herramienta().string(), "--text"};
        argv.insert(argv.end(), extra.begin(), extra.end());
        argv.push_back((tmp_ / "check.xml").string());
        return test::Ejecutar(argv);
    }
    // Holds the request, and so is also the folder where the HTTPS test prepares a workspace for
    // the tool to find.
    test::CarpetaTemporal tmp_;
};

} // namespace

TEST_F(CheckConfig, AgenciaYPuertoCerrado) {
    test::AgenciaPrueba agencia;
    const int cerrado = test::PuertoCerrado();
    const auto r = Ejecutar(Peticion({{"Obtenir codi TOLVI", agencia.Puerto(), "/vintara/obtener"},
                                      {"Presentar Sol·licitud", cerrado, "/vintara/procesar"}}));
    // One failed address is enough for exit code 1, even though the other one answered.
    EXPECT_EQ(r.codigo, 1) << r.err;
    const std::string a = std::to_string(agencia.Puerto()), c = std::to_string(cerrado);
    // The whole output is compared, which also fixes the order of the lines: results follow the
    // order of the addresses in the request, and a failure does not hide the others.
    EXPECT_EQ(r.out, "Comprovació de la configuració\n"
                     "Connexió a internet: directa\n"
                     "Obtenir codi TOLVI (http://127.0.0.1:" +
                         a +
                         "/vintara/obtener): OK\n"
                         "Presentar Sol·licitud (http://127.0.0.1:" +
                         c + "/vintara/procesar): No s'ha pogut connectar amb el servidor\n");
    // The agency's own log shows that a request really reached it, so OK does not rest on the
    // tool's word alone.
    EXPECT_NE(agencia.Registro().find("GET /vintara/obtener"), std::string::npos);

    // Every test passing gives 0; a request that cannot be read gives 2.
    EXPECT_EQ(Ejecutar(Peticion({{"A", agencia.Puerto(), "/vintara/obtener"}})).codigo, 0);
    // Well-formed XML with a different root element is still an unreadable request, and the error
    // must mention the expected one.
    const auto malo = Ejecutar("<ini/>");
    EXPECT_EQ(malo.codigo, 2);
    EXPECT_NE(malo.err.find("CheckConfig"), std::string::npos);
}

TEST_F(CheckConfig, ProxyConUsuarioSinMostrarLaClave) {
    test::AgenciaPrueba agencia;
    // Encodes the password with a plain &, while the request carries it as &amp;. The proxy
    // therefore lets the request through only if the tool decoded the XML entity before building
    // the header.
    const std::string credencial =
        "Proxy-Authorization: Basic " + CodificarBase64(std::string("anna:s3cr&t"));
    // The handler captures by reference, so credencial is declared before the proxy and outlives
    // it. A request without the exact header gets a 407 with a Basic challenge; one with it is
    // relayed.
    test::ServidorCrudo proxy([&](const std::string& peticion, int) {
        if (peticion.find(credencial) == std::string::npos)
            return test::AccionCruda{
                test::ServidorCrudo::Respuesta("407 Proxy Authentication Required", "",
                                               "Proxy-Authenticate: Basic realm=\"prova\"\r\n")};
        return test::AccionCruda{Reenviar(peticion)};
    });
    // The password goes into the XML as given, so the caller passes it already escaped.
    auto conProxy = [&](const std::string& clave) {
        return "<proxy>S</proxy><servidor>127.0.0.1</servidor><port>" +
               std::to_string(proxy.Puerto()) + "</port><usuario>anna</usuario><password>" + clave +
               "</password>";
    };
    const std::vector<Url> urls{{"Obtenir codi TOLVI", agencia.Puerto(), "/vintara/obtener"}};

    const auto bien = Ejecutar(Peticion(urls, conProxy("s3cr&amp;t")));
    EXPECT_EQ(bien.codigo, 0) << bien.out << bien.err;
    EXPECT_NE(bien.out.find("Connexió a internet: mitjançant el servidor PROXY 127.0.0.1:" +
                            std::to_string(proxy.Puerto()) + ", usuari anna\n"),
              std::string::npos)
        << bien.out;
    EXPECT_NE(bien.out.find("/vintara/obtener): OK\n"), std::string::npos) << bien.out;
    // Searches for the part before the ampersand, which would reveal the password in either its
    // plain or its escaped form.
    EXPECT_EQ(bien.out.find("s3cr"), std::string::npos);
    // The request went through the proxy to the agency.
    EXPECT_NE(agencia.Registro().find("GET /vintara/obtener"), std::string::npos);
    // A client speaking to a proxy puts the full address in the request line. One recorded request
    // starting that way is enough, since the list may also hold a first attempt answered with 407.
    bool atravesada = false;
    for (const auto& p : proxy.Peticiones())
        atravesada |=
            p.rfind("GET http://127.0.0.1:" + std::to_string(agencia.Puerto()) + "/vintara/obtener",
                    0) == 0;
    EXPECT_TRUE(atravesada);

    // A wrong password in the same run must stay out of both reports, the text on standard output
    // and the HTML file.
    const auto mal = Ejecutar(Peticion(urls, conProxy("dolenta")), {"--html", (tmp_ / "i.html")});
    EXPECT_EQ(mal.codigo, 1);
    EXPECT_NE(mal.out.find("): El servidor PROXY demana un usuari i una contrasenya vàlids\n"),
              std::string::npos)
        << mal.out;
    EXPECT_EQ(mal.out.find("dolenta"), std::string::npos);
    const std::string html = test::LeerTodo(tmp_ / "i.html");
    // Checks first that the report has real content; an empty file would pass the password check
    // below without proving anything.
    EXPECT_NE(html.find("<td>Obtenir codi TOLVI"), std::string::npos);
    EXPECT_EQ(html.find("dolenta"), std::string::npos);
}

// HTTPS: an unknown certificate is refused; the CA the installation trusts (servlet/
// certificados of the workspace beside the request) is honoured as the application does.
TEST_F(CheckConfig, HttpsVerificaElCertificado) {
    if (!fs::exists("/usr/bin/openssl"))
        GTEST_SKIP() << "openssl no disponible";
    const auto cert = tmp_ / "cert.pem", clave = tmp_ / "clau.pem";
    const auto r = test::Ejecutar({"/usr/bin/openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt",
                                   "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
                                   clave.string(), "-out", cert.string(), "-days", "2", "-subj",
                                   "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
    ASSERT_EQ(r.codigo, 0) << r.err;
    test::AgenciaPrueba agencia({"--cert", cert.string(), "--key", clave.string()});
    std::string peticion = Peticion({{"Obtenir codi TOLVI", agencia.Puerto(), "/vintara/obtener"}});
    // The 12 is the length of "<ssl>N</ssl>". Just the first match is replaced, which suffices
    // because this request has a single address.
    peticion.replace(peticion.find("<ssl>N</ssl>"), 12, "<ssl>S</ssl>");
    // This run must come before the workspace is prepared: nothing trusts the new certificate yet,
    // so it has to be refused.
    auto salida = Ejecutar(peticion);
    EXPECT_NE(salida.out.find("/vintara/obtener): No s'ha pogut verificar el certificat del "
                              "servidor: no l'ha emès cap autoritat de certificació de "
                              "confiança d'aquest equip; la connexió s'ha interromput.\n"),
              std::string::npos)
        << salida.out;

    EspacioTrabajo espacio(tmp_.ruta());
    espacio.Preparar(test::Recursos());
    // Being self-signed, the certificate serves as its own authority, so the same file is given as
    // the trusted one. The request stays the same, and the changed result comes from this setting.
    ModificarConfiguracion(espacio.Fichero("conf.bd"), [&](TConfiguracion& c) {
        c.PonerValor("servlet", "certificados", cert.string());
    });
    salida = Ejecutar(peticion);
    EXPECT_EQ(salida.codigo, 0) << salida.out;
    EXPECT_NE(salida.out.find("(https://127.0.0.1:" + std::to_string(agencia.Puerto()) +
                              "/vintara/obtener): OK\n"),
              std::string::npos)
        << salida.out;
}

TEST_F(CheckConfig, JavaYVisorEnCastellano) {
    // Creates a shell script that stands in for Java and prints its version on standard error,
    // where a real "java -version" writes it.
    auto java = [&](const std::string& nombre, const std::string& version) {
        const fs::path p = tmp_ / nombre;
        test::EscribirTodo(p, "#!/bin/sh\necho 'java version \"" + version + "\"' >&2\n");
        // Without execute permission the script could not be run as a program.
        fs::permissions(p, fs::perms::owner_all);
        return p.string();
    };
    const std::string antiguo = java("java13", "1.3.1"), nuevo = java("java17", "17.0.2");
    // The viewer path "cap" is never created, so the request offers no PDF viewer there.
    auto programas = [&](const std::string& j) {
        return "<Acrobat><check>S</check><version>5.0</version><ruta>" + (tmp_ / "cap").string() +
               "</ruta></Acrobat><Java><check>S</check><version>1.4</version><ruta>" + j +
               "</ruta></Java>";
    };
    auto r = Ejecutar(Peticion({}, "<proxy>N</proxy>", programas(nuevo), "esp"));
    // The Java line comes before the viewer line although the request lists Acrobat first, and
    // with no addresses nothing follows them.
    EXPECT_EQ(r.out, "Comprobación de la configuración\n"
                     "Conexión a internet: directa\n"
                     "Java (versión mínima 1.4): OK: " +
                         nuevo +
                         ", 17.0.2\n"
                         "Visor PDF: No se ha encontrado ningún visor PDF\n");
    // From here the language argument is left out, so the messages are expected in Catalan.
    // Version 1.3.1 falls below the minimum of 1.4.
    r = Ejecutar(Peticion({}, "<proxy>N</proxy>", programas(antiguo)));
    EXPECT_NE(r.out.find("Java (versió mínima 1.4): La versió de Java és inferior a la mínima: "
                         "1.3.1"),
              std::string::npos)
        << r.out;
    // A path that does not exist must give its own message, distinct from the one for an old
    // version.
    r = Ejecutar(Peticion({}, "<proxy>N</proxy>", programas((tmp_ / "no-hi-es").string())));
    EXPECT_NE(r.out.find("Java (versió mínima 1.4): No s'ha trobat la màquina virtual Java"),
              std::string::npos)
        << r.out;
}

// Uses no fixture because these cases are settled by the arguments alone; a.xml and b.xml need not
// exist.
TEST(CheckConfigOrdres, AjudaVersioIUsIncorrecte) {
    struct Cas {
        std::vector<std::string> args;
        int codigo;
        std::string out; // expected at the start of standard output
        std::string err; // expected within standard error
    };
    const Cas casos[] = {
        {{"--help"}, 0, "Ús: vintara-checkconfig [--text] [--html FITXER] [PETICIO]\n", ""},
        {{"-h"}, 0, "Ús: vintara-checkconfig", ""},
        {{"--version"}, 0, "vintara-checkconfig 2.3\n", ""},
        {{"-V"}, 0, "vintara-checkconfig 2.3\n", ""},
        {{"--xyz"},
         2,
         "",
         "vintara-checkconfig: l'opció «--xyz» no existeix\nÚs: vintara-checkconfig"},
        {{"--html"}, 2, "", "falta el valor FITXER de l'opció «--html»"},
        {{"a.xml", "b.xml"}, 2, "", "sobra l'argument «b.xml»"},
    };
    for (const Cas& c : casos) {
        std::vector<std::string> argv{Herramienta().string()};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const auto r = test::Ejecutar(argv);
        // The first argument labels a failure, so a case needs at least one.
        EXPECT_EQ(r.codigo, c.codigo) << c.args[0] << ": " << r.err;
        // An empty expected text matches anything, here and in the search below, so a case with ""
        // leaves that stream unchecked.
        EXPECT_TRUE(r.out.starts_with(c.out)) << c.args[0] << ": " << r.out;
        EXPECT_NE(r.err.find(c.err), std::string::npos) << c.args[0] << ": " << r.err;
    }
}
