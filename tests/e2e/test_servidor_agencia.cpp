// The server exchange for real: vintara-agency on an ephemeral loopback port, plus a raw
// loopback peer for the answers a well-behaved server never gives.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "AgenciaPrueba.h"
#include "Soporte.h"
#include "server/CodificacionURL.h"
#include "server/EjecutarConexion.h"
#include "server/MensajesConexion.h"
#include "server/OperacionesServidor.h"
#include "server/TConfiguracion.h"
#include "server/ThttpRTC.h"
#include "storage/Documento.h"
#include "storage/TCrypto.h"
#include "storage/Utilidades/Codificacion.h"
#include "storage/Utilidades/Zlib.h"

using namespace vintara;
using test::AccionCruda;
using test::AgenciaPrueba;
using test::ServidorCrudo;
namespace fs = std::filesystem;
using Reloj = std::chrono::steady_clock;

namespace {

class ServidorAgencia : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The exchanges below go straight to loopback, whatever the machine's proxy.
        for (const char* v : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy",
                              "ALL_PROXY", "no_proxy", "NO_PROXY"})
            ::unsetenv(v);
    }
};

// Fills in the address, route and parameters and leaves the remaining fields at their defaults, so
// a test sets just the time-out or proxy it is about. Parameters are plain "name=value" texts;
// escaping them is left to the exchange, as PeticionTalComoViaja checks.
tfConexion Conexion(int puerto, const std::string& ruta, std::vector<std::string> parametros = {}) {
    tfConexion c;
    c.servidor = "127.0.0.1";
    c.puerto = std::to_string(puerto);
    c.ruta = ruta;
    c.parametros = std::move(parametros);
    return c;
}

// Reloj is a steady clock, so a change of the system time during a test cannot distort the
// measured wait.
double Segundos(Reloj::time_point desde) {
    return std::chrono::duration<double>(Reloj::now() - desde).count();
}

// A workspace whose settings point at the given port.
struct Espacio {
    // Declared before espacio, which builds its path from it during member initialisation.
    test::CarpetaTemporal dir;
    EspacioTrabajo espacio{dir.ruta() / "ws"};
    explicit Espacio(int puerto) {
        espacio.Preparar(test::Recursos());
        ModificarConfiguracion(espacio.Fichero("conf.bd"), [&](TConfiguracion& c) {
            c.PonerValor("servlet", "puerto", std::to_string(puerto));
        });
    }
};

// A print document in the agency's text form, carrying the send form as xmlzefor.xml.
std::string TForms(const std::string& xmlEnvio) {
    std::string t = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<tforms>\r\n";
    // The byte E0 is "à" in Windows-1252, the encoding declared in the header. The escape ends
    // there because the next letter, g, is not a hexadecimal digit; a following a to f would be
    // swallowed into it.
    t += "\r\n<tform><name>p1</name><label>P\xE0gina 1</label><body/></tform>\r\n";
    t += "<procedure></procedure>\r\n<workflow>\r\n</workflow>\r\n<instance>\r\n</instance>\r\n";
    t += "<attachments>\r\n\t<attachment>\r\n\t\t<name>xmlzefor.xml</name>\r\n";
    // The data has to be packed the way the format element above announces it.
    t += "\t\t<format>ZLIB_B64</format>\r\n\t\t<data>" + ComprimirBase64(xmlEnvio) +
         "</data>\r\n\t</attachment>\r\n</attachments>\r\n";
    t += "<security>\r\n <signatures>\r\n </signatures>\r\n</security>\r\n</tforms>\r\n";
    return t;
}

// Shared by several tests and compared byte for byte with what the agency unpacks, so any edit
// here changes both sides of that comparison.
const std::string kEnvio = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><projectes><projecte>"
                           "<codiproj>IND12-0001</codiproj><justparcial>N</justparcial>"
                           "</projecte></projectes>";

} // namespace

TEST_F(ServidorAgencia, RecuperarDatosProyectoConTodasSusRespuestas) {
    AgenciaPrueba agencia;
    Espacio e(agencia.Puerto());
    const auto datos = RecuperarDatosProyecto(e.espacio, "IND12-0001", "1234.5678.9012.3456");
    ASSERT_TRUE(datos.has_value()) << UltimoError();
    EXPECT_EQ(TextoNodo(BuscarHijo(BuscarHijo(datos->Raiz(), "projecte"), "codiproj")),
              "IND12-0001");
    // A successful call must leave no error text behind, since callers read UltimoError to learn
    // what happened.
    EXPECT_EQ(UltimoError(), "");

    // Every row differs from a valid request in its project code, its web code or the state of the
    // project. The first changes just the last digit of the web code; the last drops the hyphen
    // from the project code and gets the same text as an unknown code.
    const struct {
        const char* codigo;
        const char* web;
        std::string error;
    } casos[] = {
        {"IND12-0001", "1234.5678.9012.3457",
         "(EXPVNT-002) - El codi web introduït no és correcte o no correspon a aquest projecte"},
        {"IND12-9999", "1234.5678.9012.3456",
         "(EXPVNT-001) - El codi projecte introduït no és correcte"},
        {"IND12-0009", "9999.0000.9999.0000", "(EXPVNT-003) - El projecte no es pot justificar"},
        {"IND12-0010", "1010.1010.1010.1010",
         "No s'ha pogut contactar amb el servei de càrrega de dades."},
        {"IND120001", "1234.5678.9012.3456",
         "(EXPVNT-001) - El codi projecte introduït no és correcte"},
    };
    // The error is read straight after each call, before the next row can replace it. The project
    // code is printed so that a failure points to its row.
    for (const auto& c : casos) {
        EXPECT_FALSE(RecuperarDatosProyecto(e.espacio, c.codigo, c.web).has_value()) << c.codigo;
        EXPECT_EQ(UltimoError(), c.error) << c.codigo;
    }
}

