// Where a program finds its resources: installed beside itself, or the source tree while it
// still lives in its build folder; a missing resource folder is named before anything is
// laid out.
#include <gtest/gtest.h>

#include "Soporte.h"
#include "storage/EspacioTrabajo.h"
#include "storage/RutasInstalacion.h"

using namespace vintara;
namespace fs = std::filesystem;

// The program's folder decides. Outside the build folder the installed paths are expected even if
// missing; inside it they are expected only where the data folder exists, and otherwise the source
// resources and the build's jars. An empty folder also gives the source.
TEST(RutasInstalacion, InstaladoJuntoAlProgramaOFuenteEnLaCompilacion) {
    test::CarpetaTemporal dir;
    const fs::path compilacion = dir / "build";
    const fs::path fuente = dir / "src" / "resources";
    const fs::path jars = compilacion / "java";
    // A scratch installation below the build folder, with its data folder present.
    fs::create_directories(compilacion / "raiz" / "usr" / "share" / "vintara");
    fs::create_directories(compilacion / "src");
    struct Caso {
        const char* nombre;
        fs::path ejecutable;
        fs::path recursos, jars;
    };
    // build-debug shares only a text prefix with build, so it must count as outside, while
    // src/../src must still count as inside.
    const Caso casos[] = {
        {"en la compilació", compilacion / "src", fuente, jars},
        {"en una subcarpeta de la compilació", compilacion / "src" / "app" / "gui", fuente, jars},
        {"camí no normal dins la compilació", compilacion / "src" / ".." / "src", fuente, jars},
        {"instal·lació dins la compilació", compilacion / "raiz" / "usr" / "bin",
         compilacion / "raiz" / "usr" / "share" / "vintara",
         compilacion / "raiz" / "usr" / "share" / "vintara" / "java"},
        {"instal·lat fora, encara que falti", dir / "opt" / "bin",
         dir / "opt" / "share" / "vintara", dir / "opt" / "share" / "vintara" / "java"},
        {"carpeta germana amb prefix comú", dir / "build-debug" / "src",
         dir / "build-debug" / "share" / "vintara",
         dir / "build-debug" / "share" / "vintara" / "java"},
        {"ubicació desconeguda", fs::path(), fuente, jars},
    };
    for (const auto& c : casos) {
        // The last argument is relative to the program's folder: build/raiz/usr/bin with
        // ../share/vintara gives build/raiz/usr/share/vintara, which exists.
        const RutasInstalacion r = RutasPara(c.ejecutable, compilacion, fuente, jars,
                                             fs::path("..") / "share" / "vintara");
        // Path equality compares the text of the components, so the result has to come back
        // already normalised.
        EXPECT_EQ(r.recursos, c.recursos.lexically_normal()) << c.nombre;
        EXPECT_EQ(r.jars, c.jars.lexically_normal()) << c.nombre;
    }
}

TEST(RutasInstalacion, ElProgramaDeLaCompilacionUsaLosRecursosFuente) {
    const fs::path fuente = test::Recursos();
    ::unsetenv("VINTARA_RECURSOS");
    // Chosen with the override variable removed; it is set again before the check, so a failed
    // expectation cannot leave later tests without it.
    const fs::path elegida = EspacioTrabajo::CarpetaRecursos();
    ::setenv("VINTARA_RECURSOS", fuente.c_str(), 1);
    EXPECT_EQ(fs::weakly_canonical(elegida), fs::weakly_canonical(fuente));
}

TEST(RutasInstalacion, FaltaUnaCarpetaDeRecursosSeNombraSinCrearNada) {
    // The empty name stands for the whole resource folder being absent: the inner loop then
    // creates nothing.
    for (const char* falta : {"", "Llistats", "Plantillas", "Ajuda", "java"}) {
        test::CarpetaTemporal dir;
        const fs::path recursos = dir / "recursos";
        for (const char* c : {"Llistats", "Plantillas", "Ajuda", "java"})
            if (std::string(falta) != c && *falta)
                fs::create_directories(recursos / c);
        // With "Ajuda" the other three folders exist and the error must name recursos/Ajuda; with
        // "" it must name recursos itself.
        const fs::path esperada = *falta ? recursos / falta : recursos;
        EspacioTrabajo e(dir / "ws");
        try {
            e.Preparar(recursos);
            ADD_FAILURE() << "sense error: " << falta;
        } catch (const std::exception& ex) {
            EXPECT_EQ(std::string(ex.what()),
                      "No es troba la carpeta de recursos de la instal·lació: " +
                          esperada.string() + ". Cal reinstal·lar Vintara.")
                << falta;
        }
        // Neither the constructor nor the failed Preparar may have created the workspace.
        EXPECT_FALSE(fs::exists(dir / "ws")) << falta;
    }
}
