// Where Java and the PDF viewer are found on this platform.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Soporte.h"
#include "config/DetectarAcrobat.h"
#include "config/DetectarJava.h"
#include "server/TConfiguracion.h"
#include "storage/EspacioTrabajo.h"
#include "storage/Utilidades/SistemaFalso.h"
#include "storage/Utilidades/SistemaLocal.h"

using namespace vintara;
namespace fs = std::filesystem;

// Tests how Java and a PDF viewer are found, and how a Java version is read from the program's
// output. The order fixed here is the stored value, then JAVA_HOME, then PATH, then the runtimes
// folder, and a candidate that cannot run gives way to the next. The first test drives that order
// from a table on a fake system; the second repeats it with TSistemaLocal on real folders,
// changing the environment of the process and putting it back. The viewer test follows one fake
// system as programs and a desktop handler are added to it.
TEST(DetectarJava, OrdenDeBusqueda) {
    // Programs that "run" are the ones the fake finds; the runtimes folder is under /r.
    const struct {
        const char* caso;
        const char* guardado;
        const char* javaHome;
        bool enPath;
        std::vector<std::string> jvm; // subfolders of /r/usr/lib/jvm; "*" suffix: has bin/java
        const char* esperado;         // "" for nothing
    } casos[] = {
        {"guardado primer",
         "/opt/guardat/bin/java",
         "/opt/home",
         true,
         {"z*"},
         "/opt/guardat/bin/java"},
        {"guardado que no corre", "/no/hi/es/java", "/opt/home", true, {}, "/opt/home/bin/java"},
        {"guardado java.exe", "java.exe", "", true, {}, "/usr/bin/java"},
        {"java sense ruta al PATH", "java", "", true, {}, "/usr/bin/java"},
        {"JAVA_HOME abans que PATH", "", "/opt/home", true, {}, "/opt/home/bin/java"},
        {"JAVA_HOME sense java", "", "/opt/buit", true, {}, "/usr/bin/java"},
        {"PATH abans que jvm", "", "", true, {"z*"}, "/usr/bin/java"},
        {"el nom més gran",
         "",
         "",
         false,
         {"java-11*", "java-17*", "default-java*"},
         "/r/usr/lib/jvm/java-17/bin/java"},
        {"sense majúscules", "", "", false, {"JDK-B*", "jdk-a*"}, "/r/usr/lib/jvm/JDK-B/bin/java"},
        // Names compare as text: 1.10 loses to 1.9.
        {"com a text", "", "", false, {"1.10*", "1.9*"}, "/r/usr/lib/jvm/1.9/bin/java"},
        {"carpeta sense java", "", "", false, {"zz", "aa*"}, "/r/usr/lib/jvm/aa/bin/java"},
        {"res", "", "", false, {"zz"}, ""},
    };
    for (const auto& c : casos) {
        // A new fake for each row, so no variable or program leaks into the next.
        TSistemaFalso s;
        // These two are runnable in every row; a row reaches them only by naming them. The folder
        // /opt/buit has no entry, which is how a JAVA_HOME without java falls through to PATH.
        s.programas["/opt/guardat/bin/java"] = "/opt/guardat/bin/java";
        s.programas["/opt/home/bin/java"] = "/opt/home/bin/java";
        if (c.enPath) {
            s.programas["java"] = "/usr/bin/java";
        }
        if (*c.javaHome)
            s.variables["JAVA_HOME"] = c.javaHome;
        std::vector<std::string> nombres;
        for (std::string n : c.jvm) {
            // For example, java-17* becomes the folder java-17 plus the program
            // /r/usr/lib/jvm/java-17/bin/java, while zz is only listed as a folder. The names must
            // not be empty, since back() reads their last character.
            const bool conJava = n.back() == '*';
            if (conJava)
                n.pop_back();
            nombres.push_back(n);
            if (conJava) {
                const std::string ruta = "/r/usr/lib/jvm/" + n + "/bin/java";
                s.programas[ruta] = ruta;
            }
        }
        // The names go in as the table lists them, unsorted, so the search itself must choose: of
        // java-11, java-17 and default-java it takes java-17, the last as text.
        s.subcarpetas["/r/usr/lib/jvm"] = nombres;
        const auto java = DetectarJava(s, c.guardado, "/r");
        // A search that finds nothing becomes an empty path, which matches the empty expected
        // text.
        EXPECT_EQ(java.value_or(fs::path()).string(), c.esperado) << c.caso;
    }
}

