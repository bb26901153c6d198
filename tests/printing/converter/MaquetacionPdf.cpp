/*
 * Turns the word boxes printed by pdftotext into pages of words and reports the words that are
 * badly placed. PalabrasPdf runs the tool and passes its output to LeerCajas; the pages it returns
 * can then go one by one to Solapamientos and FueraDePagina. Both give one sentence per problem,
 * so an empty list means that nothing was found.
 */
#include "MaquetacionPdf.h"

#include <algorithm>
#include <regex>
#include <sstream>

#include "Soporte.h"

namespace vintara::test {

namespace {

std::string Desescapar(std::string s) {
    // The ampersand comes last so that a text is unescaped once: "&amp;lt;" ends as "&lt;",
    // whereas with the ampersand first it would go on to become "<".
    static const std::pair<const char*, const char*> e[] = {{"&lt;", "<"},    {"&gt;", ">"},
                                                            {"&quot;", "\""}, {"&apos;", "'"},
                                                            {"&#39;", "'"},   {"&amp;", "&"}};
    for (const auto& [de, a] : e)
        for (auto p = s.find(de); p != std::string::npos; p = s.find(de, p + 1))
            s.replace(p, std::string(de).size(), a);
    return s;
}

std::string Describir(const PalabraPdf& w) {
    std::ostringstream o;
    // Together with fixed this counts decimals, not significant digits: 12.34 is written 12.3.
    o.precision(1);
    o << std::fixed << "'" << w.texto << "' [" << w.x0 << "," << w.y0 << " - " << w.x1 << ","
      << w.y1 << "]";
    return o.str();
}

} // namespace

std::vector<PaginaPdf> LeerCajas(const std::string& x) {
    static const std::regex pagina(R"re(<page width="([0-9.]+)" height="([0-9.]+)">)re");
    static const std::regex palabra(
        R"re(<word xMin="([0-9.-]+)" yMin="([0-9.-]+)" xMax="([0-9.-]+)" yMax="([0-9.-]+)">([^<]*)</word>)re");
    std::vector<PaginaPdf> r;
    std::vector<std::size_t> inicios;
    for (auto it = std::sregex_iterator(x.begin(), x.end(), pagina); it != std::sregex_iterator();
         ++it) {
        r.push_back({std::stod((*it)[1]), std::stod((*it)[2]), {}});
        // Matches are found from left to right, so these offsets are ascending, as the binary
        // search below requires.
        inicios.push_back(static_cast<std::size_t>(it->position()));
    }
    for (auto it = std::sregex_iterator(x.begin(), x.end(), palabra); it != std::sregex_iterator();
         ++it) {
        const auto pos = static_cast<std::size_t>(it->position());
        // Counts the pages that start at or before the word. With pages at 100 and 900, a word at
        // 950 gives 2 and goes to r[1]; one at 50 gives 0 and belongs to no page.
        const auto p = std::upper_bound(inicios.begin(), inicios.end(), pos) - inicios.begin();
        if (p == 0)
            continue;
        r[static_cast<std::size_t>(p - 1)].palabras.push_back(
            {Desescapar((*it)[5]), std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]),
             std::stod((*it)[4])});
    }
    return r;
}

std::vector<PaginaPdf> PalabrasPdf(const std::filesystem::path& pdf) {
    return LeerCajas(Ejecutar({"/usr/bin/pdftotext", "-bbox-layout", pdf.string(), "-"}).out);
}

std::vector<std::string> Solapamientos(const PaginaPdf& pagina) {
    // Boxes are the glyphs' font boxes: lines of one cell touch, and a box may reach into the
    // next one by a fraction of a point without any ink touching.
    constexpr double holguraX = 0.3, holguraY = 1.0;
    std::vector<std::string> r;
    const auto& w = pagina.palabras;
    for (std::size_t i = 0; i < w.size(); ++i)
        for (std::size_t k = i + 1; k < w.size(); ++k) {
            // Length shared by the two boxes, negative when they are apart: 10 to 20 against 18 to
            // 30 gives 20 - 18 = 2. Both directions must exceed their tolerance to count.
            const double dx = std::min(w[i].x1, w[k].x1) - std::max(w[i].x0, w[k].x0);
            const double dy = std::min(w[i].y1, w[k].y1) - std::max(w[i].y0, w[k].y0);
            if (dx > holguraX && dy > holguraY)
                r.push_back(Describir(w[i]) + " overlaps " + Describir(w[k]));
        }
    return r;
}

std::vector<std::string> FueraDePagina(const PaginaPdf& pagina) {
    std::vector<std::string> r;
    for (const auto& w : pagina.palabras)
        if (w.x0 < 0 || w.y0 < 0 || w.x1 > pagina.ancho || w.y1 > pagina.alto)
            r.push_back(Describir(w) + " runs off the page");
    return r;
}

} // namespace vintara::test
