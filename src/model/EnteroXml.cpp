/*
 * Turns texts into integers with from_chars, accepting a result only if it used up the whole text,
 * so "12a" fails just as an overflow does; EnteroXml turns the failure into an exception.
 */
#include "model/EnteroXml.h"

#include <charconv>
#include <string>

#include "storage/Utilidades/Errores.h"

namespace vintara {

std::optional<std::int32_t> LeerEntero32(std::string_view t) {
    // from_chars takes a minus but no plus.
    if (!t.empty() && t[0] == '+')
        t.remove_prefix(1);
    std::int32_t v = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size())
        return std::nullopt;
    return v;
}

std::optional<long long> LeerEnteroXml(std::string_view t) {
    while (!t.empty() && t.front() == ' ')
        t.remove_prefix(1);
    bool negativo = false;
    if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
        negativo = t.front() == '-';
        t.remove_prefix(1);
    }
    // Needed because from_chars would accept a second minus, and "--5" would read as 5.
    if (t.empty() || t.front() < '0' || t.front() > '9')
        return std::nullopt;
    long long v = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    // The limit is on the magnitude, before the sign: 2147483647 passes with either sign,
    // 2147483648 with neither.
    if (r.ec != std::errc() || r.ptr != t.data() + t.size() || v > 2147483647LL)
        return std::nullopt;
    return negativo ? -v : v;
}

long long EnteroXml(std::string_view texto, std::string_view elemento) {
    if (auto v = LeerEnteroXml(texto))
        return *v;
    throw ErrorVintara("El valor '" + std::string(texto) + "' de l'element " +
                       std::string(elemento) + " no és un nombre enter vàlid.");
}

} // namespace vintara
