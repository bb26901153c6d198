/*
 * Checks a justification against its rules and turns what is missing into entries of the error
 * list, going on after an entry wherever the data can still be read. ValidarSolicitud takes the
 * page fields first, then stores the participant on screen, loads and validates the rows in turn,
 * and ends with the attached file. TJustificacion holds one loaded participant at a time, so a row
 * must be loaded before its lines and marks are read. The line checks gather an error flag, which
 * decides the state written in the participants grid, and two marks, which go back to the caller.
 */
#include "form/ValidacionJustificacion.h"

#include <optional>

#include "expenses/ColumnasGasto.h"
#include "form/ComprobarObligatorios.h"
#include "form/Justificacion.h"
#include "form/PaginasJustificacion.h"
#include "form/TablasJustificacion.h"
#include "storage/Utilidades/Numeros.h"

namespace vintara {
namespace {

// A char appends cleanly with +=, but a bare literal + Q would be pointer arithmetic; that is why
// the longer messages below start from a std::string.
constexpr char Q = '"';

// A value the user typed that cannot be read counts as nothing presented, so that
// validation goes on and reports what it can.
double Valor(std::string_view texto) {
    try {
        return TextoANumero(texto);
    } catch (const std::exception&) {
        // A text that is there but unreadable therefore passes the "no pot estar buit" tests and
        // fails each "> 0" test.
        return 0;
    }
}

// True for an empty text as well, since nothing is found in it. Spaces or line breaks alone do not
// count as content, which a plain empty() would let through.
bool EnBlanco(std::string_view t) {
    return t.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// For example, nombre "Cost presentat", t "Viatges" and c "P2" give: El camp "Cost presentat" del
// detall de "Viatges" per al participant P2 no pot estar buit.
std::string Campo(std::string_view nombre, std::string_view t, std::string_view c) {
    std::string m = "El camp ";
    m += Q;
    m += nombre;
    m += Q;
    m += " del detall de ";
    m += Q;
    m += t;
    m += Q;
    m += " per al participant ";
    m += c;
    m += " no pot estar buit";
    return m;
}

std::string TablaVacia(std::string_view tabla, std::string_view t, std::string_view c) {
    std::string m = "Ha d'introduir almenys una fila a la taula ";
    m += Q;
    m += tabla;
    m += Q;
    m += " dins del detall de ";
    m += t;
    m += " per al participant ";
    m += c;
    return m;
}

std::string CampoPais(std::string_view que, std::string_view t, std::string_view p,
                      std::string_view c) {
    std::string m = "El camp ";
    m += Q;
    m += que;
    m += " del detall de ";
    m += t;
    m += " pel país ";
    m += p;
    m += " per al participant ";
    m += c;
    m += " no pot estar buit";
    return m;
}

// What the checks of one participant share. It refers to the caller's document, window state and
// error list, so it must not outlive the ValidarParticipante call that builds it.
struct TContextoParticipante {
    TJustificacion& j;
    const TEstadoVentana& v;
    TListaErrores& errores;
    int fila;
    std::string codigo;
    bool error = false;
    TMarcasParticipante marcas;

    // Reporting through here also sets the flag that makes the participant end "NO VALIDADA"; an
    // entry added straight to errores would leave the state untouched.
    void Error(std::string_view mensaje, std::string_view contenedor, std::string_view control) {
        errores.AnadirError(j.Nombre(), mensaje, fila, contenedor, control);
        error = true;
    }
};

// Reports first and sets the marks last. The marks are only ever set, never cleared, so after
// several lines each one tells whether at least one line met its condition. A field that is
// disabled in the present window state is not demanded where its flag is tested.
void ComprobarLinea(TContextoParticipante& p, const TLineaGasto& l) {
    const std::string& t = l.xmlConcepte;
    const std::string& c = p.codigo;
    const std::string tab = l.NombrePestana();
    const bool incHab = EstadoCampoLinea(l, "xml2Incocupacio", p.v).habilitado;
    const bool uniHab = EstadoCampoLinea(l, "xml2Unitatspresent", p.v).habilitado;
    const bool costeHab = EstadoCampoLinea(l, "xmlCostPresentat", p.v).habilitado;
    const double unidades = Valor(l.xml2Unitatspresent);
    const double coste = Valor(l.xmlCostPresentat);

    // Panel_dades, the frame's top panel, is always shown.
    if (incHab && l.xml2Incocupacio.empty())
        p.Error(Campo("Increment d'ocupació presentat", t, c), tab, "xml2Incocupacio");
    if (uniHab && l.xml2Unitatspresent.empty())
        p.Error(Campo("Unitats presentades", t, c), tab, "xml2Unitatspresent");
    // Row 0 is the header, so an empty number in row 1 is taken as an empty invoice table. It is
    // demanded only once units have been presented.
    if (uniHab && unidades > 0 && l.facturasVisible && l.facturas.Celda(1, cfNumero).empty())
        p.Error(TablaVacia("Detall factures", t, c), tab, "factures");
    // The line's own cost and documentation are demanded only while the cost panel is hidden.
    if (!l.panelCostVisible && l.xmlCostPresentat.empty())
        p.Error(Campo("Cost presentat", t, c), tab, "xmlCostPresentat");
    if (!l.panelCostVisible && coste > 0 && EnBlanco(l.documentacio))
        p.Error(Campo("Documentació que presenta", t, c), tab, "documentacio");
    if (l.paisesVisible) {
        // Starts after the header row; a row without a country name is skipped, as there is
        // nothing to name in a message.
        for (int r = 1; r < l.paises.NumFilas(); ++r) {
            const std::string& pais = l.paises.Celda(r, cpNombre);
            if (pais.empty())
                continue;
            const std::string& u = l.paises.Celda(r, cpUnidadesPresentadas);
            if (u.empty())
                p.Error(CampoPais("Unitats presentades", t, pais, c), tab, "paisos");
            if (l.paises.Celda(r, cpDocumentacion).empty() && Valor(u) > 0)
                p.Error(CampoPais("Documentació que presenta", t, pais, c), tab, "paisos");
            if (l.facturasVisible && Valor(u) > 0) {
                bool hay = false;
                // The country must match the invoice's text exactly; the search stops at the first
                // invoice found.
                for (int f = 1; f < l.facturas.NumFilas() && !hay; ++f)
                    hay = l.facturas.Celda(f, cfPais) == pais;
                if (!hay)
                    p.Error("Cal introduir alguna factura pel país " + pais +
                                " dins del detall de " + t + " per al participant " + c,
                            tab, "paisos");
            }
        }
    }
    // Same convention as for invoices: an empty cnDni in row 1 stands for an empty payroll table.
    if (l.nominasVisible && incHab && Valor(l.xml2Incocupacio) > 0 &&
        l.nominas.Celda(1, cnDni).empty())
        p.Error(TablaVacia("Detall nòmines", t, c), tab, "nomines");

    // A table's total counts only while that table is visible, so a total kept by a hidden one
    // sets no mark.
    const bool paises = l.paisesVisible && Valor(l.totalunitatspresent) > 0;
    const bool facturas = l.facturasVisible && Valor(l.t_importpres) > 0;
    const bool nominas = l.nominasVisible && Valor(l.t_costpresentat) > 0;
    // With a single participant this mark stays false; ValidarParticipante reads it only for rows
    // after the first.
    if (p.j.NumParticipantes() > 1 && ((uniHab && unidades > 0) || paises || facturas || nominas ||
                                       (!l.panelCostVisible && coste > 0)))
        p.marcas.presentado = true;
    // Wider than the mark above in one respect: documentation alone is enough. With the cost panel
    // hidden, a cost of 0 and "Informe" as documentation, justificado is set and presentado is
    // not.
    if ((l.unidadesHabilitadas && unidades > 0) || paises || facturas || nominas ||
        (!l.panelCostVisible && costeHab && coste > 0) ||
        (!l.panelCostVisible && !l.documentacio.empty()))
        p.marcas.justificado = true;
}

// Lines straight in the category tabs first, then those of each category's "pagec_" set.
std::vector<const TLineaGasto*> LineasEnOrden(const TJustificacion& j) {
    // The pointers refer to the lines held by j, so the list must be used up before another
    // participant is loaded or the lines change.
    std::vector<const TLineaGasto*> v;
    const auto& lineas = j.Lineas();
    const auto linea = [&](int numero) -> const TLineaGasto* {
        for (const auto& l : lineas)
            if (l.numero == numero)
                return &l;
        // A concept without a line of its own yields null and is left out of the result.
        return nullptr;
    };
    const auto pestanas = j.Pestanas();
    // Pass 0 takes the tabs with no set name, pass 1 the others, each in tab order: tabs A (no
    // set), B (set) and C (no set) come out as A, C, B.
    for (int pasada = 0; pasada < 2; ++pasada)
        for (const auto& p : pestanas)
            if (p.nombreConjunto.empty() == (pasada == 0))
                for (const auto& c : p.conceptos)
                    if (const TLineaGasto* l = linea(c.linea))
                        v.push_back(l);
    return v;
}

// Loads a participant. Validation changes no participant's texts, so nothing needs saving
// between loads (and a failed load must not be saved over another participant).
bool Seleccionar(TJustificacion& j, int fila, TListaErrores& errores) {
    try {
        // The participant already loaded is not loaded again, so its present values are the ones
        // validated.
        if (j.ParticipanteActual() != fila)
            j.CargarParticipante(fila);
        return true;
    } catch (const std::exception& e) {
        // A bare message code (an unreadable number or date) tells the user nothing.
        const std::string detalle = e.what();
        // A text of digits only, such as "13", is held back and the message ends at "no es poden
        // llegir"; "fila 13" would be appended after a colon.
        const bool codigo =
            !detalle.empty() && detalle.find_first_not_of("0123456789") == std::string::npos;
        errores.AnadirError(j.Nombre(),
                            "Les dades de l'empresa participant " +
                                j.Participantes().Celda(fila, cpaCodigo) + " no es poden llegir" +
                                (codigo ? "" : ": " + detalle),
                            fila, "", "grid_participants");
        // The state has to be written here, because the caller returns at once after a failed
        // load.
        j.Participantes().FijarCelda(fila, cpaEstado, EstadoNoValidada);
        return false;
    }
}

} // namespace

// A row out of range or one that cannot be loaded returns both marks false, so ValidarSolicitud
// counts an unloadable participant among those that justified nothing.
TMarcasParticipante ValidarParticipante(TJustificacion& j, const TEstadoVentana& v, int fila,
                                        TListaErrores& errores) {
    if (fila < 1 || fila > j.NumParticipantes() || !Seleccionar(j, fila, errores))
        return {};
    TContextoParticipante p{j,     v, errores, fila, j.Participantes().Celda(fila, cpaCodigo),
                            false, {}};
    TTabla& grid = j.Participantes();

    // Damaged data end the validation here: checks on fields that could not be read would only add
    // misleading entries.
    if (j.DatosDanados()) {
        p.Error("Les dades de l'empresa participant " + p.codigo +
                    " estan malmeses i no es poden llegir",
                "", "grid_participants");
        grid.FijarCelda(fila, cpaEstado, EstadoNoValidada);
        return p.marcas;
    }

    // The first row's state is written already here because the return below, taken when the
    // expenses page is hidden, skips the final write. When the page is visible, the last line of
    // the function replaces this value.
    if (fila == 1) {
        if (j.Marcada("lopd")) {
            grid.FijarCelda(fila, cpaEstado, EstadoValidada);
        } else {
            p.Error(std::string("El camp ") + Q +
                        "He llegit, entenc i accepto la següent Política de Privacitat del "
                        "Sol·licitant" +
                        Q + " per al participant " + p.codigo + " no pot estar buit",
                    "", "lopd");
            grid.FijarCelda(fila, cpaEstado, EstadoNoValidada);
        }
    }
    if (!j.PaginaVisible("detall_despeses"))
        return p.marcas;

    for (const TLineaGasto* l : LineasEnOrden(j))
        ComprobarLinea(p, *l);

    // These declarations are asked only of rows after the first, and only when a line presented
    // something.
    if (fila > 1 && p.marcas.presentado) {
        // Any one of three answers is enough: altresajuts "N", a_sol1 or a_sol2.
        if (j.Campo("altresajuts") != "N" && !j.Marcada("a_sol1") && !j.Marcada("a_sol2"))
            p.Error(std::string("El camp ") + Q +
                        "S'han produït variacions en la informació aportada des del moment de "
                        "la sol·licitud" +
                        Q + " per al participant " + p.codigo,
                    "", "a_sol1");
        if (j.PaginaVisible("declaracions") && !j.Marcada("flopd"))
            p.Error(std::string("El camp ") + Q +
                        "He llegit, entenc i accepto la següent Política de Privacitat del "
                        "Participant" +
                        Q + " per al participant " + p.codigo + " no pot estar buit",
                    "", "flopd");
    }

    // The first row declares its aids with sol2; the others with a_sol2, which counts only while
    // their declarations page is visible.
    const bool ajuts =
        fila == 1 ? j.Marcada("sol2") : j.PaginaVisible("declaracions") && j.Marcada("a_sol2");
    if (ajuts && j.AjutsGuardados(fila) == 0)
        p.Error(std::string("Ha d'introduir almenys un ajut rebut/sol·licitat dins del quadre ") +
                    Q +
                    "Full adjunt de la declaració de les ajudes rebudes/sol·licitades per a les "
                    "mateixes despeses" +
                    Q + " de l'entitat participant " + p.codigo,
                "", "mem2_5_part");

    // Written last, once all the checks have had their chance to set the flag.
    grid.FijarCelda(fila, cpaEstado, p.error ? EstadoNoValidada : EstadoValidada);
    return p.marcas;
}

TResultadoValidacion ValidarSolicitud(TJustificacion& j, const TEstadoVentana& v,
                                      const std::filesystem::path& carpetaSolicitudes,
                                      TListaErrores& errores) {
    TResultadoValidacion r;
    for (const auto& pagina : PaginasJustificacion())
        if (!pagina.scroll.empty() && pagina.scroll != "sc8")
            ComprobarObligatorios(ControlesDe(pagina.scroll), j, v, errores.Idioma(), errores);

    // Asked only when sol6 is marked; both an empty value and "-1" count as no choice. Row 0 means
    // that the entry belongs to no participant.
    const std::string pag = j.Campo("pag");
    if (j.Marcada("sol6") && (pag.empty() || pag == "-1"))
        errores.AnadirError(j.Nombre(), "Ha d'indicar el nombre del pagament parcial.", 0, "",
                            "pag");

    // The participant shown keeps what the user typed, as a click on another row would.
    const int actual = j.ParticipanteActual();
    // (Texts that would come out the same are not rebuilt.)
    if (actual >= 1 && actual <= j.NumParticipantes() && !j.DatosDanados() &&
        !j.ParticipanteSinCambios(actual))
        (void)j.GuardarParticipant(actual, false);
    // Must come after the save above, since loading another row replaces the participant in
    // memory. One row without justification is enough for the notice.
    for (int fila = 1; fila <= j.NumParticipantes(); ++fila) {
        const TMarcasParticipante m = ValidarParticipante(j, v, fila, errores);
        if (!m.justificado)
            r.avisoSinJustificar = true;
    }
    // The loop leaves the last readable row loaded: with three participants and row 2 on screen,
    // row 2 is loaded again here.
    if (actual >= 1 && actual <= j.NumParticipantes()) {
        try {
            j.CargarParticipante(actual);
        } catch (const std::exception&) {
            // Already reported when its row was validated.
        }
    }

    ComprobarAdjunto(j, carpetaSolicitudes, errores);
    return r;
}

void ComprobarAdjunto(const TJustificacion& j, const std::filesystem::path& carpetaSolicitudes,
                      TListaErrores& errores) {
    const std::string ruta = j.Campo("ruta");
    // Having no attachment is not an error.
    if (ruta.empty())
        return;
    // The stored path may come from another system: either separator ends a folder name.
    const auto corte = ruta.find_last_of("/\\");
    // "C:\docs\memoria.pdf" gives "memoria.pdf"; a path that ends in a separator gives an empty
    // name, which counts as not found.
    const std::string nombre = corte == std::string::npos ? ruta : ruta.substr(corte + 1);
    std::error_code ec;
    // Only the file name is looked up, inside the document's own folder, whatever folder the
    // stored path names. With ec, a file system error yields false instead of an exception and is
    // reported as a missing file.
    const bool existe = !nombre.empty() && nombre != "." && nombre != ".." &&
                        std::filesystem::is_regular_file(
                            carpetaSolicitudes / j.Nombre() / std::filesystem::path(nombre), ec);
    if (!existe)
        errores.AnadirError(j.Nombre(),
                            "El arxiu " + ruta + " no es troba al directori de treball.", 0, "",
                            "ruta");
}

// The early return keeps a load from undoing a "VALIDADA" state or marking the document as
// modified. With no participant selected, the document is still marked.
void CambioEnGasto(TJustificacion& j, bool cargando) {
    if (cargando)
        return;
    const int fila = j.ParticipanteActual();
    if (fila >= 1 && fila <= j.NumParticipantes())
        j.Participantes().FijarCelda(fila, cpaEstado, EstadoNoValidada);
    j.MarcarModificada();
}

} // namespace vintara
