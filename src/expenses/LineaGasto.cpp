/*
 * Loads one budget line from the project form and the justification data, derives which inputs and
 * lists apply, keeps the totals and writes the line back into both texts. CargarLineasParticipante
 * drives loading: it matches justification items to lines, then fills each line from the form
 * first, because the second step depends on the flags the first one sets. Amounts are held as
 * decimal-comma text and parsed whenever they are summed. After a list changes, its Recalcular
 * method must run, since TotalPresentado reads the total texts and not the rows.
 */
#include "expenses/LineaGasto.h"

#include <algorithm>
#include <vector>

#include "model/EnteroXml.h"
#include "storage/Utilidades/Numeros.h"
#include "storage/Utilidades/Textos.h"
#include "storage/Utilidades/Utf8.h"

namespace vintara {
namespace {

// Decimals of the project form use "." as the decimal point.
std::string ImporteFormulario(const std::string& decimal) {
    return NumeroAImporte(TextoANumero(ReemplazarCaracter(decimal, ".", ",")));
}

// Strips spaces only, not tabs or line breaks; a text of nothing but spaces gives an empty one. "
// 12 " starts at 2 and ends at 3, so two characters are kept.
std::string Recortar(const std::string& t) {
    const auto a = t.find_first_not_of(' ');
    if (a == std::string::npos)
        return {};
    return t.substr(a, t.find_last_not_of(' ') - a + 1);
}

// Rows appended as AnadirFila appends them one at a time (so a row with every cell empty,
// written into the only, empty data row, is overwritten by the next), moved in at once and
// fitted each on its own: a list of thousands of invoices is loaded in one go.
void AnadirFilas(TTabla& tabla, std::vector<FilaLeida> filas) {
    if (filas.empty())
        return;
    const bool sinDatos = tabla.SinDatos();
    auto desde = filas.begin();
    if (sinDatos) {
        const auto vacia = [](const FilaLeida& f) {
            return std::all_of(f.begin(), f.end(), [](const std::string& c) { return c.empty(); });
        };
        // In a table without data, each leading empty row would be overwritten by the one after
        // it, so they are skipped. Once a row with content is in, later empty rows are kept.
        desde = std::find_if_not(filas.begin(), filas.end(), vacia);
        // With nothing but empty rows the table keeps its one empty data row, which only needs its
        // height.
        if (desde == filas.end()) {
            tabla.FijarAltura(1, CalcularAlturaFila(tabla, 1));
            return;
        }
    }
    // Row 0 holds the titles. A table without data has its empty row 1 replaced; otherwise the
    // rows go in after the last one and none is removed.
    const int primera = sinDatos ? 1 : tabla.NumFilas();
    // Counted before the erase, which invalidates desde. Three rows with the first one empty,
    // loaded into a table without data, give n = 2: row 1 is replaced by two rows with two
    // provisional heights.
    const auto n = static_cast<std::size_t>(filas.end() - desde);
    filas.erase(filas.begin(), desde);
    tabla.ReemplazarFilas(primera, sinDatos ? 1 : 0, std::move(filas),
                          std::vector<int>(n, AlturaLinea));
    // Heights are fitted after the insertion because the calculation reads the cells from the
    // table.
    for (int f = primera; f < tabla.NumFilas(); ++f)
        tabla.FijarAltura(f, CalcularAlturaFila(tabla, f));
}

// Adds one invoice item to c, its leaves in the order of OrdenEscrituraFactura, which is separate
// from the order of the columns on screen. Returns the presented amount so that the caller can add
// up the item's cost while writing.
double EscribirFactura(const TTabla& tabla, int r, TJCatconany& c) {
    TJFactura f = c.Factures().Anadir();
    for (int col : OrdenEscrituraFactura)
        f.Escribir(ElementosFactura[col], tabla.Celda(r, col));
    return TextoANumero(tabla.Celda(r, cfPresentado));
}

// The payroll counterpart of EscribirFactura; the amount returned is the total cost column.
double EscribirNomina(const TTabla& tabla, int r, TJCatconany& c) {
    TJNomina n = c.Nomines().Anadir();
    for (int col : OrdenEscrituraNomina)
        n.Escribir(ElementosNomina[col], tabla.Celda(r, col));
    return TextoANumero(tabla.Celda(r, cnCosteTotal));
}

} // namespace

TLineaGasto::TLineaGasto()
    : paises(NuevaTablaPaises()), facturas(NuevaTablaFacturas()), nominas(NuevaTablaNominas()) {}

// Has to run before CargarDesdeDovovaridirin, which consults incrementoHabilitado and
// unidadesHabilitadas. It expects a newly built line, as fields of inputs that do not apply are
// left at their initial values.
void TLineaGasto::CargarDesdeFormulario(TFParticipant participant, int linea,
                                        const TContextoLinea& ctx) {
    TFFase fase = participant.FaseExistente();
    TFCatcon l = fase.Pressupost().Elemento(linea);
    numero = linea;
    xmlCodiPart = participant.Leer("codipart");
    xmlNom = participant.Leer("nom");
    xmlNomfase = fase.Leer("nomfase");
    xmlCategoria = l.Leer("categoria");
    xmlConcepte = l.Leer("concepte");
    xmlIniciinv = fase.Leer("iniciinv");
    xmlFiinv = fase.Leer("fiinv");
    xmlCostsunven = ImporteFormulario(l.Leer("costsubven"));
    xmlCostgestionat = ImporteFormulario(l.Leer("costgestionat"));
    tipusdetall = l.Leer("tipusdetall");

    const std::string inc = fase.Leer("incocupacio");
    // The empty test comes first so that a missing value is never parsed. A zero increment counts
    // as none, and both increment texts then stay empty.
    incrementoHabilitado = !inc.empty() && TextoANumero(ReemplazarCaracter(inc, ".", ",")) > 0;
    if (incrementoHabilitado) {
        xmlIncocupacio = ImporteFormulario(inc);
        xmlIncocupjustif = ImporteFormulario(fase.Leer("incocupjustif"));
        if (ctx.modoNuevo)
            xml2Incocupacio = "0,00";
    }

    auto paisos = l.Paisos();
    const std::string ua = l.Leer("unitatsaprov");
    // Units are entered on the line only when it has no countries; otherwise each country carries
    // its own. An approved "5" enables the input on a line without countries and leaves it
    // disabled on a line with two.
    unidadesHabilitadas = !ua.empty() && EnteroXml(ua, "unitatsaprov") > 0 && paisos.Cuenta() == 0;
    if (unidadesHabilitadas) {
        xmlUnitatsaprov = ua;
        if (ctx.modoNuevo)
            xml2Unitatspresent = "0";
    }

    paisesVisible = paisos.Cuenta() > 0;
    if (paisesVisible) {
        for (int i = 0; i < paisos.Cuenta(); ++i) {
            TFPais p = paisos.Elemento(i);
            // Countries without approved units get no row, so a row's number in the table can
            // differ from the country's position in the form.
            if (EnteroXml(p.Leer("unitatsaprov"), "unitatsaprov") <= 0)
                continue;
            const std::string pres = p.Leer("unitatspres");
            AnadirFila(paises, {p.Leer("nompais"), p.Leer("ordre"), p.Leer("unitatsaprov"),
                                pres.empty() ? "0" : pres, p.Leer("documentacio")});
        }
        RecalcularPaises();
    }

    // Compared in capitals, with "Nòmines" put through the same function so that its accented
    // letter is converted alike. "Factures" shows invoices only, "Nòmines" payroll only, "Sense
    // detall" neither, and anything else, an empty text included, shows both.
    const std::string tipo = Mayusculas(tipusdetall);
    facturasVisible = tipo != Mayusculas("Nòmines") && tipo != "SENSE DETALL";
    nominasVisible = tipo != "FACTURES" && tipo != "SENSE DETALL";

    // Where lists, countries or an increment apply, the cost is not typed by hand, so its field is
    // covered and disabled.
    if (facturasVisible || nominasVisible || paisesVisible || incrementoHabilitado) {
        panelCostVisible = true;
        costHabilitado = false;
        colorCoste = ColorGris;
    } else {
        panelCostVisible = false;
        // With no detail at all, the cost is typed only if something was approved; otherwise the
        // field shows the approved text itself and stays disabled.
        if (TextoANumero(xmlCostsunven) > 0) {
            costHabilitado = true;
            colorCoste = ColorEditable;
            if (ctx.modoNuevo)
                xmlCostPresentat = "0,00";
        } else {
            costHabilitado = false;
            colorCoste = ColorBlanco;
            xmlCostPresentat = xmlCostsunven;
        }
        panelCost2Visible = unidadesHabilitadas;
    }

    // InicializaFrame
    logoFeder = ctx.feder;
    imagenPie = ctx.telematico ? "PNG/peu_telem.png" : "PNG/peu.png";
    // Without countries the column is narrowed to 1 instead of removed, so the column indices
    // remain valid.
    facturas.FijarAncho(cfPais, paisesVisible ? 80 : 1);
}

// Without a phase in the data, the values set from the form stand. Several items can belong to one
// line, one per country for example, and their rows are gathered into single lists.
void TLineaGasto::CargarDesdeDovovaridirin(TDatosJustificacion& datos,
                                           const std::vector<std::size_t>& propios,
                                           const std::vector<bool>& mover, bool modoNuevo) {
    if (!datos.tieneFase)
        return;
    if (incrementoHabilitado) {
        const std::string& inc = datos.incocupacio;
        // This text already uses the decimal comma, so it is parsed without the replacement the
        // form's values need.
        if (!inc.empty())
            xml2Incocupacio = NumeroAImporte(TextoANumero(inc));
        else if (modoNuevo)
            xml2Incocupacio = "0,00";
    }
    bool conFacturas = false, conNominas = false;
    std::vector<FilaLeida> filasFacturas, filasNominas;
    for (std::size_t k : propios) {
        TDatosCatconany& c = datos.pressupost[k];
        // Units of an item with a country belong to that country, so they do not touch the line's
        // own field.
        if (!c.tienePais && unidadesHabilitadas) {
            const std::string& u = c.unitatspresent;
            xml2Unitatspresent = (u.empty() && modoNuevo) ? "0" : u;
        }
        const std::string pais = c.tienePais ? c.pais : std::string();
        for (FilaLeida& f : c.facturas) {
            // A moved row leaves datos without its content, which is why only the last line to use
            // an item may take it; earlier lines copy.
            filasFacturas.push_back(mover[k] ? std::move(f) : f);
            // The country is stored once per item in the data but once per row in the list;
            // GuardarEnDovovaridirin later uses this column to split the invoices by country
            // again.
            filasFacturas.back()[cfPais] = pais;
            conFacturas = true;
        }
        for (FilaLeida& f : c.nominas) {
            filasNominas.push_back(mover[k] ? std::move(f) : f);
            conNominas = true;
        }
        // costpresentat2 is written for lines whose cost is typed by hand. When it is blank, the
        // cost chosen from the form and the documentation are left alone.
        if (!Recortar(c.costpresentat2).empty()) {
            xmlCostPresentat = c.costpresentat2;
            documentacio = c.documentacio;
        }
    }
    AnadirFilas(facturas, std::move(filasFacturas));
    AnadirFilas(nominas, std::move(filasNominas));
    // The titles' row and the sums remain.
    if (conFacturas) {
        // AnadirFilas fits data rows only, so the titles are fitted here. The 0 passed to Sumar
        // asks for a full sum.
        facturas.FijarAltura(0, CalcularAlturaFila(facturas, 0));
        Sumar(facturas, cfBase,
              {&t_importbase, &t_importimp, &t_importiva, &t_importdezere, &t_importpres},
              sumasFacturas_, 0);
    }
    if (conNominas) {
        nominas.FijarAltura(0, CalcularAlturaFila(nominas, 0));
        Sumar(nominas, cnSalario,
              {&t_salari, &t_contingencies, &t_bonificacions, &t_quotap, &t_horestreball,
               &t_horesimput, &t_costhora, &t_costpresentat},
              sumasNominas_, 0);
    }
}

void CargarLineasParticipante(std::vector<TLineaGasto>& lineas, TFParticipant participant,
                              TDatosJustificacion& datos, const TContextoLinea& ctx) {
    auto pressupost = participant.FaseExistente().Pressupost();
    const int n = pressupost.Cuenta();
    // The items of each line (its category and concept, letter case aside), found before
    // any line is read: the last line to take an item takes its rows without a copy.
    std::vector<std::pair<std::string, std::string>> claves;
    claves.reserve(datos.pressupost.size());
    // Keys are put in capitals once per item, not once for each comparison with a line.
    for (const auto& c : datos.pressupost)
        claves.emplace_back(Mayusculas(c.categoria), Mayusculas(c.concepte));
    std::vector<std::vector<std::size_t>> propios(static_cast<std::size_t>(n));
    // ultima[k] is the last line that matches item k, or -1 when no line does.
    std::vector<int> ultima(claves.size(), -1);
    for (int i = 0; i < n; ++i) {
        const TFCatcon l = pressupost.Elemento(i);
        const std::string cat = Mayusculas(l.Leer("categoria"));
        const std::string con = Mayusculas(l.Leer("concepte"));
        for (std::size_t k = 0; k < claves.size(); ++k)
            if (claves[k].first == cat && claves[k].second == con) {
                propios[static_cast<std::size_t>(i)].push_back(k);
                ultima[k] = i;
            }
    }
    std::vector<bool> mover(claves.size());
    for (int i = 0; i < n; ++i) {
        for (std::size_t k : propios[static_cast<std::size_t>(i)])
            mover[k] = ultima[k] == i;
        TLineaGasto l;
        l.CargarDesdeFormulario(participant, i, ctx);
        l.CargarDesdeDovovaridirin(datos, propios[static_cast<std::size_t>(i)], mover,
                                   ctx.modoNuevo);
        // Appended only after both loads succeed, so a line that throws halfway does not end up in
        // the list.
        lineas.push_back(std::move(l));
    }
}

// Adds to the phase without looking for earlier items of this line, so saving into the same phase
// twice would duplicate them. A line with countries gives one item per country, any other line a
// single item.
void TLineaGasto::GuardarEnDovovaridirin(TJFase fase) const {
    if (!xml2Incocupacio.empty())
        fase.Escribir("incocupacio", NumeroAImporte(TextoANumero(xml2Incocupacio)));
    if (paisesVisible) {
        // An empty first row means that no country was listed, and the line then adds no item.
        if (paises.Celda(1, cpNombre).empty())
            return;
        const bool conFacturas = facturasVisible && !facturas.Celda(1, cfPais).empty();
        for (int r = 1; r < paises.NumFilas(); ++r) {
            const std::string& pais = paises.Celda(r, cpNombre);
            TJCatconany c = fase.Pressupost().Anadir();
            c.Escribir("categoria", xmlCategoria);
            c.Escribir("concepte", xmlConcepte);
            c.Escribir("pais", pais);
            c.Escribir("unitatspresent", paises.Celda(r, cpUnidadesPresentadas));
            // The cost is known only once the invoices are written, so it starts empty and is set
            // again below. Invoices of 100 and 50 for this country make suma 150.
            c.Escribir("costpresentat", "");
            double suma = 0;
            if (conFacturas)
                for (int f = 1; f < facturas.NumFilas(); ++f)
                    if (facturas.Celda(f, cfPais) == pais)
                        suma += EscribirFactura(facturas, f, c);
            c.Escribir("costpresentat", NumeroAImporte(suma));
        }
        return;
    }
    TJCatconany c = fase.Pressupost().Anadir();
    c.Escribir("categoria", xmlCategoria);
    c.Escribir("concepte", xmlConcepte);
    if (!xml2Unitatspresent.empty())
        c.Escribir("unitatspresent", xml2Unitatspresent);
    c.Escribir("costpresentat", "");
    double suma = 0;
    if (TieneFacturas())
        for (int f = 1; f < facturas.NumFilas(); ++f)
            suma += EscribirFactura(facturas, f, c);
    // Both lists only on a line of unknown detail type: neither is dropped.
    if (TieneNominas())
        for (int f = 1; f < nominas.NumFilas(); ++f)
            suma += EscribirNomina(nominas, f, c);
    c.Escribir("costpresentat", NumeroAImporte(suma));
    // An uncovered cost means neither list is shown, so suma is 0 here and the typed text takes
    // its place. It also goes into costpresentat2, from which loading restores it.
    if (!panelCostVisible) {
        c.Escribir("costpresentat2", xmlCostPresentat);
        c.Escribir("costpresentat", xmlCostPresentat);
        c.Escribir("documentacio", documentacio);
    }
}

void TLineaGasto::GuardarEnFormulario(TFParticipant participant, std::string_view lopd) const {
    participant.Escribir("lopd", lopd);
    TFCatcon l = participant.Fase().Pressupost().Elemento(numero);
    // If the form no longer has a line at this position, lopd is still written but nothing else
    // is.
    if (!l.Existe())
        return;
    l.Escribir("totalunitatsaprov", totalunitatsaprov);
    l.Escribir("totalunitatspre", totalunitatspresent);
    l.Unico("paisos");
    auto paisos = l.Paisos();
    for (int i = 0; i < paisos.Cuenta(); ++i) {
        TFPais p = paisos.Elemento(i);
        std::string pres = paises.Celda(i + 1, cpUnidadesPresentadas);
        std::string doc = paises.Celda(i + 1, cpDocumentacion);
        const std::string nom = p.Leer("nompais"), ordre = p.Leer("ordre");
        for (int r = 1; r < paises.NumFilas(); ++r)
            if (paises.Celda(r, cpNombre) == nom && paises.Celda(r, cpOrden) == ordre) {
                pres = paises.Celda(r, cpUnidadesPresentadas);
                doc = paises.Celda(r, cpDocumentacion);
            }
        p.Escribir("unitatspres", pres);
        p.Escribir("documentacio", doc);
    }
}

// Visible lists take precedence over the typed cost: with both shown, 100 of invoices and 40 of
// payroll give 140. A line whose cost is covered and that shows no list, such as one with only
// countries, gives 0.
double TLineaGasto::TotalPresentado() const {
    // The cost field is read while it is being typed ("," alone): until its check on
    // leaving accepts it, it adds nothing.
    auto valor = [](const std::string& t) {
        try {
            return TextoANumero(t);
        } catch (const std::exception&) {
            return 0.0;
        }
    };
    if (facturasVisible)
        return valor(t_importpres) + (nominasVisible ? valor(t_costpresentat) : 0);
    if (nominasVisible)
        return valor(t_costpresentat);
    if (!panelCostVisible)
        return valor(xmlCostPresentat);
    return 0;
}

// The totals are sums over the rows present, so this runs after the rows are added or edited.
void TLineaGasto::RecalcularPaises() {
    totalunitatsaprov = SumarColumnaEntero(paises, cpUnidadesAprobadas);
    totalunitatspresent = SumarColumnaEntero(paises, cpUnidadesPresentadas);
    AjustarAlturaFilas(paises);
}

// Writes one total per column, from primeraColumna onwards, in the order of the pointers in
// totales; that order must follow the columns of the list.
void TLineaGasto::Sumar(const TTabla& lista, int primeraColumna,
                        const std::vector<std::string*>& totales, TSumas& sumas,
                        std::uint64_t versionAntes) {
    const int columnas = static_cast<int>(totales.size());
    // The shortcut needs stored sums that belong to the list as it was just before the new row. If
    // they are for version 7 and versionAntes is 7, a sum of 300 and a new cell of 50 give 350;
    // with any other version every row is added again. A versionAntes of 0 always means a full
    // sum.
    const bool soloUltima = versionAntes != 0 && sumas.version == versionAntes &&
                            static_cast<int>(sumas.valores.size()) == columnas;
    // Until the totals are written in full they belong to no version of the list.
    sumas.version = 0;
    sumas.valores.resize(static_cast<std::size_t>(columnas));
    const int ultima = lista.NumFilas() - 1;
    for (int i = 0; i < columnas; ++i) {
        double& suma = sumas.valores[static_cast<std::size_t>(i)];
        // Added in row order, as the full sum does: the running total is that very number.
        if (!soloUltima)
            suma = SumaColumnaImporte(lista, primeraColumna + i);
        else if (!lista.Celda(ultima, primeraColumna + i).empty())
            suma += ImporteCelda(lista, ultima, primeraColumna + i);
        *totales[static_cast<std::size_t>(i)] = NumeroAImporte(suma);
    }
    // Marks the sums as current, so the next appended row can start from them. If reading a cell
    // throws earlier, the version stays 0 and the next call sums in full.
    sumas.version = lista.Version();
}

void TLineaGasto::RecalcularFacturas() {
    RecalcularFacturasTrasAnadir(0);
}

void TLineaGasto::RecalcularFacturasTrasAnadir(std::uint64_t versionAntes) {
    // Decided before Sumar, which replaces the stored version this test compares.
    const bool completo = versionAntes == 0 || sumasFacturas_.version != versionAntes;
    Sumar(facturas, cfBase,
          {&t_importbase, &t_importimp, &t_importiva, &t_importdezere, &t_importpres},
          sumasFacturas_, versionAntes);
    // An appended row was fitted by AnadirFila; the rows above kept their heights.
    if (completo)
        AjustarAlturaFilas(facturas);
}

void TLineaGasto::RecalcularNominas() {
    // As with invoices, 0 matches no version and so forces a full sum and a new fit of every row.
    RecalcularNominasTrasAnadir(0);
}

void TLineaGasto::RecalcularNominasTrasAnadir(std::uint64_t versionAntes) {
    // Has to precede Sumar for the same reason as in the invoice method.
    const bool completo = versionAntes == 0 || sumasNominas_.version != versionAntes;
    Sumar(nominas, cnSalario,
          {&t_salari, &t_contingencies, &t_bonificacions, &t_quotap, &t_horestreball, &t_horesimput,
           &t_costhora, &t_costpresentat},
          sumasNominas_, versionAntes);
    if (completo)
        AjustarAlturaFilas(nominas);
}

} // namespace vintara