// The real machine's lookup on real folders: a runtimes folder laid out under a test root,
// PATH and JAVA_HOME pointing at folders of the test.
TEST(DetectarJava, CarpetasRealesYConfiguracion) {
    test::CarpetaTemporal tmp;
    auto ejecutable = [](const fs::path& p) {
        fs::create_directories(p.parent_path());
        test::EscribirTodo(p, "#!/bin/sh\n");
        fs::permissions(p, fs::perms::owner_all);
    };
    ejecutable(tmp / "r/usr/lib/jvm/java-17-openjdk/bin/java");
    ejecutable(tmp / "r/usr/lib/jvm/java-11-openjdk/bin/java");
    fs::create_directories(tmp / "r/usr/lib/jvm/zulu/bin"); // no java inside
    ejecutable(tmp / "home/bin/java");
    ejecutable(tmp / "guardat/java");
    test::EscribirTodo(tmp / "noexec", "x");

    // Copied into strings because the pointer getenv returns may stop being valid once setenv
    // changes the variable.
    const std::string pathAntes = std::getenv("PATH") ? std::getenv("PATH") : "";
    const char* homeAntes = std::getenv("JAVA_HOME");
    const std::string homeGuardado = homeAntes ? homeAntes : "";
    // This folder is never created, so a Java installed on the machine cannot be found through
    // PATH.
    setenv("PATH", (tmp / "buit").c_str(), 1);
    unsetenv("JAVA_HOME");
    const TSistemaLocal s;
    // The folder zulu sorts after java-17-openjdk but has an empty bin, so it is passed over.
    EXPECT_EQ(DetectarJava(s, "", tmp / "r"), tmp / "r/usr/lib/jvm/java-17-openjdk/bin/java");
    setenv("JAVA_HOME", (tmp / "home").c_str(), 1);
    EXPECT_EQ(DetectarJava(s, "", tmp / "r"), tmp / "home/bin/java");
    // A stored file that cannot run is passed over.
    EXPECT_EQ(DetectarJava(s, (tmp / "noexec").string(), tmp / "r"), tmp / "home/bin/java");

    // The workspace's stored value comes first; a missing conf.bd stores nothing.
    EspacioTrabajo e(tmp / "ws");
    e.Preparar(test::Recursos());
    ModificarConfiguracion(e.Fichero("conf.bd"), [&](TConfiguracion& c) {
        c.PonerValor("java", "valor", (tmp / "guardat/java").string());
    });
    EXPECT_EQ(DetectarJava(s, e, tmp / "r"), tmp / "guardat/java");
    fs::remove(e.Fichero("conf.bd"));
    EXPECT_EQ(DetectarJava(s, e, tmp / "r"), tmp / "home/bin/java");
    test::EscribirTodo(e.Fichero("conf.bd"), "no és un fitxer xifrat");
    // A conf.bd that cannot be decrypted counts as having no stored value: the search goes on to
    // JAVA_HOME and does not throw.
    EXPECT_EQ(DetectarJava(s, e, tmp / "r"), tmp / "home/bin/java");

    // The environment belongs to the whole process, so later tests would inherit the changes. The
    // checks above are EXPECT, which lets a failed one still get here. JAVA_HOME is removed if it
    // was absent, since an empty variable is not the same as none.
    setenv("PATH", pathAntes.c_str(), 1);
    if (homeAntes)
        setenv("JAVA_HOME", homeGuardado.c_str(), 1);
    else
        unsetenv("JAVA_HOME");
}

// The version is the leading run of digits and dots, quoted or not: 1.8.0_292 stops at the
// underscore and gives 1.8.0, and 21-ea gives 21. Text without a version gives an empty string.
TEST(DetectarJava, VersionDeLaSalida) {
    const std::pair<const char*, const char*> casos[] = {
        {"openjdk version \"17.0.15\" 2025-04-15\nOpenJDK Runtime", "17.0.15"},
        {"java version \"1.8.0_292\"\nJava(TM) SE", "1.8.0"},
        {"openjdk version \"21-ea\" 2023-09-19", "21"},
        {"openjdk 21.0.1 2023-10-17", "21.0.1"},
        {"java version \"1.4.2\"", "1.4.2"},
        {"Error: could not find libjava.so", ""},
        {"", ""},
    };
    for (const auto& [salida, version] : casos)
        EXPECT_EQ(VersionJava(salida), version) << salida;
}

TEST(DetectarAcrobat, VisorDelEscritorioOConocidoEnElPath) {
    TSistemaFalso s;
    TVisorPdf v = DetectarAcrobat(s);
    EXPECT_EQ(v.ruta, "");
    // The value 0.0 marks that no viewer was found, and that alone brings a warning.
    EXPECT_EQ(v.version, "0.0");
    const auto sin = TextoAvisoAcrobat(v);
    ASSERT_TRUE(sin);
    EXPECT_NE(sin->find("Vostè no disposa d'un visor PDF"), std::string::npos);
    EXPECT_NE(sin->find("Premi \"Seguir\" per a tornar al formulari."), std::string::npos);

    s.programas["okular"] = "/usr/bin/okular";
    s.programas["xpdf"] = "/usr/bin/xpdf";
    v = DetectarAcrobat(s);
    // Both programs are present, and okular is preferred to xpdf.
    EXPECT_EQ(v.ruta, "/usr/bin/okular");
    EXPECT_FALSE(TextoAvisoAcrobat(v)); // unknown version: nothing to warn about

    s.aplicaciones["application/pdf"] = "org.gnome.Evince.desktop";
    v = DetectarAcrobat(s, "");
    // The desktop's handler wins although okular is still on the PATH. The path is then the fixed
    // word acrobat, and the handler's own name goes in nombre.
    EXPECT_EQ(v.ruta, "acrobat");
    EXPECT_EQ(v.nombre, "org.gnome.Evince.desktop");
    EXPECT_FALSE(TextoAvisoAcrobat(v));

    // A viewer known to be of version 6 is worth a warning; its text names the version.
    v = DetectarAcrobat(s, "6.0.1");
    const auto viejo = TextoAvisoAcrobat(v);
    ASSERT_TRUE(viejo);
    // Searching backwards from position 0 can only match at the start, so this checks how the text
    // begins.
    EXPECT_EQ(viejo->rfind("Vostè disposa de la versió 6.0.1 del visor PDF de l'escriptori, ", 0),
              0u);
    EXPECT_NE(viejo->find("Premi \"Seguir\" per a imprimir el formulari."), std::string::npos);
    // Version 7.0 is recent enough to pass without a warning.
    EXPECT_FALSE(TextoAvisoAcrobat(DetectarAcrobat(s, "7.0")));
}
