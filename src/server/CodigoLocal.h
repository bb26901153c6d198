#pragma once
// The code a document gets when it is printed without a server code ("PresentadaM").
#include <string>

namespace vintara {

// t: a date-time as days since 30/12/1899 with the time as fraction.
// A = trunc(t * 1e10) mod 1e10, B = trunc(t * 20000) mod 20000, code = A followed by B
// (decimal, no leading zeros), padded by "1", "12" or "123" when it has 14, 13 or 12 characters.
std::string CodigoLocal(double t);
// The current local date-time in that form.
double FechaHoraActual();

} // namespace vintara
