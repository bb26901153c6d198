/*
 * Checks TSistemaLocal against the real machine and TSistemaFalso against answers set by hand,
 * both behind the TSistema interface. An absent variable, program or command output is reported as
 * std::nullopt, not as an error. Tests that alter PATH save the old value first and restore it at
 * the end, because the environment is shared by the whole process.
 */
#include <cstdlib>
#include <gtest/gtest.h>

#include "Soporte.h"
#include "storage/Utilidades/SistemaFalso.h"
#include "storage/Utilidades/SistemaLocal.h"

using namespace vintara;

TEST(SistemaLocal, EntornoYProgramas) {
    TSistemaLocal s;
    ::setenv("VINTARA_PRUEBA_SISTEMA", "valor con espacios", 1);
    EXPECT_EQ(s.VariableEntorno("VINTARA_PRUEBA_SISTEMA"), "valor con espacios");
    EXPECT_EQ(s.VariableEntorno("VINTARA_NO_DEFINIDA_NUNCA"), std::nullopt);

    const auto sh = s.BuscarPrograma("sh");
    ASSERT_TRUE(sh.has_value());
    EXPECT_TRUE(sh->is_absolute());
    EXPECT_EQ(s.BuscarPrograma("vintara-programa-inexistente"), std::nullopt);
    EXPECT_EQ(s.BuscarPrograma("/bin/sh"), std::filesystem::path("/bin/sh"));
}

TEST(SistemaLocal, BuscarProgramaSoloEjecutablesDelPath) {
    test::CarpetaTemporal t;
    test::EscribirTodo(t / "herramienta", "#!/bin/sh\n");
    TSistemaLocal s;
    // The value is copied before setenv can invalidate the pointer, and an unset PATH becomes
    // empty text because a string cannot be built from null.
    const std::string antes = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (":" + t.ruta().string()).c_str(), 1);
    // PATH now begins with an empty entry, which the search has to get past to reach the temporary
    // folder.
    EXPECT_EQ(s.BuscarPrograma("herramienta"), std::nullopt); // not executable
    std::filesystem::permissions(t / "herramienta", std::filesystem::perms::owner_exec,
                                 std::filesystem::perm_options::add);
    EXPECT_EQ(s.BuscarPrograma("herramienta"), t / "herramienta");
    ::setenv("PATH", antes.c_str(), 1);
}

TEST(SistemaLocal, CarpetasFicherosYMemoria) {
    test::CarpetaTemporal t;
    std::filesystem::create_directories(t / "jvm" / "java-17");
    std::filesystem::create_directories(t / "jvm" / "java-11");
    test::EscribirTodo(t.ruta() / "jvm" / "fichero", "x");
    TSistemaLocal s;
    // Names come back sorted although java-17 was created first, and the plain file beside them is
    // left out.
    EXPECT_EQ(s.ListarSubcarpetas(t / "jvm"), (std::vector<std::string>{"java-11", "java-17"}));
    EXPECT_TRUE(s.ListarSubcarpetas(t / "nada").empty());
    EXPECT_TRUE(s.ExisteFichero(t.ruta() / "jvm" / "fichero"));
    EXPECT_FALSE(s.ExisteFichero(t / "jvm"));
    const auto kb = s.MemoriaFisicaKB();
    ASSERT_TRUE(kb.has_value());
    EXPECT_GT(*kb, 1024u);
}

TEST(SistemaLocal, EjecutarCapturando) {
    TSistemaLocal s;
    // No shell expands "$HOME". printf repeats its format for each argument, hence the two bars.
    EXPECT_EQ(s.EjecutarCapturando("printf", {"%s|", "a b", "$HOME"}), "a b|$HOME|");
    // Output is discarded when the program exits with an error, so "mal" is not returned.
    EXPECT_EQ(s.EjecutarCapturando("sh", {"-c", "echo mal; exit 1"}), std::nullopt);
    EXPECT_EQ(s.EjecutarCapturando("vintara-programa-inexistente", {}), std::nullopt);
}

TEST(SistemaFalso, Responde) {
    TSistemaFalso f;
    f.variables["JAVA_HOME"] = "/opt/java";
    f.programas["java"] = "/usr/bin/java";
    f.subcarpetas["/usr/lib/jvm"] = {"a", "b"};
    f.ficheros.insert("/opt/java/bin/java");
    f.aplicaciones["application/pdf"] = "org.gnome.Evince.desktop";
    // The key is the program and its arguments joined by blanks, so it must match the call "java"
    // with {"-version"} exactly.
    f.salidas["java -version"] = "17";
    f.memoriaKB = 2048;
    // Calls go through the const interface, as in code that receives a TSistema; the fake still
    // records them.
    const TSistema& s = f;
    EXPECT_EQ(s.VariableEntorno("JAVA_HOME"), "/opt/java");
    EXPECT_EQ(s.VariableEntorno("PATH"), std::nullopt);
    EXPECT_EQ(s.BuscarPrograma("java"), std::filesystem::path("/usr/bin/java"));
    EXPECT_EQ(s.ListarSubcarpetas("/usr/lib/jvm").size(), 2u);
    EXPECT_TRUE(s.ListarSubcarpetas("/otra").empty());
    EXPECT_TRUE(s.ExisteFichero("/opt/java/bin/java"));
    EXPECT_EQ(s.AplicacionPorDefecto("application/pdf"), "org.gnome.Evince.desktop");
    EXPECT_EQ(s.EjecutarCapturando("java", {"-version"}), "17");
    EXPECT_EQ(s.EjecutarCapturando("java", {"-x"}), std::nullopt);
    // Commands without a prepared answer are recorded too, in call order.
    EXPECT_EQ(f.ejecutados, (std::vector<std::string>{"java -version", "java -x"}));
    EXPECT_EQ(s.MemoriaFisicaKB(), 2048u);
}

TEST(SistemaLocal, AplicacionPorDefectoPreguntaAXdgMime) {
    test::CarpetaTemporal t;
    test::EscribirTodo(t / "xdg-mime",
                       "#!/bin/sh\n[ \"$1 $2 $3\" = \"query default application/pdf\" ] && "
                       "echo org.visor.Pdf.desktop\n");
    std::filesystem::permissions(t / "xdg-mime", std::filesystem::perms::owner_all);
    // The temporary folder goes in front of the old PATH so that the script is found before an
    // installed xdg-mime.
    const std::string antes = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (t.ruta().string() + ":" + antes).c_str(), 1);
    TSistemaLocal s;
    // The line break that echo adds must not be part of the answer.
    EXPECT_EQ(s.AplicacionPorDefecto("application/pdf"), "org.visor.Pdf.desktop");
    EXPECT_EQ(s.AplicacionPorDefecto("text/html"), std::nullopt); // script exits 1, no answer
    ::setenv("PATH", antes.c_str(), 1);
}
