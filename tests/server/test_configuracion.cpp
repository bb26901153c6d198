/*
 * Checks the settings kept encrypted in conf.bd: reading them, filling a connection record from
 * them, changing them in place, and the settings command that lists and changes them. Each test
 * builds its own temporary folder or works in memory, so the tests can run in any order. Changes
 * go through Guardar, ModificarConfiguracion or the command, and the file is then opened again,
 * since what counts is what reached the disk. The failing paths compare the file's bytes with a
 * copy taken beforehand: a refused change must leave the old settings whole. The first-run mark, a
 * file in the workspace, is covered too.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

#include "Soporte.h"
#include "server/MarcaPrimeraVez.h"
#include "server/TConfiguracion.h"
#include "storage/EspacioTrabajo.h"
#include "storage/Utilidades/Errores.h"

using namespace vintara;
namespace fs = std::filesystem;

namespace {

// dir comes before espacio because members are built in declaration order and destroyed in
// reverse: the workspace needs the folder's path, and the folder must outlive it.
struct Espacio {
    test::CarpetaTemporal dir;
    EspacioTrabajo espacio{dir.ruta() / "ws"};
    Espacio() { espacio.Preparar(test::Recursos()); }
    fs::path Conf() const { return espacio.Fichero("conf.bd"); }
};

// servidor, puerto, modo and activo differ from the defaults of a new workspace, so reading them
// back cannot succeed by accident. The password holds character reference 233, which must come out
// as the two UTF-8 bytes C3 A9.
const char* kConfCompleta = R"(<?xml version="1.0" encoding="ISO-8859-1"?>
<ini><proxy><activo>si</activo><server>10.1.1.1</server><pport>3128</pport>
<autentificacion>si</autentificacion><user>anna</user><pwd>s3cr&#233;t</pwd></proxy>
<servlet><servidor>https://agencia.cat</servidor><puerto>443</puerto><obtener>/o</obtener>
<procesar>/p</procesar><registrar>/reg</registrar><datosempresa>/de</datosempresa>
<datosjustificacion>/dj</datosjustificacion><telematica>/t</telematica><modo>False</modo></servlet>
<acrobat><valor>acro</valor></acrobat><java><valor>/usr/bin/java</valor></java></ini>)";

} // namespace

TEST(Configuracion, UnEspacioNuevoTieneLosValoresPorDefectoYLaMarcaDePrimeraVez) {
    Espacio e;
    const auto conf = TConfiguracion::Leer(e.Conf());
    EXPECT_EQ(conf.Valor("servlet", "servidor"), "127.0.0.1");
    EXPECT_EQ(conf.Valor("servlet", "puerto"), "8766");
    EXPECT_EQ(conf.Valor("servlet", "obtener"), "/vintara/obtener");
    EXPECT_EQ(conf.Valor("servlet", "modo"), "True");
    EXPECT_EQ(conf.Valor("proxy", "activo"), "no");
    EXPECT_EQ(conf.Valor("java", "valor"), "");
    // A missing key and a missing section both read as an empty string, so a caller cannot tell
    // them from a value that is stored empty.
    EXPECT_EQ(conf.Valor("servlet", "noexisteix"), "");
    EXPECT_EQ(conf.Valor("cap", "valor"), "");
    // Only the encrypted form is on disk.
    EXPECT_EQ(test::LeerTodo(e.Conf()).find("<ini>"), std::string::npos);
    EXPECT_TRUE(EsPrimeraVez(e.espacio));
}

TEST(Configuracion, CadaPeticionRellenaSuRegistro) {
    auto conf = TConfiguracion::DesdeXml(kConfCompleta);
    // The same record is refilled throughout the test, so the later checks for empty fields also
    // show that RellenarConexion clears what an earlier call left.
    tfConexion c;
    RellenarConexion(conf, "procesar", c);
    EXPECT_EQ(c.servidor, "https://agencia.cat");
    EXPECT_EQ(c.puerto, "443");
    EXPECT_EQ(c.ruta, "/p");
    EXPECT_TRUE(c.seguro);
    EXPECT_EQ(c.proxyServidor, "10.1.1.1");
    EXPECT_EQ(c.proxyPuerto, "3128");
    EXPECT_EQ(c.proxyUsuario, "anna");
    EXPECT_EQ(c.proxyClave, "s3cr\xC3\xA9t"); // declared Latin-1, UTF-8 in memory

    // Only "False" selects HTTPS.
    for (const char* modo : {"True", "", "false", "FALSE"}) {
        conf.PonerValor("servlet", "modo", modo);
        RellenarConexion(conf, "obtener", c);
        EXPECT_FALSE(c.seguro) << modo;
        EXPECT_EQ(c.ruta, "/o");
    }
    // A proxy without user goes without credentials.
    conf.PonerValor("proxy", "user", "");
    // proxy/pwd is still stored at this point; the empty proxyClave shows that the password is
    // dropped together with the user.
    RellenarConexion(conf, "obtener", c);
    EXPECT_EQ(c.proxyServidor, "10.1.1.1");
    EXPECT_EQ(c.proxyUsuario, "");
    EXPECT_EQ(c.proxyClave, "");
    // activo is compared exactly: "Si" is not "si".
    conf.PonerValor("proxy", "activo", "Si");
    RellenarConexion(conf, "obtener", c);
    EXPECT_EQ(c.proxyServidor, "");
    EXPECT_EQ(c.proxyPuerto, "");
}

TEST(Configuracion, EscribirConservaLoQueNoCambiaYNoDejaCopiaPlana) {
    Espacio e;
    const TConfiguracion inicial = TConfiguracion::DesdeXml(kConfCompleta);
    // Replaces the file made by Preparar, so the values that must survive the change come from
    // kConfCompleta and not from the defaults.
    inicial.Guardar(e.Conf());
    ModificarConfiguracion(e.Conf(), [](TConfiguracion& c) {
        c.PonerValor("proxy", "activo", "no");
        c.PonerValor("proxy", "server", "");
        c.PonerValor("java", "valor", "/opt/jdk/bin/java");
    });
    const auto conf = TConfiguracion::Leer(e.Conf());
    EXPECT_EQ(conf.Valor("proxy", "activo"), "no");
    EXPECT_EQ(conf.Valor("java", "valor"), "/opt/jdk/bin/java");
    EXPECT_EQ(conf.Valor("servlet", "registrar"), "/reg");
    EXPECT_EQ(conf.Valor("servlet", "datosempresa"), "/de");
    EXPECT_EQ(conf.Valor("acrobat", "valor"), "acro");
    EXPECT_EQ(conf.Valor("proxy", "pwd"), "s3cr\xC3\xA9t");
    EXPECT_EQ(test::ListarCarpeta(e.espacio.Raiz()).find("conf.xml"), std::string::npos);
    EXPECT_EQ(test::LeerTodo(e.Conf()).find("anna"), std::string::npos);
}

TEST(Configuracion, UnaEscrituraFallidaDejaLaConfiguracionAnterior) {
    Espacio e;
    const std::string antes = test::LeerTodo(e.Conf());

    // A failure while changing.
    EXPECT_THROW(ModificarConfiguracion(e.Conf(),
                                        [](TConfiguracion& c) {
                                            // The value changes before the throw, so saving in
                                            // spite of the callback's exception would show up in
                                            // the file.
                                            c.PonerValor("servlet", "servidor", "x");
                                            throw ErrorVintara("fallada");
                                        }),
                 ErrorVintara);
    EXPECT_EQ(test::LeerTodo(e.Conf()), antes);

    // A failure while writing (the file system refuses the new file's size).
    std::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write past the limit returns an error instead of ending the process.
    // Only the soft limit is lowered, to 64 bytes, because an unprivileged process cannot raise a
    // hard limit again.
    rlimit previo{};
    getrlimit(RLIMIT_FSIZE, &previo);
    rlimit pequeno = previo;
    pequeno.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &pequeno);
    // The outcome is kept in a flag and checked once the old limit is back, since the limit
    // applies to the whole process, including whatever the test framework writes to a file.
    bool fallo = false;
    try {
        ModificarConfiguracion(e.Conf(),
                               [](TConfiguracion& c) { c.PonerValor("servlet", "servidor", "x"); });
    } catch (const ErrorVintara&) {
        fallo = true;
    }
    setrlimit(RLIMIT_FSIZE, &previo);
    EXPECT_TRUE(fallo);
    EXPECT_EQ(test::LeerTodo(e.Conf()), antes);
    EXPECT_EQ(TConfiguracion::Leer(e.Conf()).Valor("servlet", "servidor"), "127.0.0.1");
    EXPECT_EQ(test::ListarCarpeta(e.espacio.Raiz()).find(".tmp"), std::string::npos);
}

TEST(Configuracion, FicheroAusenteODanado) {
    Espacio e;
    // An absent file, bytes that do not decrypt and XML with another root element all surface as
    // ErrorVintara, so callers need a single handler.
    EXPECT_THROW(TConfiguracion::Leer(e.espacio.Fichero("no-hi-es.bd")), ErrorVintara);
    test::EscribirTodo(e.Conf(), std::string(100, 'x')); // not an encrypted <ini>
    EXPECT_THROW(TConfiguracion::Leer(e.Conf()), ErrorVintara);
    EXPECT_THROW(TConfiguracion::DesdeXml("<otra/>"), ErrorVintara);
    EXPECT_EQ(test::ListarCarpeta(e.espacio.Raiz()).find("conf.xml"), std::string::npos);
}

TEST(MarcaPrimeraVez, SeEncuentraSinDistinguirMayusculasYActuaUnaVez) {
    test::CarpetaTemporal dir;
    fs::create_directories(dir.ruta() / "LLISTATS");
    test::EscribirTodo(dir.ruta() / "LLISTATS" / "Primera.BD", "");
    // Preparar is not called here, so the only mark is the file written above, which must be found
    // despite its mixed-case name.
    const EspacioTrabajo e(dir.ruta());
    ASSERT_TRUE(EsPrimeraVez(e));
    BorrarMarcaPrimeraVez(e);
    EXPECT_FALSE(EsPrimeraVez(e));
    EXPECT_FALSE(fs::exists(dir.ruta() / "LLISTATS" / "Primera.BD"));
    BorrarMarcaPrimeraVez(e); // nothing left to delete
}

TEST(Configuracion, OrdenSettingsMuestraSinClaveYCambia) {
    Espacio e;
    const std::string home = e.espacio.Raiz().string();
    auto r = test::Cli({"--home", home, "settings", "proxy/activo=si", "proxy/user=anna",
                        "proxy/pwd=s3cret", "servlet/puerto=9000"});
    ASSERT_EQ(r.codigo, 0) << r.err;
    r = test::Cli({"--home", home, "settings"});
    ASSERT_EQ(r.codigo, 0) << r.err;
    EXPECT_NE(r.out.find("proxy/activo=si\n"), std::string::npos) << r.out;
    // The listing masks the password while the file keeps the real one, as the Leer check below
    // confirms.
    EXPECT_NE(r.out.find("proxy/pwd=********\n"), std::string::npos);
    EXPECT_NE(r.out.find("servlet/puerto=9000\n"), std::string::npos);
    EXPECT_NE(r.out.find("servlet/registrar=/vintara/registrar\n"), std::string::npos);
    EXPECT_EQ(r.out.find("s3cret"), std::string::npos);
    EXPECT_EQ(TConfiguracion::Leer(e.Conf()).Valor("proxy", "pwd"), "s3cret");

    const std::string antes = test::LeerTodo(e.Conf());
    // A key no program reads (servlet/host) would be stored and silently ignored.
    for (const char* malo : {"sense-igual", "altre/x=1", "proxy/=1", "proxy/a.b=1", "/x=1",
                             "servlet/host=10.0.0.1", "proxy/Server=x"}) {
        // A valid assignment precedes each bad one, so the unchanged bytes checked after the loop
        // show that a single bad argument stops the whole command from writing. Key names are
        // case-sensitive, which is why proxy/Server is refused.
        r = test::Cli({"--home", home, "settings", "servlet/puerto=1", malo});
        EXPECT_EQ(r.codigo, 2) << malo;
    }
    EXPECT_EQ(test::LeerTodo(e.Conf()), antes);
}
