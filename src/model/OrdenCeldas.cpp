/*
 * Orders and filters list cells that arrive as plain text. CompararCeldas tries to read both cells
 * as dates, then both as amounts, and falls back to text order when the two do not share a kind.
 * For filtering, PlegarFiltro prepares the typed text once and CeldaContiene folds each cell in
 * the same way before searching it.
 */
#include "model/OrdenCeldas.h"

#include <optional>
#include <tuple>

#include "model/OrdenTexto.h"
#include "storage/Utilidades/Numeros.h"

namespace vintara {

namespace {

bool Digito(char c) {
    return c >= '0' && c <= '9';
}

std::optional<std::tuple<int, int, int>> Fecha(std::string_view t) {
    // Only the shape is tested, not whether the day exists; the size check comes first so that the
    // fixed indexes stay inside the text.
    if (t.size() != 10 || t[2] != '/' || t[5] != '/')
        return std::nullopt;
    for (std::size_t i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (!Digito(t[i]))
            return std::nullopt;
    auto n = [&](std::size_t i, std::size_t l) {
        int v = 0;
        for (std::size_t k = i; k < i + l; ++k)
            v = v * 10 + (t[k] - '0');
        return v;
    };
    // Year, month, day, so that the tuple's own comparison is chronological: "05/03/2024" becomes
    // (2024, 3, 5) and sorts after "31/12/2023", (2023, 12, 31).
    return std::tuple{n(6, 4), n(3, 2), n(0, 2)};
}

// Only what the lists write as amounts: a sign, digits with "." between thousands, a ","
// before the decimals. A code such as "F-1" or "2012/3" is text.
std::optional<double> Importe(std::string_view t) {
    std::size_t i = (!t.empty() && t[0] == '-') ? 1 : 0;
    bool digitos = false, coma = false;
    for (; i < t.size(); ++i) {
        if (Digito(t[i]))
            digitos = true;
        else if (t[i] == ',' && !coma)
            coma = true;
        else if (t[i] != '.' || coma)
            return std::nullopt;
    }
    // A lone "-", "." or "," passes the loop but holds no number.
    if (!digitos)
        return std::nullopt;
    try {
        return TextoANumero(t);
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace

int CompararCeldas(std::string_view a, std::string_view b) {
    // One empty cell gives 0 - 1 = -1 when it is a and 1 - 0 = 1 when it is b; two empty cells
    // give 0.
    if (a.empty() || b.empty())
        return static_cast<int>(!a.empty()) - static_cast<int>(!b.empty());
    if (auto fa = Fecha(a), fb = Fecha(b); fa && fb)
        return *fa < *fb ? -1 : (*fb < *fa ? 1 : 0);
    if (auto ia = Importe(a), ib = Importe(b); ia && ib)
        return *ia < *ib ? -1 : (*ib < *ia ? 1 : 0);
    return CompararTextoSinCaso(a, b);
}

std::string PlegarFiltro(std::string_view filtro) {
    while (!filtro.empty() && filtro.front() == ' ')
        filtro.remove_prefix(1);
    while (!filtro.empty() && filtro.back() == ' ')
        filtro.remove_suffix(1);
    return ClaveTextoSinCaso(filtro).plegado;
}

bool CeldaContiene(std::string_view celda, std::string_view filtroPlegado) {
    // The filter must come from PlegarFiltro: a capital or accented letter left in it would never
    // be found in the folded cell. An empty filter matches every cell.
    return filtroPlegado.empty() ||
           ClaveTextoSinCaso(celda).plegado.find(filtroPlegado) != std::string::npos;
}

} // namespace vintara