TEST_F(ServidorAgencia, VersionAntiguaYLlamanteRechazado) {
    // The minimum 2.10 is above the client's 2.3 when the parts are compared as numbers, 10
    // against 3. Compared as text, "2.10" would sort before "2.3" and the old client would be let
    // in.
    AgenciaPrueba agencia({"--min-version", "2.10", "--deny", "0B1234567"});
    Espacio e(agencia.Puerto());
    EXPECT_FALSE(RecuperarDatosProyecto(e.espacio, "IND12-0001", "1234.5678.9012.3456"));
    EXPECT_EQ(UltimoError(),
              "Vostè té instal·lada la versió 2.3 és necessari que es descarregui la darrera "
              "versió que trobarà a https://tolvi.example/vintara/descarrega");

    // A second agency without a minimum version, so the request gets as far as the caller check.
    // The NIF sent below has eight characters and the denied one is the same with a zero in front,
    // so the refusal depends on the two forms being matched.
    AgenciaPrueba otra({"--deny", "0B1234567"});
    Espacio e2(otra.Puerto());
    TSolicitud s = TSolicitud::Nueva("IND12-0001");
    s.Guardar(e2.espacio.Documento("Prova"));
    EXPECT_FALSE(ObtenerCodigo(e2.espacio, e2.espacio.Documento("Prova"), "B1234567"));
    EXPECT_EQ(UltimoError(), "Vosté no està autoritzat per a usar aquest servei.");
}

// Follows the order a real submission needs: project data, a saved document, a code, then the
// send. EnviarDatos is given the document and not the code, so ObtenerCodigo must have stored the
// code there first.
TEST_F(ServidorAgencia, CicloCompletoObtenerCodigoYEnviar) {
    test::CarpetaTemporal datos;
    AgenciaPrueba agencia({"--data", datos.ruta().string()});
    Espacio e(agencia.Puerto());

    EXPECT_TRUE(ConsultarTelematica(e.espacio, "TEL19"));
    // A plain "no" is also false, and the empty UltimoError below is what tells it apart from a
    // failed exchange.
    EXPECT_FALSE(ConsultarTelematica(e.espacio, "IND12"));
    EXPECT_EQ(UltimoError(), "");

    ASSERT_TRUE(RecuperarDatosProyecto(e.espacio, "IND12-0001", "1234.5678.9012.3456"));
    const fs::path doc = e.espacio.Documento("Prova");
    TSolicitud s = TSolicitud::Nueva("IND12-0001");
    s.Guardar(doc);

    // The agency refuses an empty NIF with its own text.
    EXPECT_FALSE(ObtenerCodigo(e.espacio, doc, ""));
    // The text up to the colon and dot is the client's own; what follows is the agency's answer.
    EXPECT_EQ(UltimoError(), "S'ha produït el següent error:.ERROR: falta el NIF de l'entitat");

    const auto codigo = ObtenerCodigo(e.espacio, doc, "B12345674");
    ASSERT_TRUE(codigo.has_value()) << UltimoError();
    EXPECT_EQ(codigo->codigo.size(), 10u);
    // Checks that the code was written to the file, as the returned value alone would not show it.
    EXPECT_EQ(TSolicitud::Cargar(doc).CodigoZEFOR(), codigo->codigo);

    const std::string tforms = TForms(kEnvio);
    ASSERT_TRUE(EnviarDatos(e.espacio, doc, "IND12-0001", tforms)) << UltimoError();
    EXPECT_EQ(UltimoError(), "");
    // The agency keeps each accepted send in a folder named after its code with a suffix, so the
    // path can only be built once the code is known.
    const fs::path guardado = datos.ruta() / "enviaments" / (codigo->codigo + "-1");
    EXPECT_EQ(test::LeerTodo(guardado / "xml_envio.xml"), kEnvio);
    EXPECT_EQ(test::LeerTodo(guardado / "tforms.xml"), tforms);
    // The stored request has one field per entry, name and value separated by a tab.
    EXPECT_NE(test::LeerTodo(guardado / "peticio.txt").find("codZEFOR\t" + codigo->codigo),
              std::string::npos);

    // A print document without the send form is refused by the agency.
    EXPECT_FALSE(EnviarDatos(e.espacio, doc, "IND12-0001",
                             "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<tforms>\r\n"
                             "</tforms>\r\n"));
    EXPECT_EQ(UltimoError(), "Error al contactar amb el servidor, si us plau intenteu-ho més "
                             "tard. Error: ERROR: falta l'annex xmlzefor.xml");
    // The log names requests, never the payload.
    EXPECT_NE(agencia.Registro().find("/vintara/procesar 200"), std::string::npos);
    // The first 20 characters of the packed send form serve as a probe for it in the log.
    EXPECT_EQ(agencia.Registro().find(ComprimirBase64(kEnvio).substr(0, 20)), std::string::npos);
}

