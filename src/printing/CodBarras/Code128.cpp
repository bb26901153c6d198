/*
 * Turns text into bar widths in two steps: first symbol values with a check value, then six widths
 * per value from Patrones, followed by the stop pattern. Six is even, so each symbol starts on a
 * bar again, and the seventh width of the stop closes the code with a bar.
 */
#include "printing/CodBarras/Code128.h"

namespace vintara {

namespace {

// Bar/space widths of symbol values 0 to 105 (ISO/IEC 15417, table 1).
constexpr const char* Patrones[106] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212",
    "221213", "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221",
    "223211", "221132", "221231", "213212", "223112", "312131", "311222", "321122", "321221",
    "312212", "322112", "322211", "212123", "212321", "232121", "111323", "131123", "131321",
    "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331", "132131",
    "113123", "113321", "133121", "313121", "211331", "231131", "213113", "213311", "213131",
    "311123", "311321", "331121", "312113", "312311", "332111", "314111", "221411", "431111",
    "111224", "111422", "121124", "121421", "141122", "141221", "112214", "112412", "122114",
    "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111", "111242",
    "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311",
    "113141", "114131", "311141", "411141", "211412", "211214", "211232"};
constexpr int InicioA = 103;
constexpr const char* Parada = "2331112";

// Code set A: space to underscore are values 0 to 63, control characters 64 to 95.
int ValorA(unsigned char c) {
    // Space gives 0, A gives 33 and underscore 63; a line feed gives 10 + 64 = 74. c is unsigned,
    // so a byte above 127 falls to 0 instead of passing for a control character.
    if (c >= 0x20 && c <= 0x5F)
        return c - 0x20;
    if (c < 0x20)
        return c + 64;
    return 0;
}

void AnadirPatron(std::vector<std::uint8_t>& m, const char* p) {
    for (; *p; ++p)
        m.push_back(static_cast<std::uint8_t>(*p - '0'));
}

} // namespace

std::vector<int> ValoresCode128A(std::string_view texto) {
    std::vector<int> v;
    v.reserve(texto.size() + 2);
    v.push_back(InicioA);
    long suma = InicioA;
    long peso = 1;
    // The start value counts once and each character by its position from 1. For AB: 103 + 1 x 33
    // + 2 x 34 = 204, and 204 mod 103 gives the check value 101.
    for (unsigned char c : texto) {
        const int x = ValorA(c);
        v.push_back(x);
        suma += peso++ * x;
    }
    v.push_back(static_cast<int>(suma % 103));
    return v;
}

std::vector<std::uint8_t> ModulosCode128A(std::string_view texto) {
    std::vector<std::uint8_t> m;
    const auto valores = ValoresCode128A(texto);
    // AB has four values, so 4 x 6 + 7 = 31 widths.
    m.reserve(valores.size() * 6 + 7);
    for (int v : valores)
        AnadirPatron(m, Patrones[v]);
    AnadirPatron(m, Parada);
    return m;
}

} // namespace vintara
