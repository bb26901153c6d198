/*
 * Compares dotted versions as numbers, so "1.10" is higher than "1.9", which a text comparison
 * would reverse. Each text is first split into four numbers, with zeros for what is missing, and
 * then compared from the left until two differ.
 */
#include "storage/Utilidades/Versiones.h"

#include <array>
#include <charconv>
#include <optional>

namespace vintara {
namespace {

std::optional<std::array<long long, 4>> Partes(std::string_view v) {
    std::array<long long, 4> n{};
    std::size_t k = 0;
    for (std::size_t desde = 0;; ++k) {
        // Reached only when a fifth part is about to be read.
        if (k == n.size())
            return std::nullopt;
        const auto punto = v.find('.', desde);
        const auto parte = v.substr(desde, punto == std::string_view::npos ? punto : punto - desde);
        long long x = 0;
        const auto r = std::from_chars(parte.data(), parte.data() + parte.size(), x);
        // The whole part must be a number: "9-ea", an empty part and a number too large for long
        // long all count as 0.
        n[k] = (r.ec == std::errc() && r.ptr == parte.data() + parte.size()) ? x : 0;
        if (punto == std::string_view::npos)
            break;
        desde = punto + 1;
    }
    return n;
}

} // namespace

int CompararVersiones(std::string_view a, std::string_view b) {
    const auto pa = Partes(a);
    const auto pb = Partes(b);
    if (!pa || !pb)
        return 0;
    for (std::size_t i = 0; i < pa->size(); ++i) {
        if ((*pa)[i] < (*pb)[i])
            return -1;
        if ((*pa)[i] > (*pb)[i])
            return 1;
    }
    return 0;
}

} // namespace vintara