TEST_F(ServidorAgencia, SumaDeControlIncorrectaEsHashroin) {
    AgenciaPrueba agencia;
    Espacio e(agencia.Puerto());
    const fs::path doc = e.espacio.Documento("Prova");
    TSolicitud::Nueva("IND12-0001").Guardar(doc);
    // A real code is needed first, otherwise the agency could refuse the request for its code and
    // the checksum would never be tested.
    const auto codigo = ObtenerCodigo(e.espacio, doc, "B12345674");
    ASSERT_TRUE(codigo.has_value());
    const std::string tforms = TForms(kEnvio);
    // The same request as EnviarDatos, with the checksum of other bytes.
    EjecutorConexion alterado = [](tfConexion& c, bool) {
        // rfind with position 0 tests for a prefix. The parameter is replaced in place, keeping
        // its position in the list, and then the usual exchange runs, so the checksum is the one
        // difference on the wire.
        for (auto& p : c.parametros)
            if (p.rfind("comprobacion=", 0) == 0)
                p = "comprobacion=ABC";
        EjecutarConexion(c);
    };
    // The last argument takes the place of the normal exchange function for this call.
    EXPECT_FALSE(EnviarDatos(e.espacio, doc, "IND12-0001", tforms, alterado));
    EXPECT_EQ(UltimoError(), "Error de seguretat, si us plau intenteu-ho més tard.");
}

TEST_F(ServidorAgencia, EstadosHttpYServidorInalcanzable) {
    AgenciaPrueba agencia;
    tfConexion c = Conexion(agencia.Puerto(), "/vintara/no-hi-es");
    EjecutarConexion(c);
    EXPECT_FALSE(c.respuesta.has_value());
    EXPECT_EQ(c.codigoError, "404");
    EXPECT_EQ(c.mensajeError, "No s'ha tobat la direcció indicada");

    for (const auto& [estado, mensaje] : std::vector<std::pair<std::string, std::string>>{
             {"401 Unauthorized", ""},
             {"500 Internal Server Error", "Error intern al servidor"},
             {"503 Service Unavailable", "Servici no disponible"}}) {
        ServidorCrudo crudo([&](const std::string&, int) {
            return AccionCruda{ServidorCrudo::Respuesta(estado, "cos")};
        });
        tfConexion k = Conexion(crudo.Puerto(), "/x");
        EjecutarConexion(k);
        EXPECT_FALSE(k.respuesta.has_value()) << estado;
        EXPECT_EQ(k.codigoError, estado.substr(0, 3));
        EXPECT_EQ(k.mensajeError, mensaje);
    }

    tfConexion n = Conexion(test::PuertoCerrado(), "/x");
    EjecutarConexion(n);
    EXPECT_FALSE(n.respuesta.has_value());
    EXPECT_EQ(n.codigoError, "");
    EXPECT_EQ(n.mensajeError, "");
    EXPECT_EQ(n.motivo, MotivoFallo::SinConexion);

    // The obtain-code message of an unreachable server says why after its colon.
    Espacio e(test::PuertoCerrado());
    TSolicitud::Nueva("IND12-0001").Guardar(e.espacio.Documento("P"));
    EXPECT_FALSE(ObtenerCodigo(e.espacio, e.espacio.Documento("P"), "1"));
    EXPECT_EQ(UltimoError(), "S'ha produït el següent error: No s'ha pogut connectar amb el "
                             "servidor: la connexió ha estat refusada.");
    // A name that does not resolve says so.
    tfConexion h = Conexion(0, "/x");
    h.servidor = "host-que-no-existeix.invalid";
    h.puerto = "80";
    EjecutarConexion(h);
    EXPECT_FALSE(h.respuesta.has_value());
    EXPECT_EQ(h.motivo, MotivoFallo::HostDesconocido);
}

TEST_F(ServidorAgencia, PeticionTalComoViaja) {
    // Answers whatever it receives and keeps the raw request, so the bytes can be checked without
    // a real server interpreting them.
    ServidorCrudo crudo([](const std::string&, int) {
        return AccionCruda{ServidorCrudo::Respuesta("200 OK", "ok")};
    });
    // One value for each escaping case: a space, an ampersand, and a second equals sign that
    // belongs to the value.
    tfConexion c = Conexion(crudo.Puerto(), "/vintara/obtener", {"a=1 2", "b=x&y", "c=k=v"});
    // An upper-case scheme in front of the host is cut off, and the field itself is rewritten. It
    // does not switch on TLS: the raw server below still reads plain HTTP.
    c.servidor = "HTTPS://127.0.0.1";
    c.puerto = std::to_string(crudo.Puerto());
    EjecutarConexion(c);
    ASSERT_TRUE(c.respuesta.has_value());
    EXPECT_EQ(c.servidor, "127.0.0.1");
    const std::string p = crudo.Peticiones().at(0);
    EXPECT_EQ(p.rfind("POST /vintara/obtener HTTP/1.1\r\n", 0), 0u) << p;
    EXPECT_NE(p.find("\r\nHost: 127.0.0.1\r\n"), std::string::npos) << p;
    EXPECT_NE(p.find("\r\nContent-type: application/x-www-form-urlencoded\r\n"), std::string::npos);
    // The length of the escaped body: 5 + 7 + 7 bytes for the three parameters plus two ampersands
    // makes 21. The unescaped texts would give a smaller number and the server would stop reading
    // too early.
    EXPECT_NE(p.find("\r\nContent-Length: 21\r\n"), std::string::npos) << p;
    // Only the first equals sign of each parameter separates name from value; the later one in
    // "c=k=v" is escaped as %3D.
    EXPECT_EQ(p.substr(p.find("\r\n\r\n") + 4), "a=1+2&b=x%26y&c=k%3Dv");
}

