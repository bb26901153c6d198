// The code lists behind the month and year pickers: the items of a list file, whatever its
// line ends, code page or damage, and nothing (never a failure) for a file that cannot be read.
#include <gtest/gtest.h>

#include "Soporte.h"
#include "expenses/ListaCodigos.h"
#include "storage/ClaveCifrado.h"
#include "storage/TCrypto.h"

using namespace vintara;

namespace {

using Pares = std::vector<std::pair<std::string, std::string>>;

Pares Elementos(const std::vector<TElementoLista>& v) {
    Pares p;
    for (const auto& e : v)
        p.emplace_back(e.codigo, e.etiqueta);
    return p;
}

} // namespace

TEST(ListaCodigos, LineasDelFichero) {
    struct Caso {
        const char* nombre;
        std::string texto;
        Pares esperado;
    };
    const std::vector<Caso> casos = {
        {"buit", "", {}},
        {"només capçalera", "Codi\tMes\n", {}},
        {"capçalera sense salt", "Codi\tMes", {}},
        {"la capçalera no és un element", "01\tGener\n02\tFebrer\n", {{"02", "Febrer"}}},
        {"sense salt al final", "C\tM\n01\tGener\n02\tFebrer", {{"01", "Gener"}, {"02", "Febrer"}}},
        {"CRLF", "C\tM\r\n01\tGener\r\n02\tFebrer\r\n", {{"01", "Gener"}, {"02", "Febrer"}}},
        {"línies sense tabulador", "C\tM\n01 Gener\n\n\r\n02\tFebrer\n", {{"02", "Febrer"}}},
        {"parteix pel primer tabulador", "C\tM\n01\tGener\tbis\n", {{"01", "Gener\tbis"}}},
        {"codi o etiqueta buits", "C\tM\n\tGener\n02\t\n", {{"", "Gener"}, {"02", ""}}},
        {"CR solitari dins la línia", "C\tM\n01\tGe\rner\n", {{"01", "Ge\rner"}}},
        {"Windows-1252", "C\tM\n03\tMar\xE7\n2011\t\x80 \xB7\n", {{"03", "Març"}, {"2011", "€ ·"}}},
        {"bytes que no són UTF-8 ni es perden", "C\tM\n\xFF\t\xC3\n", {{"ÿ", "Ã"}}},
        {"NUL dins l'etiqueta",
         std::string("C\tM\n01\tA\0B\n", 11),
         {{"01", std::string("A\0B", 3)}}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(Elementos(LeerListaCodigos(c.texto)), c.esperado) << c.nombre;
}

TEST(ListaCodigos, FitxerXifratIlegibleOAbsent) {
    const test::CarpetaTemporal tmp;
    const TCrypto cifra(ClaveCifrado());
    cifra.GuardarCifrado(tmp / "mesos.bd", "Codi\tMes\r\n01\tGener\r\n12\tDesembre\r\n");
    EXPECT_EQ(Elementos(CargarListaCodigos(tmp / "mesos.bd")),
              (Pares{{"01", "Gener"}, {"12", "Desembre"}}));

    // The plain text itself, a container cut inside its header and a folder are no list.
    test::EscribirTodo(tmp / "pla.bd", "Codi\tMes\n01\tGener\n");
    std::string xifrat = test::LeerTodo(tmp / "mesos.bd");
    test::EscribirTodo(tmp / "tallat.bd", xifrat.substr(0, 20));
    std::filesystem::create_directory(tmp / "carpeta.bd");
    for (const char* f : {"pla.bd", "tallat.bd", "carpeta.bd", "absent.bd"})
        EXPECT_TRUE(CargarListaCodigos(tmp / f).empty()) << f;
}
