#include "server/CodigoLocal.h"

#include <cmath>
#include <ctime>

#include "storage/Utilidades/Fechas.h"

namespace vintara {

std::string CodigoLocal(double t) {
    // Extended precision as the original arithmetic; products of a few times 1e14 are exact
    // enough in a long double for the last digits to be stable.
    const long double v = static_cast<long double>(t);
    const auto a = static_cast<long long>(std::fmod(std::trunc(v * 1e10L), 1e10L));
    const auto b = static_cast<long long>(std::fmod(std::trunc(v * 20000.0L), 20000.0L));
    std::string codigo = std::to_string(a) + std::to_string(b);
    if (codigo.size() == 14)
        codigo += "1";
    else if (codigo.size() == 13)
        codigo += "12";
    else if (codigo.size() == 12)
        codigo += "123";
    return codigo;
}

double FechaHoraActual() {
    const std::time_t ahora = std::time(nullptr);
    std::tm tm{};
    localtime_r(&ahora, &tm);
    const long dia = SerialFecha(TFecha{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday});
    return static_cast<double>(dia) + (tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec) / 86400.0;
}

} // namespace vintara