TEST_F(ServidorAgencia, RespuestasRarasDelServidor) {
    std::string cuerpo;
    // Captures cuerpo by reference, so assigning to it changes the next answer. Each exchange has
    // to be finished before the text is replaced.
    ServidorCrudo crudo([&](const std::string&, int) {
        return AccionCruda{ServidorCrudo::Respuesta("200 OK", cuerpo)};
    });
    Espacio e(crudo.Puerto());
    const fs::path doc = e.espacio.Documento("P");
    TSolicitud::Nueva("IND12-0001").Guardar(doc);

    cuerpo = "OK";
    // "OK" without a second line still counts as success, so the optional holds a value whose code
    // is empty. A caller has to check both.
    const auto vacio = ObtenerCodigo(e.espacio, doc, "1");
    ASSERT_TRUE(vacio.has_value());
    EXPECT_EQ(vacio->codigo, "");
    // The success word is matched in upper case. This answer carries a code but is treated as an
    // error, and its whole text ends up in the message.
    cuerpo = "ok\r\n1234567890";
    EXPECT_FALSE(ObtenerCodigo(e.espacio, doc, "1"));
    EXPECT_EQ(UltimoError(), "S'ha produït el següent error:.ok\r\n1234567890");
    cuerpo = "<projectes><projecte>"; // truncated XML
    EXPECT_FALSE(RecuperarDatosProyecto(e.espacio, "IND12-0001", "w"));
    EXPECT_EQ(UltimoError(), "La resposta del servidor no conté unes dades de projecte vàlides.");

    // An answer beyond the size bound is refused, not held.
    cuerpo.assign(ThttpRTC::kLimiteRespuestaDefecto + 1, 'x');
    EXPECT_FALSE(RecuperarDatosProyecto(e.espacio, "IND12-0001", "w"));
    EXPECT_EQ(UltimoError(), "La resposta del servidor supera la mida màxima admesa.");
}

TEST_F(ServidorAgencia, ConexionRotaSeReenviaUnaVez) {
    ServidorCrudo unaRota([](const std::string&, int n) {
        return n == 0 ? AccionCruda{} : AccionCruda{ServidorCrudo::Respuesta("200 OK", "hola")};
    });
    tfConexion c = Conexion(unaRota.Puerto(), "/x", {"a=1"});
    EjecutarConexion(c);
    ASSERT_TRUE(c.respuesta.has_value());
    EXPECT_EQ(*c.respuesta, "hola");
    EXPECT_EQ(unaRota.Conexiones(), 2);
    EXPECT_EQ(unaRota.Peticiones().at(1), unaRota.Peticiones().at(0));

    ServidorCrudo siempreRota([](const std::string&, int) { return AccionCruda{}; });
    tfConexion r = Conexion(siempreRota.Puerto(), "/x");
    EjecutarConexion(r);
    EXPECT_FALSE(r.respuesta.has_value());
    EXPECT_EQ(siempreRota.Conexiones(), 2);
    EXPECT_EQ(r.codigoError, "0");
    EXPECT_EQ(r.mensajeError, "Error transferint dades amb el servidor. Comprovi que la seva "
                              "connexió a internet està habilitada. ");

    // Cut short after a 200 header: a failed transfer, never reported as "Correcte … 200".
    ServidorCrudo truncada([](const std::string&, int) {
        return AccionCruda{"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nnomes una part"};
    });
    tfConexion t = Conexion(truncada.Puerto(), "/x");
    EjecutarConexion(t);
    EXPECT_FALSE(t.respuesta.has_value());
    EXPECT_EQ(t.codigoError, "0");
    EXPECT_EQ(t.motivo, MotivoFallo::Cortada);
}

TEST_F(ServidorAgencia, TiempoDeEsperaDeRecepcionSinReenvio) {
    ServidorCrudo mudo([](const std::string&, int) {
        AccionCruda a;
        a.colgar = true;
        return a;
    });
    tfConexion c = Conexion(mudo.Puerto(), "/x");
    c.timeoutRecepcion = 1;
    const auto inicio = Reloj::now();
    EjecutarConexion(c);
    const double s = Segundos(inicio);
    EXPECT_GE(s, 1.0);
    EXPECT_LT(s, 5.0);
    EXPECT_FALSE(c.respuesta.has_value());
    EXPECT_EQ(c.codigoError, "0");
    EXPECT_EQ(mudo.Conexiones(), 1);
    // The reason is the server's silence and how long it was waited for.
    EXPECT_EQ(c.motivo, MotivoFallo::TiempoAgotado);
    EXPECT_EQ(c.esperaAgotada, 1u);
    EXPECT_EQ(TextoMotivoFallo(c), "El servidor no ha respost a temps (temps d'espera esgotat): "
                                   "s'ha esperat 1 segon sense rebre'n resposta.");
}

