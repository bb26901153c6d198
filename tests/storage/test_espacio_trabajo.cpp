/*
 * Checks how the workspace folder is chosen, filled on first use and left alone afterwards. Elegir
 * only yields a path; an EspacioTrabajo built on a path creates its folders and encrypted files
 * when Preparar receives the resources folder. The tests then read those files back through a
 * separate TCrypto made from ClaveCifrado(), so both sides must agree on the key. Each test that
 * touches the disk works in its own temporary folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "Soporte.h"
#include "storage/ClaveCifrado.h"
#include "storage/EspacioTrabajo.h"
#include "storage/TCrypto.h"
#include "storage/Utilidades/Codificacion.h"

using namespace vintara;
namespace fs = std::filesystem;

TEST(EspacioTrabajo, ElegirRespetaHomeLuegoEntornoLuegoCarpetaDeUsuario) {
    ::setenv("VINTARA_HOME", "/tmp/des-de-entorn", 1);
    // VINTARA_HOME is still set here, so the explicit option has to win over it.
    EXPECT_EQ(EspacioTrabajo::Elegir(fs::path("/tmp/opcio")), fs::path("/tmp/opcio"));
    EXPECT_EQ(EspacioTrabajo::Elegir(std::nullopt), fs::path("/tmp/des-de-entorn"));
    ::unsetenv("VINTARA_HOME");
    ::setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
    // VINTARA_HOME is taken as it stands, while XDG_DATA_HOME is a shared base and gets "Vintara"
    // appended.
    EXPECT_EQ(EspacioTrabajo::Elegir(std::nullopt), fs::path("/tmp/xdg/Vintara"));
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", "/home/usuari", 1);
    EXPECT_EQ(EspacioTrabajo::Elegir(std::nullopt), fs::path("/home/usuari/.local/share/Vintara"));
}

TEST(EspacioTrabajo, PrimerUsoCreaCarpetasYFicherosCifrados) {
    test::CarpetaTemporal dir;
    EspacioTrabajo e(dir.ruta() / "ws");
    e.Preparar(test::Recursos());
    for (auto c : {"Sol·licituds", "Llistats", "Plantillas", "PNG", "Ajuda", "PDF", "temporals",
                   "java", "java/temporals"})
        EXPECT_TRUE(fs::is_directory(dir.ruta() / "ws" / c)) << c;
    EXPECT_EQ(e.Documento("Prova"), dir.ruta() / "ws" / "Sol·licituds" / "Prova.zef");

    TCrypto c(ClaveCifrado());
    // Month list: Windows-1252 text, header skipped by readers, every item shown before the
    // closing empty line, each label the month name the date check expects minus its blank.
    const std::string mesos =
        Cp1252AUtf8(c.DescifrarFicheroAMemoria(dir.ruta() / "ws" / "Llistats" / "mesos.bd"));
    EXPECT_NE(mesos.find("\n03\tMarç\n"), std::string::npos);
    EXPECT_TRUE(mesos.ends_with("\n12\tDesembre\n\n"));
    // No conversion from Windows-1252 here: the digits looked for have the same bytes in UTF-8.
    const std::string anyos =
        c.DescifrarFicheroAMemoria(dir.ruta() / "ws" / "Llistats" / "anyos.bd");
    EXPECT_NE(anyos.find("\n2026\t2026\n"), std::string::npos);
    // Nothing plain that a user could read is left in the lists folder.
    for (const auto& f : fs::directory_iterator(dir.ruta() / "ws" / "Llistats"))
        EXPECT_EQ(f.path().extension(), ".bd") << f.path();
    // The default configuration is optional among the resources. When it is there, it must end up
    // encrypted as conf.bd, with no plain conf.xml beside it.
    if (fs::exists(test::Recursos() / "conf-defecto.xml")) {
        const std::string conf = c.DescifrarFicheroAMemoria(dir.ruta() / "ws" / "conf.bd");
        EXPECT_NE(conf.find("<ini>"), std::string::npos);
        EXPECT_TRUE(fs::exists(dir.ruta() / "ws" / "Llistats" / "primera.bd"));
        EXPECT_FALSE(fs::exists(dir.ruta() / "ws" / "conf.xml"));
    }
}

TEST(EspacioTrabajo, UnSegundoUsoNoPisaLosDatosDelUsuario) {
    test::CarpetaTemporal dir;
    EspacioTrabajo e(dir.ruta());
    e.Preparar(test::Recursos());
    TCrypto c(ClaveCifrado());
    // Three traces of use are left before the second Preparar: a changed configuration, a deleted
    // primera.bd and a document. Restoring any default over them would lose user data, and
    // primera.bd must not come back.
    c.GuardarCifrado(dir.ruta() / "conf.bd", "<ini><java><valor>/opt/java</valor></java></ini>");
    fs::remove(dir.ruta() / "Llistats" / "primera.bd");
    test::EscribirTodo(dir.ruta() / "Sol·licituds" / "meu.zef", "dades");
    e.Preparar(test::Recursos());
    EXPECT_EQ(c.DescifrarFicheroAMemoria(dir.ruta() / "conf.bd"),
              "<ini><java><valor>/opt/java</valor></java></ini>");
    EXPECT_FALSE(fs::exists(dir.ruta() / "Llistats" / "primera.bd"));
    EXPECT_EQ(test::LeerTodo(dir.ruta() / "Sol·licituds" / "meu.zef"), "dades");
}

TEST(EspacioTrabajo, CarpetaNoEscribibleEsUnErrorClaro) {
    test::CarpetaTemporal dir;
    // A regular file as parent makes creating the folder fail even for root, which permission bits
    // would not.
    test::EscribirTodo(dir / "fitxer", "x");
    EspacioTrabajo e(dir.ruta() / "fitxer" / "ws");
    EXPECT_THROW(e.Preparar(test::Recursos()), std::exception);
}
