// The obtain-code command over a real justification against the agency test server: the
// final print document with the send form attached travels, the document locks as
// "Presentada"; a refusal leaves it editable and without code.
#include <gtest/gtest.h>

#include <cstdlib>

#include "AgenciaPrueba.h"
#include "Soporte.h"
#include "form/EstadoVentana.h"
#include "form/Justificacion.h"
#include "form/ModosJustificacion.h"
#include "model/NormalizarProyecto.h"
#include "model/XmlEnvio.h"
#include "operations/PresentarJustificacion.h"
#include "operations/PresentarSinCodigo.h"
#include "server/OperacionesServidor.h"
#include "server/TConfiguracion.h"
#include "storage/Documento.h"

using namespace vintara;
namespace fs = std::filesystem;

namespace {

// Starting point of each test: a fresh workspace with one justification saved as "Prova" and the
// agency's port in its settings. dir must stay declared before espacio, since members initialise
// in declaration order and espacio takes its path from dir.
struct Caso {
    test::CarpetaTemporal dir;
    EspacioTrabajo espacio{dir.ruta() / "ws"};
    fs::path fichero;
    explicit Caso(int puerto) {
        // A proxy set on the machine would catch the loopback traffic. The change holds for the
        // whole process and is inherited by programs it starts later, such as the command line
        // tool.
        for (const char* v : {"http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"})
            ::unsetenv(v);
        espacio.Preparar(test::Recursos());
        ModificarConfiguracion(espacio.Fichero("conf.bd"), [&](TConfiguracion& c) {
            c.PonerValor("servlet", "puerto", std::to_string(puerto));
        });
        const TXml r =
            TXml::Leer(test::LeerTodo(test::Fixtures() / "proyectos" / "IND12-0001.xml"));
        TJustificacion j = TJustificacion::Nueva("Prova", NormalizarProyecto(r), false);
        fichero = espacio.Documento("Prova");
        j.GuardarSolicitud(fichero);
    }
};

} // namespace

TEST(PresentarJustificacion, AceptadaQuedaPresentadaConElFormularioDeEnvio) {
    test::CarpetaTemporal datos;
    test::AgenciaPrueba agencia({"--data", datos.ruta().string()});
    Caso c(agencia.Puerto());
    TJustificacion j = TJustificacion::Abrir("Prova", c.fichero, false);
    TEstadoVentana v = EstadoAlAbrir(j, false, false);
    // Set on the open object and not saved here, so the NIF has to reach the agency by way of j.
    j.PonerCampo("solnif", "B12345674");

    const TPresentacion p = ObtenerYEnviarCodigo(c.espacio, c.fichero, j, v, false);
    // Stops the test on failure, because the paths and comparisons below are built from p.codigo.
    ASSERT_TRUE(p.presentada) << p.mensaje;
    EXPECT_EQ(p.codigo.size(), 10u);
    EXPECT_EQ(p.mensaje, "Sol·licitud enviada amb èxit, ara pot imprimir la sol·licitud.");

    // Reloaded from disk, so these checks see what was saved and not what j holds in memory.
    TSolicitud guardada = TSolicitud::Cargar(c.fichero);
    EXPECT_EQ(guardada.Estado(), "Presentada");
    EXPECT_EQ(guardada.CodigoZEFOR(), p.codigo);
    EXPECT_EQ(guardada.Campo("codZEFOR_S_1"), "VNT " + p.codigo);
    // A field changed after the hash was taken, without renewing it, would show up here as a
    // mismatch.
    EXPECT_EQ(guardada.Cabecera("hash"), guardada.CalcularHuella());
    EXPECT_TRUE(v.bloqueado);

    // What the agency stored: the whole print document and, inside it, this send form.
    const fs::path envio = datos.ruta() / "enviaments" / (p.codigo + "-1");
    EXPECT_EQ(test::LeerTodo(envio / "xml_envio.xml"), GenerarXmlEnvio(j.DatosEnvio()));
    const std::string tforms = test::LeerTodo(envio / "tforms.xml");
    EXPECT_NE(tforms.find("<tform>"), std::string::npos);
    EXPECT_NE(tforms.find(p.codigo), std::string::npos);
}

