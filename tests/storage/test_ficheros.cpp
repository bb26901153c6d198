/*
 * Exercises the file helpers: matching names against a mask, listing a folder, cutting paths down
 * to names and reading a whole file. ListarFicheros and QuitarRutas work on the same caller-owned
 * vector, one adding full paths and the other shortening them in place. LeerFichero reports
 * failure by throwing ErrorVintara with a sentence meant for the user, whereas listing a missing
 * folder simply adds nothing.
 */
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

#include "Soporte.h"
#include "storage/Utilidades/Errores.h"
#include "storage/Utilidades/Ficheros.h"

using namespace vintara;

TEST(Ficheros, CoincideMascara) {
    struct Caso {
        const char* nombre;
        const char* mascara;
        bool coincide;
    };
    // Case is ignored, and "?" takes exactly one character, not one byte: "à" is two bytes in
    // UTF-8 and still fits. "*" may match nothing, as in "ab" against "*a*b*", and "*.*" accepts a
    // name with no dot.
    const Caso casos[] = {
        {"a.zef", "*.zef", true},
        {"a.ZEF", "*.zef", true},
        {"a.zefx", "*.zef", false},
        {"abc", "a?c", true},
        {"ac", "a?c", false},
        {"àbc", "?bc", true},
        {"abc", "*", true},
        {"", "*", true},
        {"readme", "*.*", true},
        {"x.tar.gz", "*.gz", true},
        {"aaab", "*a*b", true},
        {"ab", "*a*b*", true},
        {"abc", "abd", false},
        {"p1.html", "p?.html", true},
        {"p10.html", "p?.html", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CoincideMascara(c.nombre, c.mascara), c.coincide) << c.nombre << " " << c.mascara;
}

TEST(Ficheros, ListarFicherosSoloFicherosDeLaCarpeta) {
    test::CarpetaTemporal t;
    test::EscribirTodo(t / "b.zef", "1");
    test::EscribirTodo(t / "a.zef", "2");
    test::EscribirTodo(t / "c.txt", "3");
    // A folder whose name fits the mask must be left out, and so must e.zef, which lies one level
    // down.
    std::filesystem::create_directory(t / "d.zef");
    std::filesystem::create_directory(t / "sub");
    test::EscribirTodo(t.ruta() / "sub" / "e.zef", "4");

    // The entry already present must survive: results are appended, not put in place of the old
    // content. b.zef was written before a.zef, yet a.zef is expected first.
    std::vector<std::string> lista = {"previo"};
    ListarFicheros(t.ruta(), "*.zef", lista);
    EXPECT_EQ(lista,
              (std::vector<std::string>{"previo", (t / "a.zef").string(), (t / "b.zef").string()}));
    QuitarRutas(lista);
    EXPECT_EQ(lista, (std::vector<std::string>{"previo", "a.zef", "b.zef"}));

    std::vector<std::string> nada;
    ListarFicheros(t / "no-existe", "*", nada);
    EXPECT_TRUE(nada.empty());
}

TEST(Ficheros, QuitarRutasAceptaAmbasBarras) {
    // Backslashes separate folders here too, even though on Linux they are legal in a file name.
    std::vector<std::string> l = {"C:\\a\\b.zef", "/x/y/z.pdf", "solo"};
    QuitarRutas(l);
    EXPECT_EQ(l, (std::vector<std::string>{"b.zef", "z.pdf", "solo"}));
}

TEST(Ficheros, LeerFichero) {
    test::CarpetaTemporal t;
    // The explicit length keeps the zero byte and what follows; built from the bare literal, the
    // string would stop after "a".
    const std::string bytes("a\0b\xFF", 4);
    test::EscribirTodo(t / "f.bin", bytes);
    EXPECT_EQ(LeerFichero(t / "f.bin"), bytes);
    test::EscribirTodo(t / "vacio", "");
    EXPECT_EQ(LeerFichero(t / "vacio"), "");

    test::EscribirTodo(t / "tancat", "x");
    std::filesystem::permissions(t / "tancat", std::filesystem::perms::none);
    const bool root = ::geteuid() == 0; // root reads it anyway
    const std::pair<std::filesystem::path, const char*> casos[] = {
        {t / "no-existe", "no existeix"},
        {t.ruta(), "és una carpeta"},
        {t / "tancat", "no hi ha permís per llegir-lo"},
    };
    for (const auto& [ruta, causa] : casos) {
        if (root && ruta == t / "tancat")
            continue;
        try {
            LeerFichero(ruta);
            // Does not end the test, so the remaining paths are still tried.
            ADD_FAILURE() << ruta;
        } catch (const ErrorVintara& e) {
            EXPECT_EQ(std::string(e.what()),
                      "No es pot llegir el fitxer " + ruta.string() + ": " + causa + ".");
        }
    }
}

TEST(Ficheros, CarpetaFuentes) {
    EXPECT_EQ(CarpetaFuentes(), "/usr/share/fonts/");
}
