/*
 * Checks what is typed into form fields: integers, amounts, percentages, dates and Spanish tax
 * identifiers. The functions whose names start with v return true to accept, clear their code or
 * message first, and fill it only when they refuse; several also rewrite the text into its
 * normalised form. FormaNIF and FormaCIF look only at the shape and leave the caller's text alone.
 * An empty text usually passes, so a required field needs a separate check.
 */
#include "model/Validadores.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include "model/EnteroXml.h"
#include "storage/Utilidades/Errores.h"
#include "storage/Utilidades/Fechas.h"
#include "storage/Utilidades/Numeros.h"
#include "storage/Utilidades/Textos.h"
#include "storage/Utilidades/Utf8.h"

namespace vintara {
namespace {

const std::string kMenorOIgual = "El valor introduït ha de ser menor o igual que ";

// Leading blanks, an optional sign and digits, within 32 bits (the integer of the forms).
std::optional<std::int32_t> LeerEntero(std::string_view t) {
    const auto ini = t.find_first_not_of(' ');
    // A text of blanks alone is no integer, so vEntero refuses it although it accepts an empty
    // one.
    if (ini == std::string_view::npos)
        return std::nullopt;
    t.remove_prefix(ini);
    return LeerEntero32(t);
}

// Sets the code and gives false, so that a check can refuse in a single return.
bool Fallo(std::string& codigo, const char* valor) {
    codigo = valor;
    return false;
}

bool EsDigito(char32_t c) {
    return c >= U'0' && c <= U'9';
}

// Identifiers are split into whole characters so that positions and lengths do not count UTF-8
// bytes.
std::u32string Caracteres(std::string_view texto) {
    std::u32string out;
    for (std::size_t i = 0; i < texto.size();)
        out += SiguienteCaracter(texto, i);
    return out;
}

std::string Utf8(std::u32string_view c) {
    std::string out;
    for (char32_t x : c)
        AnadirCaracter(out, x);
    return out;
}

// Cents rounded to the nearest, halves to even, as the amount fields always showed them.
double RedondearCentimos(double valor) {
    const long double x = static_cast<long double>(valor) * 100;
    long double r = std::floor(x);
    const long double d = x - r;
    // The parity of the floor decides a tie: 0.125 gives 12.5, floor 12 is even and stays, so
    // 0.12; 0.375 gives 37.5, floor 37 is odd, so 0.38. For negatives fmod gives -1 on an odd
    // floor, hence the test against 0 and not 1.
    if (d > 0.5L || (d == 0.5L && std::fmod(r, 2.0L) != 0))
        r += 1;
    return static_cast<double>(r / 100);
}

bool ValidarImporte(std::string& texto, std::string& codigo, bool soloPositivo) {
    codigo.clear();
    if (texto.empty())
        return true;
    double valor = 0;
    try {
        valor = ImporteTecleadoANumero(texto);
    } catch (const ErrorVintara&) {
        return Fallo(codigo, "2013");
    }
    // The sign is tested before rounding, so a tiny negative amount is refused instead of becoming
    // zero.
    if (!std::isfinite(valor) || (soloPositivo && valor < 0))
        return Fallo(codigo, "2013");
    // The text is rewritten only on success; after a refusal the caller still has what was typed.
    texto = NumeroAImporte(RedondearCentimos(valor));
    return true;
}

} // namespace

bool FormaNIF(std::string texto) {
    const std::u32string c = Caracteres(QuitarSeparadores(Mayusculas(texto)));
    // The size is tested first, which keeps c[0] and the iterator range below valid for short or
    // empty texts.
    if (c.size() != 9 ||
        !(EsDigito(c[0]) || std::u32string_view(U"XYZKLM").find(c[0]) != std::u32string_view::npos))
        return false;
    // Seven digits and a closing letter; whether that letter is the right one is left to vNIF.
    return std::all_of(c.begin() + 1, c.end() - 1, EsDigito) && c[8] >= U'A' && c[8] <= U'Z';
}

bool FormaCIF(std::string texto) {
    const std::u32string c = Caracteres(QuitarSeparadores(Mayusculas(texto)));
    if (c.size() != 9 || c[0] < U'A' || c[0] > U'Z')
        return false;
    // Either kind of control character will do here, since the match between first letter and
    // control is checked only in vCIF.
    return std::all_of(c.begin() + 1, c.end() - 1, EsDigito) &&
           (EsDigito(c[8]) || (c[8] >= U'A' && c[8] <= U'Z'));
}

bool vEntero(std::string& texto, std::string& codigo) {
    codigo.clear();
    if (texto.empty() || LeerEntero(texto))
        return true;
    return Fallo(codigo, "2002");
}

bool vCIF(std::string& texto, std::string& codigo) {
    codigo.clear();
    // The caller's text is normalised even when the check then fails.
    texto = QuitarSeparadores(Mayusculas(texto));
    if (texto.empty())
        return true;
    const std::u32string c = Caracteres(texto);
    if (c.size() != 9)
        return Fallo(codigo, "2004");
    int suma = 0;
    for (std::size_t pos = 2; pos <= 8; ++pos) { // 1-based positions
        const char32_t ch = c[pos - 1];
        if (!EsDigito(ch))
            return Fallo(codigo, "2004");
        const int d = static_cast<int>(ch - U'0');
        // Digits in even positions are doubled and the two figures of the result added; the others
        // count as they are. For 1234567 the sum is 2 + 2 + 6 + 4 + 1 + 6 + 5 = 26, which leaves
        // resto 6.
        suma += pos % 2 == 1 ? d : (d * 2) % 10 + (d * 2) / 10;
    }
    const int resto = suma % 10;
    const char32_t primero = c[0];
    const char32_t ultimo = c[8];
    const auto en = [](std::u32string_view conjunto, char32_t x) {
        return conjunto.find(x) != std::u32string_view::npos;
    };
    if (en(U"ABCDEFGHJKLMNPQRSUVW", primero) && ultimo >= U'A' && ultimo <= U'Z') {
        // 74 is the code of 'J', so resto 0 to 9 runs backwards from 'J' to 'A'; resto 6 gives 68,
        // 'D'.
        if (ultimo == static_cast<char32_t>(74 - resto))
            return true;
        return Fallo(codigo, "2004");
    }
    // K, L, M, N, P, Q, R, S and W are absent from this set, so those first letters accept only a
    // letter as control.
    if (en(U"ABCDEFGHJUV", primero) && EsDigito(ultimo)) {
        // The digit that brings the sum up to a multiple of ten: resto 6 gives 4. Resto 0 is taken
        // apart because 10 is not a digit.
        const int control = resto == 0 ? 0 : 10 - resto;
        if (static_cast<int>(ultimo - U'0') == control)
            return true;
    }
    return Fallo(codigo, "2004");
}

bool vNIF(std::string& texto, std::string& codigo) {
    codigo.clear();
    texto = QuitarSeparadores(Mayusculas(texto));
    // Must come before c[0] is read below.
    if (texto.empty())
        return true;
    const std::u32string c = Caracteres(texto);
    std::u32string numero;
    const char32_t primero = c[0];
    if (EsDigito(primero)) {
        numero = c.substr(0, c.size() - 1);
    } else if (primero == U'X' || primero == U'Y' || primero == U'Z') {
        // X, Y and Z stand for a leading 0, 1 and 2, so "Y1234567" is computed as 11234567.
        numero = static_cast<char32_t>(U'0' + (primero - U'X'));
        numero += c.substr(1, 7);
    } else if (primero == U'K' || primero == U'L' || primero == U'M') {
        // K, L and M add nothing to the number: the first and last characters are dropped. The
        // size test keeps c.size() - 2 from wrapping on a single letter, and the empty number that
        // results is refused by LeerEntero.
        numero = c.size() >= 2 ? c.substr(1, c.size() - 2) : U"";
    } else {
        return Fallo(codigo, "2005");
    }
    // Only digits: a sign would be read by the integer reader but is no identity number.
    for (char32_t x : numero)
        if (!EsDigito(x))
            return Fallo(codigo, "2005");
    const auto valor = LeerEntero(Utf8(numero));
    if (!valor || *valor < 0)
        return Fallo(codigo, "2005");
    // The control letter is derived from the number and compared with the last character typed.
    if (c.back() != static_cast<char32_t>(LetraNIF(*valor)))
        return Fallo(codigo, "2005");
    return true;
}

bool vPorcentaje(std::string& texto, std::string& codigo) {
    codigo.clear();
    if (texto.empty())
        return true;
    // Letting through only digits and commas rules out signs, blanks and thousands dots before the
    // conversion.
    for (char ch : texto)
        if (!(ch >= '0' && ch <= '9') && ch != ',')
            return Fallo(codigo, "2011");
    try {
        const double v = TextoANumero(texto);
        if (v >= 0 && v <= 100)
            return true;
    } catch (const ErrorVintara&) {
    }
    return Fallo(codigo, "2011");
}

bool vImportePositivo(std::string& texto, std::string& codigo) {
    return ValidarImporte(texto, codigo, true);
}

bool vImporte(std::string& texto, std::string& codigo) {
    return ValidarImporte(texto, codigo, false);
}

bool vCuatroCaracteres(std::string& texto, std::string& codigo) {
    codigo.clear();
    // An empty text has no characters, so it is refused here, unlike in most of the other checks.
    if (ContarCaracteres(texto) == 4)
        return true;
    return Fallo(codigo, "2017");
}

bool vDia(std::string& texto, std::string& codigo) {
    codigo.clear();
    if (texto.empty())
        return true;
    const auto d = LeerEntero(texto);
    // Only the general range; whether the day exists in a given month is checked in vFecha.
    if (d && *d >= 1 && *d <= 31)
        return true;
    return Fallo(codigo, "2020");
}

bool vFecha(const std::string& dia, const std::string& mes, const std::string& anyo,
            const std::string& idioma, std::string& codigo) {
    static const std::array<std::string_view, 12> castellano = {
        "ENERO", "FEBRERO", "MARZO",      "ABRIL",   "MAYO",      "JUNIO",
        "JULIO", "AGOSTO",  "SEPTIEMBRE", "OCTUBRE", "NOVIEMBRE", "DICIEMBRE"};
    // Names are compared exactly, so the capitals and the blank that ends each Catalan name are
    // part of the match.
    static const std::array<std::string_view, 12> catalan = {
        "Gener ",  "Febrer ", "Març ",     "Abril ",   "Maig ",     "Juny ",
        "Juliol ", "Agost ",  "Setembre ", "Octubre ", "Novembre ", "Desembre "};
    codigo.clear();
    // An incomplete date is accepted; a missing year alone does not stop the check.
    if (dia.empty() || mes.empty())
        return true;
    // Any other language has no table, so the month stays 0 and the result is 2023.
    const auto* tabla = idioma == "cat" ? &catalan : idioma == "es" ? &castellano : nullptr;
    int numeroMes = 0;
    if (tabla)
        for (std::size_t i = 0; i < tabla->size(); ++i)
            if ((*tabla)[i] == mes)
                numeroMes = static_cast<int>(i) + 1;
    // A month outside the table cannot form a date: reported as the conversion error it is.
    if (numeroMes == 0)
        return Fallo(codigo, "2023");
    const std::string texto =
        RellenarCeros(dia, 2) + "/" + RellenarCeros(std::to_string(numeroMes), 2) + "/" + anyo;
    const auto partes = LeerPartesFecha(texto);
    if (!partes)
        return Fallo(codigo, "2023");
    // Two codes tell the failures apart: 2023 when no date can be formed, 1002 when its parts are
    // read but no such day exists.
    if (!EsFechaValida(partes->dia, partes->mes, partes->anyo))
        return Fallo(codigo, "1002");
    return true;
}

bool vLongitudMaxima(std::string& texto, int longitud, std::string& mensaje) {
    mensaje.clear();
    // A length of 0 means no limit.
    if (longitud == 0 || texto.empty())
        return true;
    // Three places are set aside for the comma and two decimals: length 9 leaves six nines,
    // 999999,99. The comparison is by value, so thousands dots in the text do not count against
    // the length.
    const double maximo = TextoANumero(std::string(std::max(longitud - 3, 0), '9') + ",99");
    double valor = 0;
    try {
        valor = TextoANumero(texto);
    } catch (const ErrorVintara&) {
        // Both refusals empty the caller's text, so a caller that still needs it must keep a copy.
        texto.clear();
        mensaje = "Error en la comprobación vLongitudMaxima";
        return false;
    }
    if (valor <= maximo)
        return true;
    texto.clear();
    mensaje = kMenorOIgual + NumeroAImporte(maximo) + ".";
    return false;
}

bool vMaximoEntero(std::string& texto, int digitos, std::string& mensaje) {
    mensaje.clear();
    if (digitos <= 0 || texto.empty())
        return true;
    // Compared by digit count so that any N works without overflow: n <= 99...9 (N nines)
    // exactly when n is negative or has at most N significant digits.
    std::string_view t = texto;
    const auto ini = t.find_first_not_of(' ');
    // A text of blanks alone becomes empty here and is refused below as not a number.
    t.remove_prefix(ini == std::string_view::npos ? t.size() : ini);
    bool negativo = false;
    if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
        negativo = t[0] == '-';
        t.remove_prefix(1);
    }
    if (t.empty() || t.find_first_not_of("0123456789") != std::string_view::npos) {
        texto.clear();
        mensaje = "Error en la comprobación vMaximoEntero";
        return false;
    }
    const auto significativo = t.find_first_not_of('0');
    // Leading zeros do not count: with digitos 3, "00999" has 5 - 2 = 3 significant digits and
    // passes, while "1000" has 4 and is refused. All zeros give npos, taken as 0 digits.
    const std::size_t n = significativo == std::string_view::npos ? 0 : t.size() - significativo;
    if (negativo || n <= static_cast<std::size_t>(digitos))
        return true;
    texto.clear();
    mensaje = kMenorOIgual + std::string(static_cast<std::size_t>(digitos), '9') + ".";
    return false;
}

} // namespace vintara