TEST(PresentarJustificacion, RechazadaQuedaSinCodigoYEditable) {
    test::CarpetaTemporal datos;
    test::AgenciaPrueba agencia({"--data", datos.ruta().string(), "--deny", "00000000T"});
    Caso c(agencia.Puerto());
    TJustificacion j = TJustificacion::Abrir("Prova", c.fichero, false);
    TEstadoVentana v = EstadoAlAbrir(j, false, false);
    // The value the agency was started to deny, so the refusal comes from the server and not from
    // local validation.
    j.PonerCampo("solnif", "00000000T");

    const TPresentacion p = ObtenerYEnviarCodigo(c.espacio, c.fichero, j, v, false);
    EXPECT_FALSE(p.presentada);
    EXPECT_EQ(p.mensaje, "Vosté no està autoritzat per a usar aquest servei.");
    TSolicitud guardada = TSolicitud::Cargar(c.fichero);
    EXPECT_EQ(guardada.Estado(), "");
    EXPECT_EQ(guardada.CodigoZEFOR(), "");
    EXPECT_FALSE(v.bloqueado);
    // Holds when the folder is missing or empty. The exists test has to come first, as is_empty
    // throws on a path that is not there.
    EXPECT_FALSE(fs::exists(datos.ruta() / "enviaments") &&
                 !fs::is_empty(datos.ruta() / "enviaments"));
}

TEST(PresentarJustificacion, CliObtenerCodigoValidaPrimeroSinLlamarAlServidor) {
    test::CarpetaTemporal datos;
    test::AgenciaPrueba agencia({"--data", datos.ruta().string()});
    Caso c(agencia.Puerto());
    // The document is still as Caso saved it, without a solnif set by the test, so validation ends
    // the command with exit code 3.
    const auto r = test::Cli({"--home", c.espacio.Raiz().string(), "obtain-code", "Prova"});
    EXPECT_EQ(r.codigo, 3) << r.err;
    EXPECT_NE(r.out.find("no pot estar buit"), std::string::npos);
    // The agency's own log shows that no request for a code arrived.
    EXPECT_EQ(agencia.Registro().find("/vintara/obtener"), std::string::npos);
    EXPECT_EQ(TSolicitud::Cargar(c.fichero).CodigoZEFOR(), "");
}

// Printing without a code after a send that got no answer gives the agency code up: the
// document is "PresentadaM" under its local code, and nothing offers to resume the other.
TEST(PresentarJustificacion, SinCodigoDespuesDeUnEnvioSinRespuestaDescartaElDiario) {
    Caso c(1);
    GuardarDiario(c.fichero, {"7777", "", IdentidadEnFichero(c.fichero)});
    TJustificacion j = TJustificacion::Abrir("Prova", c.fichero, false);
    TEstadoVentana v = EstadoAlAbrir(j, false, false);
    ASSERT_TRUE(PresentacionPendiente(c.fichero));
    const auto local = PresentarSinCodigo(c.fichero, j, v);
    ASSERT_TRUE(local.ok()) << local.error();
    EXPECT_EQ(TSolicitud::Cargar(c.fichero).Estado(), "PresentadaM");
    EXPECT_FALSE(fs::exists(FicheroDiario(c.fichero)));
    EXPECT_FALSE(PresentacionPendiente(c.fichero));

    // A journal left beside a presented document (as an older version did) goes at the first
    // look, and resuming says there is nothing pending without keeping it.
    GuardarDiario(c.fichero, {"7777", "", IdentidadEnFichero(c.fichero)});
    const TPresentacion r = ReprendrePresentacion(c.espacio, c.fichero, j, v, false);
    EXPECT_EQ(r.mensaje, "Aquesta sol·licitud no té cap presentació pendent.");
    EXPECT_FALSE(fs::exists(FicheroDiario(c.fichero)));
}
