/*
 * Turns expense lines into a tab structure in one pass, where a line either opens a tab or joins
 * the last one.
 */
#include "expenses/PestanasGasto.h"

#include "storage/Utilidades/Textos.h"

namespace vintara {

std::string NombrePestanaCategoria(std::string_view categoria) {
    std::string n = QuitarAcentos(ReemplazarCaracter(categoria, " ", "_"));
    for (char& c : n) {
        // Tested byte by byte: "R+D" gives "R_D", and a leftover two-byte UTF-8 character gives
        // two underscores.
        const bool valido =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!valido)
            c = '_';
    }
    return n;
}

std::vector<TPestanaGasto> ConstruirPestanas(const std::vector<TLineaGasto>& lineas) {
    std::vector<TPestanaGasto> pestanas;
    for (std::size_t i = 0; i < lineas.size(); ++i) {
        const TLineaGasto& l = lineas[i];
        TPestanaConcepto concepto{l.NombrePestana(), l.xmlConcepte, l.numero};
        if (l.xmlCategoria.empty()) {
            pestanas.push_back({concepto.nombre, l.xmlConcepte, {}, {concepto}});
            continue;
        }
        // i == 0 comes first so that lineas[i - 1] exists. Categories A, A, none, A give three
        // tabs: A with two concepts, the single line, and A again.
        if (i == 0 || l.xmlCategoria != lineas[i - 1].xmlCategoria || pestanas.empty() ||
            pestanas.back().nombreConjunto.empty()) {
            const std::string nombre = NombrePestanaCategoria(l.xmlCategoria);
            pestanas.push_back({nombre, l.xmlCategoria, "pagec_" + nombre, {}});
        }
        pestanas.back().conceptos.push_back(concepto);
    }
    return pestanas;
}

} // namespace vintara
