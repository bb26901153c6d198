// The configuration check request and the panel's run of the checking tool.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "Soporte.h"
#include "config/ComprobarConfiguracion.h"
#include "config/PeticionComprobacion.h"
#include "server/TConfiguracion.h"
#include "storage/EspacioTrabajo.h"
#include "storage/Utilidades/Errores.h"

using namespace vintara;
namespace fs = std::filesystem;

namespace {

// Tests the configuration check from the stored settings to a run of the checking tool. Conf
// produces the settings, PeticionComprobacion turns them into the request, Esperado spells out the
// same request by hand, and LeerPeticionComprobacion reads it back. The last test lets
// ComprobarConfiguracion run a shell script in a real workspace and looks at what the script
// received and what stays on disk. The template below is a printf format: its two %s take activo
// and then modo, and a literal percent sign added to it would have to be doubled.
const char* kConf = R"(<?xml version="1.0" encoding="UTF-8"?>
<ini><proxy><activo>%s</activo><server>proxy.local</server><pport>3128</pport>
<autentificacion>si</autentificacion><user>anna</user><pwd>s3&amp;cr&lt;t</pwd></proxy>
<servlet><servidor>agencia.cat</servidor><puerto>8443</puerto><obtener>/o</obtener>
<procesar>/p</procesar><modo>%s</modo></servlet><java><valor>/usr/bin/java</valor></java></ini>)";

// The buffer has room for the template and short values; a longer text would be cut off, not
// written past the end.
std::string Conf(const std::string& activo, const std::string& modo) {
    char buf[1024];
    std::snprintf(buf, sizeof buf, kConf, activo.c_str(), modo.c_str());
    return buf;
}

// The result is compared byte for byte, so the order of the elements and the absence of spaces
// matter. Both addresses share server, port and ssl and differ only in description and path: /o
// from obtener, /p from procesar.
std::string Esperado(const std::string& internet, const std::string& ssl) {
    const std::string url = "<servidor>agencia.cat</servidor><port>8443</port><ssl>" + ssl +
                            "</ssl><metodo>GET</metodo>";
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><CheckConfig><idioma>cat</idioma>"
           "<Acrobat><check>S</check><version>5.0</version></Acrobat>"
           "<Java><check>S</check><version>1.4</version></Java>"
           "<conf_internet>" +
           internet + "</conf_internet><urls><url>" + url +
           "<descripcion>Obtenir codi TOLVI</descripcion><ruta>/o</ruta></url><url>" + url +
           "<descripcion>Presentar Sol·licitud</descripcion><ruta>/p</ruta></url></urls>"
           "</CheckConfig>";
}

} // namespace

TEST(PeticionComprobacion, BytesSegunProxyYModo) {
    // The password is still escaped here: it is decoded when the settings are read and must be
    // encoded again when the request is written.
    const std::string conProxy = "<proxy>S</proxy><servidor>proxy.local</servidor><port>3128</port>"
                                 "<usuario>anna</usuario><password>s3&amp;cr&lt;t</password>";
    const struct {
        const char* activo;
        const char* modo;
        std::string internet;
        const char* ssl;
    } casos[] = {
        {"si", "True", conProxy, "N"},
        {"si", "False", conProxy, "S"},
        {"no", "True", "<proxy>N</proxy>", "N"},
        {"no", "False", "<proxy>N</proxy>", "S"},
        // Only "si" switches the proxy on, only "False" selects HTTPS.
        {"Si", "false", "<proxy>N</proxy>", "N"},
        {"si", "", conProxy, "N"},
    };
    for (const auto& c : casos) {
        // For example, si with False gives the proxy block and ssl S, while Si with false gives no
        // proxy and ssl N, because both comparisons respect case.
        const auto conf = TConfiguracion::DesdeXml(Conf(c.activo, c.modo));
        EXPECT_EQ(PeticionComprobacion(conf), Esperado(c.internet, c.ssl))
            << c.activo << " " << c.modo;
    }
}

