/*
 * Adds up the presented costs held in the "catconany" entries under a parsed participant's
 * "pressupost" node. EntradasLinea picks the entries that belong to one budget line and
 * CostePresentadoEntradas sums them; TTotalesPortada feeds entries through that same sum one at a
 * time, to build the overall and the investment totals. An amount that cannot be read never yields
 * a partial figure: it comes out as no value or as an empty text.
 */
#include "operations/CostesPresentados.h"

#include "model/OrdenTexto.h"

#include "storage/Utilidades/Errores.h"
#include "storage/Utilidades/Numeros.h"
#include "storage/Utilidades/Textos.h"
#include "storage/Utilidades/Utf8.h"

namespace vintara {
namespace {

std::vector<NodoLeido> Entradas(NodoLeido JF) {
    return Hijos(BuscarHijo(JF, "pressupost"), "catconany");
}

bool EnBlanco(std::string_view t) {
    return t.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// Accents, case and leading spaces are ignored and only the first six letters count, so "
// Inversió" matches through "INVERS". The npos test must come first, since compare throws when its
// start lies past the end.
bool EsInversion(NodoLeido entrada) {
    const std::string c = Mayusculas(QuitarAcentos(TextoNodo(BuscarHijo(entrada, "categoria"))));
    return c.find_first_not_of(' ') != std::string::npos &&
           c.compare(c.find_first_not_of(' '), 6, "INVERS") == 0;
}

} // namespace

double LeerImporte(std::string_view s) {
    return TextoANumero(ReemplazarCaracter(s, ".", ","));
}

// An entry must match the line in both concept and category, ignoring case. Several entries may
// match, and all are returned in document order.
std::vector<NodoLeido> EntradasLinea(NodoLeido JF, NodoLeido L) {
    std::vector<NodoLeido> r;
    if (!JF)
        return r;
    const std::string categoria = TextoNodo(BuscarHijo(L, "categoria"));
    const std::string concepte = TextoNodo(BuscarHijo(L, "concepte"));
    for (NodoLeido e : Entradas(JF))
        if (MismoTextoSinCaso(TextoNodo(BuscarHijo(e, "concepte")), concepte) &&
            MismoTextoSinCaso(TextoNodo(BuscarHijo(e, "categoria")), categoria))
            r.push_back(e);
    return r;
}

std::optional<double> CostePresentadoEntradas(const std::vector<NodoLeido>& entradas) {
    double suma = 0;
    for (NodoLeido e : entradas) {
        std::string t = TextoNodo(BuscarHijo(e, "costpresentat"));
        if (EnBlanco(t))
            t = TextoNodo(BuscarHijo(e, "costpresentat2"));
        // Both fields blank counts as zero, not as an error.
        if (EnBlanco(t))
            continue;
        try {
            suma += TextoANumero(t);
        } catch (const ErrorVintara&) {
            return std::nullopt;
        }
    }
    return suma;
}

void TTotalesPortada::Anadir(NodoLeido JF) {
    if (!JF)
        return;
    for (NodoLeido e : Entradas(JF)) {
        const auto c = CostePresentadoEntradas({e});
        // One unreadable entry blanks both totals for good, since nothing here sets legible_ back
        // to true.
        if (!c) {
            legible_ = false;
            continue;
        }
        total_ += *c;
        if (EsInversion(e))
            inversion_ += *c;
    }
}

std::string TTotalesPortada::Total() const {
    return legible_ ? NumeroAImporte(total_) : std::string();
}

std::string TTotalesPortada::Inversion() const {
    return legible_ ? NumeroAImporte(inversion_) : std::string();
}

} // namespace vintara
