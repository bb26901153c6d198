/*
 * Converts between doubles and the numbers of the forms, which use a decimal comma and dots for
 * thousands. On output, Descomponer splits a value into decimal digits and an exponent,
 * RedondearDigitos rounds those digits as text, and FormaGeneral or NumeroAImporte lays them out.
 * On input, ImporteTecleadoANumero first decides what a typed dot means and then hands over to
 * TextoANumero, which checks the shape before converting and throws ErrorVintara("1001") for what
 * it refuses. Redondear stands apart and rounds arithmetically in long double.
 */
#include "storage/Utilidades/Numeros.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "storage/Utilidades/Errores.h"
#include "storage/Utilidades/Textos.h"

namespace vintara {
namespace {

// A finite non-zero value as 0.d1d2d3... x 10^exponente, with up to 18 significant digits
// (the precision the original platform's extended type converts with) and no trailing zeros.
struct Decimal {
    bool negativo = false;
    std::string digitos;
    int exponente = 0;
};

// The value must be finite, since the text is cut at fixed places. 1234.5 prints as 1.2345...e+03
// and becomes digits "12345" with exponent 4, that is 0.12345 x 10^4.
Decimal Descomponer(double valor) {
    char buf[64];
    const auto r =
        std::to_chars(buf, buf + sizeof buf, std::fabs(valor), std::chars_format::scientific, 17);
    const std::string_view s(buf, r.ptr - buf); // d.ddddddddddddddddde[+-]XX
    Decimal d;
    d.negativo = std::signbit(valor);
    const auto e = s.find('e');
    d.digitos += s[0];
    d.digitos += s.substr(2, e - 2);
    int exp10 = 0;
    const char* ini = s.data() + e + 1;
    // from_chars does not accept a leading plus sign.
    if (*ini == '+')
        ++ini;
    std::from_chars(ini, s.data() + s.size(), exp10);
    d.exponente = exp10 + 1;
    while (d.digitos.size() > 1 && d.digitos.back() == '0')
        d.digitos.pop_back();
    return d;
}

// Keeps n significant digits, rounding half away from zero. n <= 0 can round up into a
// new leading digit (0.006 to 0 digits after the point). Empty digits mean zero.
void RedondearDigitos(Decimal& d, int n) {
    if (n >= static_cast<int>(d.digitos.size()))
        return;
    if (n < 0) {
        d.digitos.clear();
        return;
    }
    const bool sube = d.digitos[n] >= '5';
    d.digitos.resize(n);
    if (sube) {
        // The carry runs left over the nines. 999.999 cut to 5 digits turns "99999" into "00000",
        // gets a 1 in front and an exponent of 4 instead of 3; trimming then leaves "1", which is
        // 1000.
        int i = n - 1;
        while (i >= 0 && d.digitos[i] == '9') {
            d.digitos[i] = '0';
            --i;
        }
        if (i < 0) {
            d.digitos.insert(d.digitos.begin(), '1');
            ++d.exponente;
        } else {
            ++d.digitos[i];
        }
    }
    while (!d.digitos.empty() && d.digitos.back() == '0')
        d.digitos.pop_back();
}

const char* NoFinito(double valor) {
    if (std::isnan(valor))
        return "NAN";
    return valor < 0 ? "-INF" : "INF";
}

// General form with 15 significant digits: fixed notation while the integer part has at most
// 15 digits and the value is not below 0.0001, otherwise d,dddE[-]x.
std::string FormaGeneral(double valor) {
    if (!std::isfinite(valor))
        return NoFinito(valor);
    if (valor == 0)
        return "0";
    Decimal d = Descomponer(valor);
    RedondearDigitos(d, 15);
    std::string out = d.negativo ? "-" : "";
    // The exponent counts the integer digits, and below 1 its negative counts the zeros after the
    // comma. 0.00012 has exponent -3 and gives "0,00012"; 0.00001 has -4 and gives "1E-5".
    if (d.exponente > 15 || d.exponente < -3) {
        out += d.digitos[0];
        if (d.digitos.size() > 1) {
            out += ',';
            out += d.digitos.substr(1);
        }
        out += 'E';
        out += std::to_string(d.exponente - 1);
        return out;
    }
    if (d.exponente <= 0) {
        out += "0,";
        out.append(-d.exponente, '0');
        out += d.digitos;
        return out;
    }
    const auto enteros = static_cast<std::size_t>(d.exponente);
    if (d.digitos.size() <= enteros) {
        out += d.digitos;
        out.append(enteros - d.digitos.size(), '0');
    } else {
        out += d.digitos.substr(0, enteros);
        out += ',';
        out += d.digitos.substr(enteros);
    }
    return out;
}

bool EsDigito(char c) {
    return c >= '0' && c <= '9';
}

// "1.234", "-12.345.678,9": the dots of the integer part group it in threes.
bool PuntosDeMillares(std::string_view s) {
    std::size_t i = s.find_first_not_of(' ');
    if (i == std::string_view::npos)
        return false;
    if (s[i] == '+' || s[i] == '-')
        ++i;
    int grupo = 0;
    bool primero = true;
    for (; i < s.size() && (EsDigito(s[i]) || s[i] == '.'); ++i) {
        if (s[i] != '.') {
            ++grupo;
            continue;
        }
        // The first group may have one to three digits, the later ones exactly three. "1234.567"
        // fails here, so its dot is not taken as a thousands mark.
        if (grupo == 0 || grupo > 3 || (!primero && grupo != 3))
            return false;
        primero = false;
        grupo = 0;
    }
    // At least one dot, a last group of three and no dot after the integer part.
    return !primero && grupo == 3 && s.find('.', i) == std::string_view::npos;
}

} // namespace

// Without a dot, or with dots that group thousands, the text goes on unchanged. Otherwise a single
// dot with no comma is the decimal mark: "12.50" is read as "12,50", while "1.234.56" is refused.
// "1.234" counts as grouped, not as a decimal.
double ImporteTecleadoANumero(std::string_view texto) {
    const auto punto = texto.find('.');
    if (punto == std::string_view::npos || PuntosDeMillares(texto))
        return TextoANumero(texto);
    if (texto.find(',') != std::string_view::npos ||
        texto.find('.', punto + 1) != std::string_view::npos)
        throw ErrorVintara("1001");
    std::string s(texto);
    s[punto] = ',';
    return TextoANumero(s);
}

double TextoANumero(std::string_view texto) {
    // An empty text is zero, but one made only of blanks is refused further down.
    if (texto.empty())
        return 0;
    std::string s = QuitarPuntos(texto);
    // Blanks around the number are tolerated, as the original reader did.
    const auto ini = s.find_first_not_of(' ');
    const auto fin = s.find_last_not_of(' ');
    if (ini == std::string::npos)
        throw ErrorVintara("1001");
    s = s.substr(ini, fin - ini + 1);

    // Shape check first: from_chars alone would also take "inf", "nan" or a lone exponent.
    std::size_t i = 0;
    bool negativo = false;
    if (s[i] == '+' || s[i] == '-') {
        negativo = s[i] == '-';
        ++i;
    }
    // numero collects the number in the form from_chars reads: a point for the comma and no sign,
    // which is applied at the end.
    std::string numero;
    int digitos = 0;
    for (; i < s.size() && EsDigito(s[i]); ++i, ++digitos)
        numero += s[i];
    if (i < s.size() && s[i] == ',') {
        numero += '.';
        for (++i; i < s.size() && EsDigito(s[i]); ++i, ++digitos)
            numero += s[i];
    }
    if (digitos == 0)
        throw ErrorVintara("1001");
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        numero += 'e';
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            numero += s[i++];
        const std::size_t antes = i;
        for (; i < s.size() && EsDigito(s[i]); ++i)
            numero += s[i];
        if (i == antes)
            throw ErrorVintara("1001");
    }
    if (i != s.size())
        throw ErrorVintara("1001");

