#pragma once
// Checks of one input field. Each takes the field's text (some rewrite it in its normalised
// form), returns whether it is valid and, when not, puts into `codigo` the message code the
// caller looks up with ObtenerMensaje (or, for the two maximum checks, the message text
// itself). `codigo` is emptied on success. An empty text is valid unless said otherwise.
// None of them throws.
#include <string>

namespace vintara {

// The shapes of the two tax numbers, whatever their check character: a NIF/NIE is a digit or
// X/Y/Z/K/L/M, seven digits and a letter; a CIF is a letter, seven digits and a letter or
// digit. Upper or lower case, separators ignored.
bool FormaNIF(std::string texto);
bool FormaCIF(std::string texto);
// An integer (32-bit, optional sign). "2002".
bool vEntero(std::string& texto, std::string& codigo);
// Company tax number; the text becomes upper-case without separators. "2004".
bool vCIF(std::string& texto, std::string& codigo);
// DNI (digits + letter), NIE (X/Y/Z + digits + letter) or K/L/M numbers; the text becomes
// upper-case without separators. "2005".
bool vNIF(std::string& texto, std::string& codigo);
// Only digits and ",", value from 0 to 100. "2011".
bool vPorcentaje(std::string& texto, std::string& codigo);
// An amount of at least 0; rewritten rounded to cents (halves to even) as "1.234,57". "2013".
bool vImportePositivo(std::string& texto, std::string& codigo);
// An amount of any sign, rewritten the same way. "2013".
bool vImporte(std::string& texto, std::string& codigo);
// Exactly four characters; an empty text fails. "2017".
bool vCuatroCaracteres(std::string& texto, std::string& codigo);
// An integer from 1 to 31. "2020".
bool vDia(std::string& texto, std::string& codigo);
// Day, month name and year of a request date. Valid when the day or the month is empty.
// idioma "cat" reads the Catalan month names ("Gener " ... with their trailing blank), "es"
// the Spanish ones ("ENERO" ...). A text that does not form dd/mm/yyyy (or a month name not
// in the table) gives "2023"; a day the month does not have gives "1002".
bool vFecha(const std::string& dia, const std::string& mes, const std::string& anyo,
            const std::string& idioma, std::string& codigo);
// Amount at most L-3 nines followed by ",99" (L = 12: 999.999.999,99); L = 0 checks nothing.
// On failure the text is emptied and `mensaje` holds the text to show.
bool vLongitudMaxima(std::string& texto, int longitud, std::string& mensaje);
// Integer at most N nines; N = 0 checks nothing. On failure the text is emptied and
// `mensaje` holds the text to show.
bool vMaximoEntero(std::string& texto, int digitos, std::string& mensaje);

} // namespace vintara