TEST_F(ServidorAgencia, LimiteTotalAcotaElIntercambioEntero) {
    // Part of an answer, then nothing: the silence limit (long) never fires, the whole
    // exchange's bound does, and the failure says so.
    ServidorCrudo lento([](const std::string&, int) {
        AccionCruda a;
        a.enviar = "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\nabc";
        a.colgar = true;
        return a;
    });
    tfConexion c = Conexion(lento.Puerto(), "/x");
    c.timeoutRecepcion = 600;
    c.limiteTotal = 1;
    const auto inicio = Reloj::now();
    EjecutarConexion(c);
    EXPECT_LT(Segundos(inicio), 10.0);
    EXPECT_FALSE(c.respuesta.has_value());
    EXPECT_EQ(c.motivo, MotivoFallo::TiempoAgotado);
    EXPECT_EQ(c.esperaAgotada, 1u);
    EXPECT_EQ(c.codigoError, "");
    EXPECT_EQ(lento.Conexiones(), 1);
}

// Cancelling has to work both from another thread while this one is blocked and from a progress
// callback on the waiting thread itself.
TEST_F(ServidorAgencia, CancelarDesdeOtroHiloYDesdeElProgreso) {
    ServidorCrudo mudo([](const std::string&, int) {
        AccionCruda a;
        a.colgar = true;
        return a;
    });
    // Shared between the cancelling thread and the exchange; the lambda takes its own copy of the
    // pointer, so the token lives as long as either needs it.
    auto token = std::make_shared<TCancelacion>();
    tfConexion c = Conexion(mudo.Puerto(), "/x");
    const auto inicio = Reloj::now();
    std::thread cancelador([token] {
        // The delay gives the exchange time to send its request and start waiting for the answer.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        token->Cancelar();
    });
    EjecutarConexion(c, nullptr, token);
    // Joined before any check, since destroying a thread that is still joinable ends the program.
    cancelador.join();
    EXPECT_LT(Segundos(inicio), 2.0); // far below the 20 s receive time-out
    EXPECT_FALSE(c.respuesta.has_value());
    EXPECT_EQ(c.motivo, MotivoFallo::Cancelada);
    EXPECT_EQ(mudo.Conexiones(), 1); // a cancel is never re-posted

    // The GUI cancels from its event processing, on the waiting thread.
    struct Sumidero : SumideroProgreso {
        std::shared_ptr<TCancelacion> token = std::make_shared<TCancelacion>();
        Reloj::time_point inicio = Reloj::now();
        // Called repeatedly during the wait. Calls in the first 0.2 seconds do nothing, and the
        // first one after that cancels, so the test also needs the exchange to keep calling while
        // no data arrives.
        void Esperando() override {
            if (Segundos(inicio) > 0.2)
                token->Cancelar();
        }
    } sumidero;
    tfConexion d = Conexion(mudo.Puerto(), "/x");
    EjecutarConexion(d, &sumidero, sumidero.token);
    EXPECT_LT(Segundos(sumidero.inicio), 2.0);
    // The silent server would otherwise hold this call until its receive time-out, so the reason
    // shows that the callback ended it.
    EXPECT_EQ(d.motivo, MotivoFallo::Cancelada);
}

TEST_F(ServidorAgencia, ProgresoEnElHiloQueEspera) {
    AgenciaPrueba agencia;
    struct Sumidero : SumideroProgreso {
        // Taken when the object is built, on the test's own thread, which is the one that will
        // call EjecutarConexion.
        std::thread::id hilo = std::this_thread::get_id();
        bool otroHilo = false;
        std::uint64_t enviados = 0, recibidos = 0;
        int esperas = 0;
        // n is stored and not added up, because it is the running total; the comparison with the
        // full size below fails if an exchange reports just the latest piece.
        void BytesEnviados(std::uint64_t n) override { enviados = n, Comprobar(); }
        void BytesRecibidos(std::uint64_t n) override { recibidos = n, Comprobar(); }
        void Esperando() override { ++esperas, Comprobar(); }
        // Once set, the flag stays set, so a single callback from a different thread is enough to
        // fail the test.
        void Comprobar() { otroHilo = otroHilo || std::this_thread::get_id() != hilo; }
    } sumidero;
    tfConexion c = Conexion(agencia.Puerto(), "/vintara/datosjustificacion",
                            {"proyecto=ZEFOR_2010", "aplicacion=VNT12", "version=2.3",
                             "codiexp=INT12-0002", "codiweb=2012.0002.4455.6677"});
    EjecutarConexion(c, &sumidero);
    ASSERT_TRUE(c.respuesta.has_value());
    EXPECT_FALSE(sumidero.otroHilo);
    // The total covers the escaped form body and leaves out the request headers.
    EXPECT_EQ(sumidero.enviados, CuerpoFormulario(c.parametros).size()); // the whole body
    EXPECT_EQ(sumidero.recibidos, c.respuesta->size());
}

