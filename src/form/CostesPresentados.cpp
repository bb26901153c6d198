/*
 * Adds up the presented figures of a phase's "catconany" entries, for a single budget line and for
 * the cover's two totals. Both paths read an entry through CosteEntrada, so blank and unreadable
 * figures mean the same in each: blank counts as 0, unreadable makes the whole result unknown. In
 * TTotalesPortada that state is held in legible_, which no method turns back to true, so later
 * readable entries cannot bring a total back.
 */
#include "form/CostesPresentados.h"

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

// Looks at the first six letters after leading spaces, without accents or case: " Inversió"
// becomes " INVERSIO" and matches from position 1. The npos test comes first because compare
// throws when its start lies past the end of the text.
bool EsInversion(std::string_view categoria) {
    const std::string c = Mayusculas(QuitarAcentos(std::string(categoria)));
    return c.find_first_not_of(' ') != std::string::npos &&
           c.compare(c.find_first_not_of(' '), 6, "INVERS") == 0;
}

// 0 for an entry without a figure; nothing when its figure cannot be read.
std::optional<double> CosteEntrada(std::string_view costpresentat,
                                   std::string_view costpresentat2) {
    // The second figure is used only when the first is blank; a first figure of "0" is a figure
    // and wins.
    const std::string_view t = EnBlanco(costpresentat) ? costpresentat2 : costpresentat;
    if (EnBlanco(t))
        return 0.0;
    try {
        return TextoANumero(std::string(t));
    } catch (const ErrorVintara&) {
        // Only ErrorVintara means an unreadable figure; other exceptions pass through to the
        // caller.
        return std::nullopt;
    }
}

std::optional<double> CosteEntrada(NodoLeido e) {
    return CosteEntrada(VistaTextoNodo(BuscarHijo(e, "costpresentat")),
                        VistaTextoNodo(BuscarHijo(e, "costpresentat2")));
}

} // namespace

double LeerImporte(std::string_view s) {
    return TextoANumero(ReemplazarCaracter(s, ".", ","));
}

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

// An empty list gives 0, not nothing. The first unreadable figure ends the sum, whatever was added
// before.
std::optional<double> CostePresentadoEntradas(const std::vector<NodoLeido>& entradas) {
    double suma = 0;
    for (NodoLeido e : entradas) {
        const auto c = CosteEntrada(e);
        if (!c)
            return std::nullopt;
        suma += *c;
    }
    return suma;
}

void TTotalesPortada::Anadir(NodoLeido JF) {
    if (!JF)
        return;
    for (NodoLeido e : Entradas(JF))
        AnadirEntrada(VistaTextoNodo(BuscarHijo(e, "categoria")),
                      VistaTextoNodo(BuscarHijo(e, "costpresentat")),
                      VistaTextoNodo(BuscarHijo(e, "costpresentat2")));
}

void TTotalesPortada::AnadirJustificacion(const std::optional<TTextoLeido>& justificacion) {
    // An unreadable text makes the totals unknown, whereas a text without a phase adds nothing and
    // leaves them readable.
    if (!justificacion) {
        legible_ = false;
        return;
    }
    // The first participant's first phase, as the print reads it.
    const auto primero = [](NodoLeido padre, std::string_view contenedor, std::string_view item) {
        const auto v = Hijos(BuscarHijo(padre, contenedor), item);
        return v.empty() ? nullptr : v.front();
    };
    const NodoLeido J =
        primero(BuscarHijo(justificacion->Raiz(), "projecte"), "participants", "participant");
    Anadir(primero(J, "fases", "fase"));
}

void TTotalesPortada::AnadirEntrada(std::string_view categoria, std::string_view costpresentat,
                                    std::string_view costpresentat2) {
    const auto c = CosteEntrada(costpresentat, costpresentat2);
    if (!c) {
        legible_ = false;
        return;
    }
    // Investments count in both sums: entries of 100 and 50, the second an investment, give a
    // total of 150 and an investment of 50.
    total_ += *c;
    if (EsInversion(categoria))
        inversion_ += *c;
}

void TTotalesPortada::Anadir(const TTotalesPortada& otros) {
    total_ += otros.total_;
    inversion_ += otros.inversion_;
    // One unreadable side is enough to make the merged totals unknown.
    legible_ = legible_ && otros.legible_;
}

std::string TTotalesPortada::Total() const {
    return legible_ ? NumeroAImporte(total_) : std::string();
}

std::string TTotalesPortada::Inversion() const {
    return legible_ ? NumeroAImporte(inversion_) : std::string();
}

} // namespace vintara
