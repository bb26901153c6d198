#pragma once
// Calendar dates of the forms, written "dd/mm/yyyy". TFecha is a plain day/month/year value
// ordered chronologically; SerialFecha gives the day count with 30/12/1899 as day 0 for the
// places that compute with day numbers.
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace vintara {

struct TFecha {
    int anyo = 1899;
    int mes = 12;
    int dia = 30;
    auto operator<=>(const TFecha&) const = default;
};

bool EsFechaValida(int dia, int mes, int anyo); // years 1..9999, Gregorian calendar
int DiasDelMes(int mes, int anyo);
long SerialFecha(const TFecha& fecha);
TFecha FechaDeSerial(long serial);
TFecha FechaHoy(); // local date

// "dd/mm/yyyy".
std::string FechaATexto(const TFecha& fecha);
// The day, month and year a text of the right shape names, before the calendar check
// (31/02/2011 gives 31, 2, 2011); nothing when the shape is wrong. Rules as TextoAFecha.
std::optional<TFecha> LeerPartesFecha(std::string_view texto);
// Every "-" becomes "/"; the text must then be exactly day/month/year, each part digits
// (blanks around a part are allowed). Day and month take one or two digits. A year of one
// or two digits is read in a fixed window: 00-49 -> 2000-2049, 50-99 -> 1950-1999; three or
// four digits are the year as written. Throws ErrorVintara("1002") when it is not a real date.
TFecha TextoAFecha(std::string_view texto);
// "" is valid. Unreadable -> "2008"; before 01/01/1900 -> "2007". When the text reads as a
// date (also before 1900) it is rewritten as "dd/mm/yyyy". codigo is emptied on success.
bool ValidarFecha(std::string& texto, std::string& codigo);

} // namespace vintara
