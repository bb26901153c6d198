/*
 * Sets each participant's approved budget lines against the cost presented for them, and turns the
 * outcome into an HTML table. ResumirPresupuesto goes through the participants grid row by row;
 * the approved lines come from the text in one cell, and the presented cost of each line from the
 * entries EntradasLinea finds for it. Amounts become optional cents as they are read, and an empty
 * one carries through the sums, differences and texts built on it. HtmlResumenPresupuesto needs
 * only the finished summary, not the justification.
 */
#include "operations/ResumenPresupuesto.h"

#include <cmath>

#include "form/CostesPresentados.h"
#include "form/Justificacion.h"
#include "form/TablasJustificacion.h"
#include "model/ParticipanteLeido.h"
#include "model/TextoParticipante.h"
#include "model/XmlJustificacion.h"
#include "storage/Utilidades/Errores.h"
#include "storage/Utilidades/Numeros.h"
#include "storage/Utilidades/Textos.h"

namespace vintara {
namespace {

// NaN and infinity are dropped first, because llround has no defined result for them.
Centimos ACentimos(std::optional<double> v) {
    if (!v || !std::isfinite(*v))
        return std::nullopt;
    // llround is needed after the multiplication too: 0.29 * 100 gives 28.999999999999996 in a
    // double, which a plain cast would cut to 28 cents.
    return std::llround(Redondear(2, *v) * 100);
}

// Once a sum is empty it stays empty, whatever is added later.
Centimos Sumar(Centimos a, Centimos b) {
    return a && b ? Centimos(*a + *b) : std::nullopt;
}

// The two sides are added apart, so an unreadable approved cost empties the approved total and
// leaves the presented one intact.
void Anadir(TCifrasPresupuesto& total, const TCifrasPresupuesto& c) {
    total.aprobado = Sumar(total.aprobado, c.aprobado);
    total.presentado = Sumar(total.presentado, c.presentado);
}

// A missing container or item gives a null node, which Fase hands to the next search without
// testing it.
NodoLeido Primero(NodoLeido padre, std::string_view contenedor, std::string_view item) {
    const auto v = Hijos(BuscarHijo(padre, contenedor), item);
    return v.empty() ? nullptr : v.front();
}

// The participant's first phase: projectes / projecte / participants / participant / fases / fase.
NodoLeido Fase(const TTextoLeido& t) {
    const NodoLeido p = Primero(BuscarHijo(t.Raiz(), "projecte"), "participants", "participant");
    return Primero(p, "fases", "fase");
}

// The shown participant's presented data as saving it now would keep them.
std::optional<TTextoLeido> LineasMostradas(const TJustificacion& j) {
    // The lines are written into a new document and read back from its encoded text, so the shown
    // participant goes through the same lookup as the stored ones and j is not changed.
    TXmlJustificacion x = TXmlJustificacion::Nueva();
    TJFase fase = x.Participant().Fases().Anadir();
    for (const auto& l : j.Lineas())
        l.GuardarEnDovovaridirin(fase);
    return TTextoLeido::Leer(CodificarTextoParticipante(x.Xml()));
}

// An unreadable cost empties this figure only; the line itself stays in the overview.
Centimos Aprobado(NodoLeido L) {
    try {
        return ACentimos(LeerImporte(TextoNodo(BuscarHijo(L, "costsubven"))));
    } catch (const ErrorVintara&) {
        return std::nullopt;
    }
}

TParticipanteResumen Participante(const TJustificacion& j, int fila) {
    const TTabla& grid = j.Participantes();
    // Totals start at zero, not empty: Sumar could never leave an empty start.
    TParticipanteResumen p{
        grid.Celda(fila, cpaCodigo), grid.Celda(fila, cpaNombre), true, {}, {0, 0}};
    const auto formulario = TTextoLeido::Leer(grid.Celda(fila, cpaFormulario));
    if (!formulario) {
        p.legible = false;
        // Both totals become empty, which in turn empties the project totals in
        // ResumirPresupuesto.
        p.total = {};
        return p;
    }
    std::optional<TTextoLeido> justificacion;
    try {
        // The live lines are used only while the shown participant's data is not flagged as
        // damaged; otherwise its stored cell is read like any other.
        justificacion = fila == j.ParticipanteActual() && !j.DatosDanados()
                            ? LineasMostradas(j)
                            : TTextoLeido::Leer(grid.Celda(fila, cpaJustificacion));
    } catch (const std::exception&) {
        justificacion.reset();
    }
    const NodoLeido JF = justificacion ? Fase(*justificacion) : nullptr;
    for (NodoLeido L : Hijos(BuscarHijo(Fase(*formulario), "pressupost"), "catcon")) {
        TLineaResumen l{TextoNodo(BuscarHijo(L, "categoria")),
                        TextoNodo(BuscarHijo(L, "concepte")),
                        {Aprobado(L), std::nullopt}};
        // The test is on the text and not on JF: a readable justification without a phase still
        // goes through EntradasLinea, while an unreadable one leaves the figure empty.
        if (justificacion)
            l.cifras.presentado = ACentimos(CostePresentadoEntradas(EntradasLinea(JF, L)));
        // Added before the move below, which gives l away.
        Anadir(p.total, l.cifras);
        p.lineas.push_back(std::move(l));
    }
    return p;
}

std::string Celda(std::string_view etiqueta, std::string_view texto, bool numero = false) {
    return std::string("<") + std::string(etiqueta) + (numero ? " align=\"right\"" : "") + ">" +
           EscaparXML(texto) + "</" + std::string(etiqueta) + ">";
}

// The six cells follow the order of ColumnasResumen, and the full-width rows count on that number
// with their colspan.
std::string FilaHtml(std::string_view titulo, const TCifrasPresupuesto& c, bool total) {
    const char* td = total ? "th" : "td";
    return "<tr>" + Celda(td, titulo) + Celda(td, TextoCentimos(c.aprobado), true) +
           Celda(td, TextoCentimos(c.presentado), true) +
           Celda(td, TextoCentimos(c.Diferencia()), true) + Celda(td, TextoEjecucion(c), true) +
           Celda(td, TextoSituacion(c.Situacion())) + "</tr>\n";
}

} // namespace

Centimos TCifrasPresupuesto::Diferencia() const {
    return aprobado && presentado ? Centimos(*presentado - *aprobado) : std::nullopt;
}

SituacionPresupuesto TCifrasPresupuesto::Situacion() const {
    const Centimos d = Diferencia();
    if (!d)
        return SituacionPresupuesto::Ilegible;
    return *d > 0   ? SituacionPresupuesto::PerSobre
           : *d < 0 ? SituacionPresupuesto::PerSota
                    : SituacionPresupuesto::Igual;
}

// With 10000 cents approved and 10001 presented the share is 100.01, rounded to 100. Situacion
// compares the cents themselves and still says PerSobre, so TextoEjecucion writes "▲ 100 %".
std::optional<int> TCifrasPresupuesto::Porcentaje() const {
    if (!aprobado || !presentado || *aprobado == 0)
        return std::nullopt;
    return static_cast<int>(
        std::llround(static_cast<double>(*presentado) * 100.0 / static_cast<double>(*aprobado)));
}

TResumenPresupuesto ResumirPresupuesto(const TJustificacion& j) {
    TResumenPresupuesto r;
    r.total = {0, 0};
    // Participant rows count from 1, and NumParticipantes() is itself a valid row.
    for (int fila = 1; fila <= j.NumParticipantes(); ++fila) {
        r.participantes.push_back(Participante(j, fila));
        Anadir(r.total, r.participantes.back().total);
    }
    return r;
}

std::string TextoCentimos(Centimos c) {
    // Goes back to a double for the formatting only: 123456 cents become 1234.56 and then
    // "1.234,56".
    return c ? NumeroAImporte(static_cast<double>(*c) / 100.0) : std::string(TextoIlegible);
}

std::string TextoEjecucion(const TCifrasPresupuesto& c) {
    const auto p = c.Porcentaje();
    std::string t = p ? std::to_string(*p) + " %" : std::string();
    if (c.Situacion() == SituacionPresupuesto::PerSobre)
        t = t.empty() ? "▲" : "▲ " + t;
    return t;
}

std::string_view TextoSituacion(SituacionPresupuesto s) {
    // There is no default, so a compiler that checks switches can point out a new situation
    // without a text.
    switch (s) {
    case SituacionPresupuesto::Igual:
        return "Igual a l'aprovat";
    case SituacionPresupuesto::PerSobre:
        return "Per sobre de l'aprovat";
    case SituacionPresupuesto::PerSota:
        return "Per sota de l'aprovat";
    case SituacionPresupuesto::Ilegible:
        break;
    }
    return "Xifra il·legible";
}

std::string HtmlResumenPresupuesto(const TResumenPresupuesto& r, std::string_view proyecto) {
    const std::string titulo = std::string(TituloResumen) + " " + std::string(proyecto);
    std::string h =
        "<!DOCTYPE html>\n<html><head><meta charset=\"UTF-8\"><title>" + EscaparXML(titulo) +
        "</title></head><body><h2>" + EscaparXML(titulo) +
        "</h2>\n<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\" width=\"100%\">\n<tr>";
    for (std::string_view c : ColumnasResumen)
        h += Celda("th", c);
    h += "</tr>\n";
    for (const auto& p : r.participantes) {
        h += "<tr><th colspan=\"6\" align=\"left\">" + EscaparXML(p.codigo + " " + p.nombre) +
             "</th></tr>\n";
        // Tested before the empty list: an unreadable participant has no lines either, and would
        // otherwise be shown as having no budget.
        if (!p.legible)
            h += "<tr><td colspan=\"6\">" + EscaparXML(TextoDatosIlegibles) + "</td></tr>\n";
        else if (p.lineas.empty())
            h += "<tr><td colspan=\"6\">" + EscaparXML(TextoSinLineas) + "</td></tr>\n";
        for (const auto& l : p.lineas)
            h += FilaHtml(l.categoria + " / " + l.concepte, l.cifras, false);
        h += FilaHtml(TextoTotalParticipante, p.total, true);
    }
    h += FilaHtml(TextoTotalProyecto, r.total, true);
    return h + "</table></body></html>\n";
}

} // namespace vintara
