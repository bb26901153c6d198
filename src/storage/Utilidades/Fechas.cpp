/*
 * Converts dates to and from day numbers and text. Day numbers come from a count based on 1970,
 * shifted by a fixed base, and the reverse function undoes the same steps. Text is read in two
 * stages: first its shape and three numbers, then the check that such a day exists. One caller
 * throws when either stage fails, while the other returns a code and rewrites the text it was
 * given.
 */
#include "storage/Utilidades/Fechas.h"

#include <charconv>
#include <cstdio>
#include <ctime>
#include <vector>

#include "storage/Utilidades/Errores.h"

namespace vintara {
namespace {

// Days from 01/01/1970 of a proleptic Gregorian date (H. Hinnant's civil algorithm).
long DiasCivil(int y, int m, int d) {
    // January and February count as the end of the previous year, which puts the leap day last and
    // keeps the month formula regular.
    y -= m <= 2;
    // Subtracting 399 makes the division round down for negative years, so yoe stays within
    // 0..399.
    const long era = (y >= 0 ? y : y - 399) / 400;
    const long yoe = y - era * 400;
    // The month term is the number of days before it, counted from March: March 0, April 155 / 5 =
    // 31, May 308 / 5 = 61.
    const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// This is -25569, so 01/01/1970 has serial 25569 and 01/01/1900 has serial 2.
const long kBase = DiasCivil(1899, 12, 30);

// One part of a date: blanks around it allowed, then 1..maximo digits.
bool LeerParte(std::string_view parte, std::size_t maximo, int& valor) {
    const auto ini = parte.find_first_not_of(' ');
    if (ini == std::string_view::npos)
        return false;
    parte = parte.substr(ini, parte.find_last_not_of(' ') - ini + 1);
    // Measured after trimming, so blanks do not use up the digit allowance. Callers pass at most
    // 4, which keeps from_chars within int.
    if (parte.size() > maximo)
        return false;
    for (char c : parte)
        if (c < '0' || c > '9')
            return false;
    std::from_chars(parte.data(), parte.data() + parte.size(), valor);
    return true;
}

} // namespace

bool EsFechaValida(int dia, int mes, int anyo) {
    return anyo >= 1 && anyo <= 9999 && mes >= 1 && mes <= 12 && dia >= 1 &&
           dia <= DiasDelMes(mes, anyo);
}

int DiasDelMes(int mes, int anyo) {
    static constexpr int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (mes < 1 || mes > 12)
        return 0;
    // 1900 is divisible by 100 but not by 400, so its February has 28 days; that of 2000 has 29.
    const bool bisiesto = (anyo % 4 == 0 && anyo % 100 != 0) || anyo % 400 == 0;
    return mes == 2 && bisiesto ? 29 : dias[mes - 1];
}

long SerialFecha(const TFecha& fecha) {
    return DiasCivil(fecha.anyo, fecha.mes, fecha.dia) - kBase;
}

TFecha FechaDeSerial(long serial) {
    const long z = serial + kBase + 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const long doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. On the last day of the era, 146096 - 100 + 4
    // - 1 = 145999 gives year 399 rather than 400.
    const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long mp = (5 * doy + 2) / 153;
    TFecha f;
    f.dia = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp counts from March, so 10 and 11 are January and February, which the next line moves to
    // the following calendar year.
    f.mes = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    f.anyo = static_cast<int>(yoe + era * 400 + (f.mes <= 2));
    return f;
}

TFecha FechaHoy() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return TFecha{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

std::string FechaATexto(const TFecha& fecha) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d/%02d/%04d", fecha.dia, fecha.mes, fecha.anyo);
    return buf;
}

std::optional<TFecha> LeerPartesFecha(std::string_view texto) {
    std::vector<std::string_view> partes;
    std::string copia(texto);
    for (char& c : copia)
        if (c == '-')
            c = '/';
    std::string_view s = copia;
    for (std::size_t desde = 0;;) {
        const auto barra = s.find('/', desde);
        // Empty pieces are kept: "1//2020" gives three parts, and LeerParte then refuses the blank
        // one.
        partes.push_back(s.substr(desde, barra == std::string_view::npos ? barra : barra - desde));
        if (barra == std::string_view::npos)
            break;
        desde = barra + 1;
    }
    if (partes.size() != 3)
        return std::nullopt;
    TFecha f;
    if (!LeerParte(partes[0], 2, f.dia) || !LeerParte(partes[1], 2, f.mes) ||
        !LeerParte(partes[2], 4, f.anyo))
        return std::nullopt;
    // The width as typed decides, not the value: "50" becomes 1950 but "0050" stays year 50.
    // LeerParte has already ensured there is a digit to find.
    const auto ini = partes[2].find_first_not_of(' ');
    const auto digitosAnyo = partes[2].find_last_not_of(' ') - ini + 1;
    // Fixed window rather than one sliding with today's date: the same text always reads as
    // the same date.
    if (digitosAnyo <= 2)
        f.anyo += f.anyo < 50 ? 2000 : 1900;
    return f;
}

TFecha TextoAFecha(std::string_view texto) {
    const auto f = LeerPartesFecha(texto);
    if (!f || !EsFechaValida(f->dia, f->mes, f->anyo))
        throw ErrorVintara("1002");
    return *f;
}

bool ValidarFecha(std::string& texto, std::string& codigo) {
    codigo.clear();
    if (texto.empty())
        return true;
    const auto f = LeerPartesFecha(texto);
    if (!f || !EsFechaValida(f->dia, f->mes, f->anyo)) {
        codigo = "2008";
        return false;
    }
    // Rewriting comes before the 1900 check, so a date refused with "2007" is normalised too; with
    // "2008" the text stays as typed.
    texto = FechaATexto(*f);
    if (*f < TFecha{1900, 1, 1}) {
        codigo = "2007";
        return false;
    }
    return true;
}

} // namespace vintara
