// The language of the messages: asked by the setting or the system's locale, taken only when
// its table speaks it for every code; otherwise Catalan, never a mix.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Soporte.h"
#include "model/IdiomaMensajes.h"
#include "model/Mensajes.h"
#include "server/TConfiguracion.h"
#include "shell/IdiomaEspacio.h"
#include "storage/EspacioTrabajo.h"
#include "storage/IdentidadAplicacion.h"

using namespace vintara;

TEST(IdiomaMensajes, LenguaDelLocale) {
    const std::pair<const char*, const char*> casos[] = {{"ca_ES.UTF-8", "cat"},
                                                         {"ca_ES@valencia", "cat"},
                                                         {"ca", "cat"},
                                                         {"ca_AD", "cat"},
                                                         {"es_ES.UTF-8", "es"},
                                                         {"es_MX", "es"},
                                                         {"es", "es"},
                                                         {"C", ""},
                                                         {"C.UTF-8", ""},
                                                         {"POSIX", ""},
                                                         {"en_GB", ""},
                                                         {"eu_ES", ""},
                                                         {"", ""},
                                                         {"cat", ""},
                                                         {"esperanto", ""}};
    for (const auto& [locale, idioma] : casos)
        EXPECT_EQ(IdiomaDeLocale(locale), idioma) << locale;
}

TEST(IdiomaMensajes, EleccionSegunAjusteLocaleYTablas) {
    // The installed tables: Catalan answers every code, Spanish is only looked for, so a
    // Spanish request keeps Catalan.
    for (const auto codigo : CodigosMensaje)
        ASSERT_NE(ObtenerMensaje(codigo, "cat", test::Recursos()), "No Definido") << codigo;
    struct Caso {
        const char* ajuste;
        const char* locale;
        const char* idioma;
    };
    const Caso casos[] = {
        {"", "ca_ES.UTF-8", "cat"},  {"", "es_ES.UTF-8", "cat"},    {"auto", "en_US", "cat"},
        {"es", "ca_ES", "cat"},      {"cat", "es_ES.UTF-8", "cat"}, {"", "", "cat"},
        {"klingon", "es_ES", "cat"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ElegirIdiomaMensajes(c.ajuste, c.locale, test::Recursos()), c.idioma)
            << c.ajuste << " " << c.locale;
    // Without the Spanish table, or without any, still Catalan (the missing Catalan table is
    // then named by every message).
    test::CarpetaTemporal vacia;
    EXPECT_EQ(ElegirIdiomaMensajes("es", "es_ES", vacia.ruta()), "cat");
}

TEST(IdiomaMensajes, LocaleDelSistemaEnElOrdreDePosix) {
    ::setenv("LC_ALL", "", 1);
    ::setenv("LC_MESSAGES", "ca_ES.UTF-8", 1);
    ::setenv("LANG", "es_ES.UTF-8", 1);
    EXPECT_EQ(LocaleSistema(), "ca_ES.UTF-8");
    ::setenv("LC_ALL", "es_MX", 1);
    EXPECT_EQ(LocaleSistema(), "es_MX");
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    EXPECT_EQ(LocaleSistema(), "es_ES.UTF-8");
}

TEST(IdiomaMensajes, FijadoDesdeLaCarpetaDeTrabajo) {
    test::CarpetaTemporal dir;
    EspacioTrabajo espacio(dir / "ws");
    espacio.Preparar();
    ModificarConfiguracion(espacio.Fichero(IdentidadAplicacion::FicheroConfiguracion),
                           [](TConfiguracion& c) { c.PonerValor("idioma", "valor", "es"); });
    ::setenv("LC_ALL", "es_ES.UTF-8", 1);
    FijarIdiomaMensajes(espacio.Raiz());
    EXPECT_EQ(IdiomaMensajes(), "cat");
    // An unreadable settings file is no reason to fail: the locale decides, then the tables.
    test::EscribirTodo(espacio.Fichero(IdentidadAplicacion::FicheroConfiguracion), "brossa");
    FijarIdiomaMensajes(espacio.Raiz());
    EXPECT_EQ(IdiomaMensajes(), "cat");
    ::unsetenv("LC_ALL");
}