TEST_F(ServidorAgencia, ProxyExplicitoConUsuarioYClave) {
    // Plays the proxy: without the expected credentials it answers 407 with a Basic challenge, and
    // with them it answers in place of the target. Basic credentials are user and password joined
    // by a colon and encoded in Base64, so the expected header belongs to the two values set
    // below.
    ServidorCrudo proxy([](const std::string& peticion, int) {
        if (peticion.find("Proxy-Authorization: Basic YW5uYTpzM2NyZXQ=") == std::string::npos)
            return AccionCruda{
                ServidorCrudo::Respuesta("407 Proxy Authentication Required", "",
                                         "Proxy-Authenticate: Basic realm=\"proxy\"\r\n")};
        return AccionCruda{ServidorCrudo::Respuesta("200 OK", "via proxy")};
    });
    tfConexion c = Conexion(0, "/vintara/obtener", {"a=1"});
    // This host cannot be resolved, so an answer can only have come through the proxy.
    c.servidor = "agencia.invalid";
    c.puerto = "8766";
    c.proxyServidor = "127.0.0.1";
    c.proxyPuerto = std::to_string(proxy.Puerto());
    c.proxyUsuario = "anna";
    c.proxyClave = "s3cret";
    EjecutarConexion(c);
    ASSERT_TRUE(c.respuesta.has_value()) << c.codigoError;
    EXPECT_EQ(*c.respuesta, "via proxy");
    // The missing scheme is added and written back to the connection, so the second use of c below
    // starts from the completed address.
    EXPECT_EQ(c.proxyServidor, "http://127.0.0.1");
    // The last request is the one to look at, as a client may first be challenged with a 407 and
    // then repeat the request with credentials. A request through a proxy carries the full target
    // address in its first line.
    const auto peticiones = proxy.Peticiones();
    EXPECT_EQ(
        peticiones.back().rfind("POST http://agencia.invalid:8766/vintara/obtener HTTP/1.1", 0), 0u)
        << peticiones.back();

    // Wrong credentials: the proxy's 407 and the window's message for it.
    c.respuesta.reset();
    // Everything else stays as in the successful exchange, so the password alone causes the
    // refusal.
    c.proxyClave = "dolenta";
    EjecutarConexion(c);
    EXPECT_FALSE(c.respuesta.has_value());
    EXPECT_EQ(c.codigoError, "407");
    EXPECT_EQ(c.mensajeError, "No es pot accedir al servidor, comprove que el seu usuari i "
                              "contrasenya del Proxy son correctes.");

    // A bare proxy address with no port is used as http://address:80.
    tfConexion d = Conexion(test::PuertoCerrado(), "/x");
    d.proxyServidor = "127.0.0.1";
    // The outcome is not checked, because what answers on local port 80 depends on the machine.
    // What counts is the address and port written back to d.
    EjecutarConexion(d);
    EXPECT_EQ(d.proxyServidor, "http://127.0.0.1");
    EXPECT_EQ(d.proxyPuerto, "80");
}

// A proxy that is down is named as the cause (host:port), not the agency behind it; the same
// closed port without a proxy is the server's.
TEST_F(ServidorAgencia, ProxyCaigutEsNomenaElProxy) {
    AgenciaPrueba agencia;
    const std::string cerrado = std::to_string(test::PuertoCerrado());
    tfConexion c = Conexion(agencia.Puerto(), "/vintara/obtener");
    c.proxyServidor = "127.0.0.1";
    c.proxyPuerto = cerrado;
    EjecutarConexion(c);
    EXPECT_FALSE(c.respuesta.has_value());
    EXPECT_EQ(c.motivo, MotivoFallo::SinConexion);
    EXPECT_TRUE(c.falloProxy);
    EXPECT_EQ(TextoMotivoFallo(c),
              "No s'ha pogut connectar amb el servidor intermediari (proxy) 127.0.0.1:" + cerrado +
                  ": la connexió ha estat refusada. Comproveu la configuració d'internet del "
                  "formulari (\"Conf.internet\").");

    tfConexion d = Conexion(std::stoi(cerrado), "/vintara/obtener");
    EjecutarConexion(d);
    EXPECT_EQ(d.motivo, MotivoFallo::SinConexion);
    EXPECT_FALSE(d.falloProxy);
}

// A proxy libcurl takes from the environment is named the same way; one the host is
// exempted from is not the cause.
TEST_F(ServidorAgencia, ProxyDeLEntornCaigutEsNomenaElProxy) {
    const std::string cerrado = std::to_string(test::PuertoCerrado());
    struct Entorn {
        ~Entorn() {
            for (const char* v : {"http_proxy", "all_proxy", "no_proxy"})
                ::unsetenv(v);
        }
    } entorn;
    const struct {
        const char* variable;
        std::string valor;
    } casos[] = {{"http_proxy", "http://anna:s3cret@127.0.0.1:" + cerrado},
                 {"all_proxy", "127.0.0.1:" + cerrado}};
    for (const auto& cas : casos) {
        ::setenv(cas.variable, cas.valor.c_str(), 1);
        tfConexion c = Conexion(0, "/vintara/obtener");
        c.servidor = "agencia.invalid";
        c.puerto = "8766";
        EjecutarConexion(c);
        EXPECT_EQ(c.motivo, MotivoFallo::SinConexion) << cas.variable;
        EXPECT_TRUE(c.falloProxy) << cas.variable;
        EXPECT_EQ(
            TextoMotivoFallo(c),
            "No s'ha pogut connectar amb el servidor intermediari (proxy) 127.0.0.1:" + cerrado +
                ": la connexió ha estat refusada. Comproveu la configuració d'internet "
                "del formulari (\"Conf.internet\").")
            << cas.variable;
        ::unsetenv(cas.variable);
    }

    ::setenv("http_proxy", ("127.0.0.1:" + cerrado).c_str(), 1);
    ::setenv("no_proxy", "localhost,.invalid", 1);
    tfConexion d = Conexion(0, "/vintara/obtener");
    d.servidor = "agencia.invalid";
    d.puerto = "8766";
    EjecutarConexion(d);
    EXPECT_EQ(d.motivo, MotivoFallo::HostDesconocido);
    EXPECT_FALSE(d.falloProxy);
    EXPECT_EQ(d.proxyUsado, "");
}

