#pragma once
// Numbers as the forms show them: "," before the decimals, "." between thousands, whatever
// the machine's locale (nothing here reads or changes the global locale).
#include <string>
#include <string_view>

namespace vintara {

// "" -> 0; otherwise every "." is dropped and the rest read with "," as decimal separator
// (leading sign and exponent accepted). Throws ErrorVintara("1001") when it cannot be read.
double TextoANumero(std::string_view texto);
// An amount as a person types or pastes it. A "." is a thousands mark only where it stands as
// one (1 to 3 digits, then groups of exactly 3: "1.234", "1.234.567,5"); a single "." in a text
// without "," that cannot be a thousands mark is the decimal comma ("1000.50" -> 1000.5,
// "0.5" -> 0.5); any other "." (two decimal marks, "1.23,4", "1.2.3") is refused, because
// dropping it would multiply the figure. Otherwise as TextoANumero, with the same "1001".
double ImporteTecleadoANumero(std::string_view texto);
// Two decimals with thousands grouping: 1234.5 -> "1.234,50", -1234.5 -> "-1.234,50".
// Beyond 15 significant integer digits the exponent form is used ("1,23456789012346E+20").
std::string NumeroAImporte(double valor);
// Shortest form with up to 15 significant digits, "," as decimal separator, no grouping:
// 1234.5 -> "1234,5", 7 -> "7".
std::string NumeroATexto(double valor);
// Half away from zero, in extended precision, treating a fraction that reads
// 0.4999999999 as 0.5 so that 2.675 -> 2.68 although its double is 2.67499999...
double Redondear(int decimales, double valor);
// What the user edits when entering a numeric field: "1.234,00" -> "1234", "1.234,50" -> "1234,50".
std::string PrepararEdicion(std::string_view texto);

} // namespace vintara