    double valor = 0;
    const auto r = std::from_chars(numero.data(), numero.data() + numero.size(), valor);
    if (r.ec == std::errc::result_out_of_range) {
        // Too small to hold is zero; too large cannot be a number of the forms.
        const auto e = numero.find('e');
        // The exponent sign tells the two cases apart: 1e-999 gives zero, 1e999 is refused.
        // Reading e + 1 is within the text because the shape check required exponent digits.
        if (e != std::string::npos && numero[e + 1] == '-')
            return negativo ? -0.0 : 0.0;
        throw ErrorVintara("1001");
    }
    if (r.ec != std::errc() || r.ptr != numero.data() + numero.size())
        throw ErrorVintara("1001");
    return negativo ? -valor : valor;
}

std::string NumeroAImporte(double valor) {
    if (!std::isfinite(valor))
        return NoFinito(valor);
    if (valor == 0)
        return "0,00";
    Decimal d = Descomponer(valor);
    if (d.exponente > 15)
        return FormaGeneral(valor);
    // Keeps the integer digits plus two decimals, up to 15 in total. For 0.006 the exponent is -2,
    // so n is 0: the 6 rounds up to a new digit 1 with exponent -1, and the result is "0,01".
    RedondearDigitos(d, std::min(15, d.exponente + 2));
    if (d.digitos.empty())
        return "0,00"; // never "-0,00"
    // Rounding can add an integer digit: 999999999999999.9 goes from exponent 15 to 16 and is
    // written as "1E15".
    if (d.exponente > 15)
        return FormaGeneral(valor);

    std::string enteros;
    std::string decimales;
    // Integer digits: positions 0..exponente-1 of the digit string (zeros past its end).
    for (int i = 0; i < d.exponente; ++i)
        enteros += i < static_cast<int>(d.digitos.size()) ? d.digitos[i] : '0';
    if (enteros.empty())
        enteros.push_back('0');
    // Positions below 0 are the zeros between the comma and the first digit; positions past the
    // end are trimmed zeros.
    for (int i = d.exponente; i < d.exponente + 2; ++i) {
        if (i < 0)
            decimales += '0';
        else
            decimales += i < static_cast<int>(d.digitos.size()) ? d.digitos[i] : '0';
    }
    std::string out = d.negativo ? "-" : "";
    // The first group takes what is left over from threes: seven digits split as 1, 3 and 3,
    // giving "1.234.567".
    const std::size_t primero = enteros.size() % 3 == 0 ? 3 : enteros.size() % 3;
    out += enteros.substr(0, primero);
    for (std::size_t i = primero; i < enteros.size(); i += 3) {
        out += '.';
        out += enteros.substr(i, 3);
    }
    out += ',';
    out += decimales;
    return out;
}

std::string NumeroATexto(double valor) {
    return FormaGeneral(valor);
}

double Redondear(int decimales, double valor) {
    const long double p = std::pow(10.0L, decimales);
    const long double s = static_cast<long double>(valor) * p;
    if (!std::isfinite(s) || p == 0)
        return valor;
    const long double entera = std::trunc(s);
    long double f = s - entera;
    // Makes up for decimals that binary cannot hold. 1.005 to 2 decimals scales to
    // 100.49999999999999, whose fraction matches and becomes 0.5; trunc(0.5 * 2) then adds 1, and
    // 101 / 100 gives 1.01.
    if (static_cast<long long>(std::trunc(f * 10000000000.0L)) == 4999999999LL)
        f = 0.5L;
    return static_cast<double>((std::trunc(f * 2) + entera) / p);
}

std::string PrepararEdicion(std::string_view texto) {
    return QuitarDecimalesCero(QuitarPuntos(texto));
}

} // namespace vintara