TEST_F(ServidorAgencia, HttpsVerificaElCertificado) {
    if (!fs::exists("/usr/bin/openssl"))
        GTEST_SKIP() << "openssl no disponible";
    test::CarpetaTemporal dir;
    const auto cert = dir / "cert.pem", clave = dir / "clau.pem";
    const auto r = test::Ejecutar({"/usr/bin/openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt",
                                   "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
                                   clave.string(), "-out", cert.string(), "-days", "2", "-subj",
                                   "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
    ASSERT_EQ(r.codigo, 0) << r.err;
    AgenciaPrueba agencia({"--cert", cert.string(), "--key", clave.string()});
    Espacio e(agencia.Puerto());
    ModificarConfiguracion(e.espacio.Fichero("conf.bd"),
                           [](TConfiguracion& c) { c.PonerValor("servlet", "modo", "False"); });

    // An unknown certificate is never accepted.
    EXPECT_FALSE(RecuperarDatosProyecto(e.espacio, "IND12-0001", "1234.5678.9012.3456"));
    EXPECT_EQ(UltimoError(),
              "No s'ha pogut verificar el certificat del servidor: no l'ha emès cap autoritat de "
              "certificació de confiança d'aquest equip; la connexió s'ha interromput.");

    // Trusted through the installation's CA setting.
    ModificarConfiguracion(e.espacio.Fichero("conf.bd"), [&](TConfiguracion& c) {
        c.PonerValor("servlet", "certificados", cert.string());
    });
    EXPECT_TRUE(RecuperarDatosProyecto(e.espacio, "IND12-0001", "1234.5678.9012.3456"))
        << UltimoError();
}

// An untrusted, an expired and another host's certificate each say which they are: a local
// CA signs the last two, and the installation trusts it.
TEST_F(ServidorAgencia, CadaCertificatDolentDiuQueLiPassa) {
    if (!fs::exists("/usr/bin/openssl"))
        GTEST_SKIP() << "openssl no disponible";
    test::CarpetaTemporal dir;
    const auto openssl = [](std::vector<std::string> a) {
        a.insert(a.begin(), "/usr/bin/openssl");
        const auto r = test::Ejecutar(a);
        EXPECT_EQ(r.codigo, 0) << r.err;
    };
    const std::vector<std::string> ec = {"-newkey", "ec", "-pkeyopt",
                                         "ec_paramgen_curve:prime256v1", "-nodes"};
    const auto unir = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::string ca = (dir / "ca.pem").string(), caClau = (dir / "ca.key").string();
    openssl(unir({"req", "-x509"}, unir(ec, {"-keyout", caClau, "-out", ca, "-days", "2", "-subj",
                                             "/CN=CA de prova"})));
    // A leaf signed by the CA: valid for `dies` days (-1: already expired) and for `nom`.
    const auto fulla = [&](const std::string& id, const std::string& dies, const std::string& nom) {
        const std::string clau = (dir / (id + ".key")).string(),
                          csr = (dir / (id + ".csr")).string(),
                          cert = (dir / (id + ".pem")).string();
        openssl(unir({"req"}, unir(ec, {"-keyout", clau, "-out", csr, "-subj", "/CN=" + nom,
                                        "-addext", "subjectAltName=" + nom})));
        openssl({"x509", "-req", "-in", csr, "-CA", ca, "-CAkey", caClau, "-days", dies,
                 "-copy_extensions", "copy", "-out", cert});
        return std::pair{cert, clau};
    };
    const auto propi = std::pair{(dir / "propi.pem").string(), (dir / "propi.key").string()};
    openssl(unir({"req", "-x509"},
                 unir(ec, {"-keyout", propi.second, "-out", propi.first, "-days", "2", "-subj",
                           "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"})));
    const auto bo = fulla("bo", "2", "IP:127.0.0.1");
    const auto caducat = fulla("caducat", "-1", "IP:127.0.0.1");
    const auto altre = fulla("altre", "2", "DNS:altre.example");

    struct Caso {
        std::pair<std::string, std::string> certificat;
        FalloCertificado fallo;
        std::string text;
    } casos[] = {
        {propi, FalloCertificado::NoConfiable,
         "No s'ha pogut verificar el certificat del servidor: no l'ha emès cap autoritat de "
         "certificació de confiança d'aquest equip; la connexió s'ha interromput."},
        {caducat, FalloCertificado::Caducado,
         "El certificat del servidor ha caducat; la connexió s'ha interromput."},
        {altre, FalloCertificado::OtroServidor,
         "El certificat del servidor no correspon a l'adreça 127.0.0.1 (és d'un altre "
         "servidor); la connexió s'ha interromput."},
    };
    for (const auto& c : casos) {
        AgenciaPrueba agencia({"--cert", c.certificat.first, "--key", c.certificat.second});
        tfConexion k = Conexion(agencia.Puerto(), "/vintara/obtener");
        k.seguro = true;
        k.ficheroCA = ca;
        EjecutarConexion(k);
        EXPECT_FALSE(k.respuesta.has_value()) << c.text;
        EXPECT_EQ(k.motivo, MotivoFallo::Certificado) << c.text;
        EXPECT_EQ(k.certificado, c.fallo) << c.text;
        EXPECT_EQ(TextoMotivoFallo(k), c.text);
    }
    // The CA's own leaf for this address is accepted: the three above fail for their reason.
    AgenciaPrueba agencia({"--cert", bo.first, "--key", bo.second});
    tfConexion k = Conexion(agencia.Puerto(), "/vintara/no-hi-es");
    k.seguro = true;
    k.ficheroCA = ca;
    EjecutarConexion(k);
    EXPECT_EQ(k.codigoError, "404");
}

TEST_F(ServidorAgencia, LaAgenciaAguantaEntradasMalas) {
    AgenciaPrueba agencia;
    const std::string procesar = "/vintara/procesar";
    // Sends one request and returns the answer as text. A failed exchange gives a marker with the
    // error code, which matches none of the expected texts and shows the cause in the test output.
    auto enviar = [&](std::vector<std::string> parametros, const std::string& ruta) {
        tfConexion c = Conexion(agencia.Puerto(), ruta, std::move(parametros));
        EjecutarConexion(c);
        return c.respuesta.value_or("<sense resposta " + c.codigoError + ">");
    };
    // Fields out of order, an unknown code, the wrong alphabet, bytes that do not inflate.
    // The agency answers in Windows-1252, as its content type says.
    EXPECT_EQ(enviar({"aplicacion=VNT12", "proyecto=ZEFOR_2010"}, "/vintara/telematica")
                  .rfind(Utf8ACp1252("ERROR: paràmetres incorrectes"), 0),
              0u);
    // The agency expects these fields first and in this order; the request above, with two of them
    // swapped, is refused for that reason. amb appends the extra fields after them.
    const std::vector<std::string> base{"proyecto=ZEFOR_2010", "aplicacion=VNT12", "version=2.3"};
    auto amb = [&](std::vector<std::string> extra) {
        std::vector<std::string> p = base;
        p.insert(p.end(), extra.begin(), extra.end());
        return p;
    };
    EXPECT_EQ(
        enviar(amb({"codZEFOR=1", "xml=QUJD", "comprobacion=1", "convocatoria=IND12"}), procesar),
        "ERROR: codi TOLVI desconegut: 1");
    // Gets a real code, so that the next two requests pass the check that stopped the previous
    // one.
    tfConexion o = Conexion(agencia.Puerto(), "/vintara/obtener", amb({"origen=B12345674"}));
    EjecutarConexion(o);
    ASSERT_TRUE(o.respuesta.has_value());
    // Skips "OK" and its line break, 4 bytes in all: "OK\r\n1234567890" leaves "1234567890".
    const std::string codigo = o.respuesta->substr(4);
    // The plus sign is part of standard Base64 but not of the alphabet used here. The format is
    // checked before the checksum, whose value "1" does not matter for this answer.
    EXPECT_EQ(
        enviar(amb({"codZEFOR=" + codigo, "xml=QU+D", "comprobacion=1", "convocatoria=IND12"}),
               procesar),
        "ERROR: format de dades incorrecte");
    // This time the alphabet and the checksum are right, so the data reaches decompression and
    // fails there. Only the start of the answer is compared, as the rest may hold details.
    EXPECT_EQ(enviar(amb({"codZEFOR=" + codigo, "xml=QUJD",
                          "comprobacion=" + TCrypto::HuellaMD5("ABC"), "convocatoria=IND12"}),
                     procesar)
                  .rfind("ERROR: dades no descomprimibles", 0),
              0u);
    // Still serving.
    EXPECT_EQ(enviar({"proyecto=ZEFOR_2010", "aplicacion=TEL19"}, "/vintara/telematica"),
              "OK\r\nTELEMATICA");
}

// Runs the real program as a separate process, so exit codes, error output and the written file
// are checked as a user would see them.
TEST_F(ServidorAgencia, OrdenFetchDeLaLineaDeOrdenes) {
    AgenciaPrueba agencia;
    Espacio e(agencia.Puerto());
    const auto salida = e.dir / "projecte.xml";
    // Uses the workspace of e, whose settings hold the agency's port; no port is passed on the
    // command line.
    auto r = test::Cli({"--home", e.espacio.Raiz().string(), "fetch", "INT12-0002",
                        "2012.0002.4455.6677", salida.string()});
    ASSERT_EQ(r.codigo, 0) << r.err;
    const TXml xml = TXml::Leer(test::LeerTodo(salida));
    // Parsing the file and counting the participants shows that the whole project was written, not
    // just an opening part.
    EXPECT_EQ(
        Hijos(BuscarHijo(BuscarHijo(xml.Raiz(), "projecte"), "participants"), "participant").size(),
        3u);

    // The project exists but the web code is wrong. The command must report the agency's error on
    // the error output and must not leave an empty or partial file behind.
    r = test::Cli({"--home", e.espacio.Raiz().string(), "fetch", "INT12-0002", "0.0.0.0",
                   (e.dir / "no.xml").string()});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_NE(r.err.find("(EXPVNT-002)"), std::string::npos);
    EXPECT_FALSE(fs::exists(e.dir / "no.xml"));
}