TEST(PeticionComprobacion, SeLeeLoQueSeEscribe) {
    const auto p = LeerPeticionComprobacion(
        PeticionComprobacion(TConfiguracion::DesdeXml(Conf("si", "False"))));
    EXPECT_EQ(p.idioma, "cat");
    EXPECT_TRUE(p.proxy);
    EXPECT_EQ(p.proxyServidor, "proxy.local");
    EXPECT_EQ(p.proxyPuerto, "3128");
    EXPECT_EQ(p.proxyUsuario, "anna");
    // Reading back undoes the escaping, so the special characters return as they are.
    EXPECT_EQ(p.proxyClave, "s3&cr<t");
    // Stops the test here if the count is wrong, because the lines below index the list.
    ASSERT_EQ(p.urls.size(), 2u);
    EXPECT_EQ(p.urls[1].descripcion, "Presentar Sol·licitud");
    EXPECT_EQ(p.urls[1].ruta, "/p");
    EXPECT_TRUE(p.urls[0].ssl);
    EXPECT_EQ(p.urls[0].metodo, "GET");
    EXPECT_TRUE(p.java.comprobar);
    EXPECT_EQ(p.java.version, "1.4");
    EXPECT_EQ(p.acrobat.version, "5.0");

    // What an installation may add: parameters, program paths and certificates.
    const auto q = LeerPeticionComprobacion(
        "<CheckConfig><idioma>esp</idioma><urls><url><servidor>h</servidor><parametros>"
        "<parametro><nombre>a</nombre><valor>1</valor></parametro></parametros></url></urls>"
        "<Java><check>N</check><ruta>/j</ruta></Java><Certificados><certificado><nombre>c"
        "</nombre><huella>ab</huella><nserie>1</nserie></certificado></Certificados>"
        "</CheckConfig>");
    EXPECT_EQ(q.idioma, "esp");
    // A request without a conf_internet element means no proxy.
    EXPECT_FALSE(q.proxy);
    ASSERT_EQ(q.urls.at(0).parametros.size(), 1u);
    EXPECT_EQ(q.urls[0].parametros[0], (std::pair<std::string, std::string>{"a", "1"}));
    EXPECT_FALSE(q.java.comprobar);
    EXPECT_EQ(q.java.ruta, "/j");
    ASSERT_EQ(q.certificados.size(), 1u);
    EXPECT_EQ(q.certificados[0].huella, "ab");

    // A different root element and an unclosed document are both errors, not empty requests.
    EXPECT_THROW(LeerPeticionComprobacion("<ini/>"), ErrorVintara);
    EXPECT_THROW(LeerPeticionComprobacion("<CheckConfig>"), ErrorVintara);
}

// The panel's run: the tool finds check.xml in its working folder (readable by the user
// only), and neither check.xml nor conf.xml outlives the run, whatever happened.
TEST(ComprobarConfiguracion, EjecutaLaHerramientaYLimpia) {
    test::CarpetaTemporal tmp;
    EspacioTrabajo e(tmp / "ws");
    e.Preparar(test::Recursos());
    const fs::path herramienta = tmp / "eina.sh";
    // The script refuses to go on unless its first argument is check.xml. It writes its findings
    // next to itself, found through $0, because it runs in the workspace, where check.xml is
    // deleted afterwards.
    test::EscribirTodo(herramienta, "#!/bin/sh\n"
                                    "[ \"$1\" = check.xml ] || exit 3\n"
                                    "stat -c %a check.xml > \"$(dirname \"$0\")/permisos\"\n"
                                    "cp check.xml \"$(dirname \"$0\")/copia.xml\"\n");
    fs::permissions(herramienta, fs::perms::owner_all);
    int esperas = 0;
    ComprobarConfiguracion(e, herramienta, [&] { ++esperas; });
    EXPECT_EQ(test::LeerTodo(tmp / "copia.xml"),
              PeticionComprobacion(TConfiguracion::Leer(e.Fichero("conf.bd"))));
    // The script's stat prints the mode in octal with a line end: read and write for the owner,
    // nothing for others.
    EXPECT_EQ(test::LeerTodo(tmp / "permisos"), "600\n");
    EXPECT_FALSE(fs::exists(e.Fichero("check.xml")));
    EXPECT_FALSE(fs::exists(e.Fichero("conf.xml")));

    // A tool that cannot be started.
    try {
        ComprobarConfiguracion(e, tmp / "no-hi-es", {});
        // Reached only if the call above did not throw.
        FAIL();
    } catch (const ErrorVintara& ex) {
        EXPECT_STREQ(ex.what(), "Error ejecutando comando.");
    }
    EXPECT_FALSE(fs::exists(e.Fichero("check.xml")));

    // Missing settings: the failure is the decryption's; nothing is left behind.
    fs::remove(e.Fichero("conf.bd"));
    // A leftover from an earlier run is planted, so the failing call must delete even a check.xml
    // that it did not write itself.
    test::EscribirTodo(e.Fichero("check.xml"), "restes d'abans");
    EXPECT_THROW(ComprobarConfiguracion(e, herramienta, {}), ErrorVintara);
    EXPECT_FALSE(fs::exists(e.Fichero("check.xml")));
    EXPECT_FALSE(fs::exists(e.Fichero("conf.xml")));
}
