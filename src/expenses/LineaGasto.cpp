#include "expenses/LineaGasto.h"

#include <array>
#include <vector>

#include "expenses/ColumnasGasto.h"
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

std::string Recortar(const std::string& t) {
    const auto a = t.find_first_not_of(' ');
    if (a == std::string::npos)
        return {};
    return t.substr(a, t.find_last_not_of(' ') - a + 1);
}

// The leaves of an item as Leer reads each of them (the first element of the name, its text),
// in one pass over the item: an invoice list runs to thousands of items.
template <std::size_t N>
std::vector<std::string> LeerHojas(NodoXml item, const std::string_view (&nombres)[N]) {
    std::vector<std::string> fila(N);
    std::array<bool, N> leida{};
    for (NodoXml n = item != nullptr ? item->children : nullptr; n != nullptr; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        const std::string_view nombre(reinterpret_cast<const char*>(n->name));
        for (std::size_t k = 0; k < N; ++k)
            if (!leida[k] && !nombres[k].empty() && nombres[k] == nombre) {
                leida[k] = true;
                fila[k] = TextoNodo(n);
                break;
            }
    }
    return fila;
}

void AnadirFactura(TTabla& tabla, const TJFactura& f, const std::string& pais) {
    std::vector<std::string> fila = LeerHojas(f.Nodo(), ElementosFactura);
    fila[cfPais] = pais;
    AnadirFila(tabla, fila);
}

void AnadirNomina(TTabla& tabla, const TJNomina& n) {
    AnadirFila(tabla, LeerHojas(n.Nodo(), ElementosNomina));
}

double EscribirFactura(const TTabla& tabla, int r, TJCatconany& c) {
    TJFactura f = c.Factures().Anadir();
    for (int col : OrdenEscrituraFactura)
        f.Escribir(ElementosFactura[col], tabla.Celda(r, col));
    return TextoANumero(tabla.Celda(r, cfPresentado));
}

double EscribirNomina(const TTabla& tabla, int r, TJCatconany& c) {
    TJNomina n = c.Nomines().Anadir();
    for (int col : OrdenEscrituraNomina)
        n.Escribir(ElementosNomina[col], tabla.Celda(r, col));
    return TextoANumero(tabla.Celda(r, cnCosteTotal));
}

} // namespace

TLineaGasto::TLineaGasto()
    : paises(NuevaTablaPaises()), facturas(NuevaTablaFacturas()), nominas(NuevaTablaNominas()) {}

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
    incrementoHabilitado = !inc.empty() && TextoANumero(ReemplazarCaracter(inc, ".", ",")) > 0;
    if (incrementoHabilitado) {
        xmlIncocupacio = ImporteFormulario(inc);
        xmlIncocupjustif = ImporteFormulario(fase.Leer("incocupjustif"));
        if (ctx.modoNuevo)
            xml2Incocupacio = "0,00";
    }

    auto paisos = l.Paisos();
    const std::string ua = l.Leer("unitatsaprov");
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
            if (EnteroXml(p.Leer("unitatsaprov"), "unitatsaprov") <= 0)
                continue;
            const std::string pres = p.Leer("unitatspres");
            AnadirFila(paises, {p.Leer("nompais"), p.Leer("ordre"), p.Leer("unitatsaprov"),
                                pres.empty() ? "0" : pres, p.Leer("documentacio")});
        }
        RecalcularPaises();
    }

    const std::string tipo = Mayusculas(tipusdetall);
    facturasVisible = tipo != Mayusculas("Nòmines") && tipo != "SENSE DETALL";
    nominasVisible = tipo != "FACTURES" && tipo != "SENSE DETALL";

    if (facturasVisible || nominasVisible || paisesVisible || incrementoHabilitado) {
        panelCostVisible = true;
        costHabilitado = false;
        colorCoste = ColorGris;
    } else {
        panelCostVisible = false;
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
    facturas.FijarAncho(cfPais, paisesVisible ? 80 : 1);
}

void TLineaGasto::CargarDesdeDovovaridirin(const TJParticipant& participant, bool modoNuevo) {
    auto fases = participant.Fases();
    if (fases.Cuenta() == 0)
        return;
    TJFase fase = fases.Elemento(0);
    if (incrementoHabilitado) {
        const std::string inc = fase.Leer("incocupacio");
        if (!inc.empty())
            xml2Incocupacio = NumeroAImporte(TextoANumero(inc));
        else if (modoNuevo)
            xml2Incocupacio = "0,00";
    }
    const std::string cat = Mayusculas(xmlCategoria);
    const std::string con = Mayusculas(xmlConcepte);
    bool conFacturas = false, conNominas = false;
    auto lineas = fase.Pressupost();
    for (int i = 0; i < lineas.Cuenta(); ++i) {
        TJCatconany c = lineas.Elemento(i);
        if (Mayusculas(c.Leer("categoria")) != cat || Mayusculas(c.Leer("concepte")) != con)
            continue;
        const bool conPais = c.Tiene("pais");
        if (!conPais && unidadesHabilitadas) {
            const std::string u = c.Leer("unitatspresent");
            xml2Unitatspresent = (u.empty() && modoNuevo) ? "0" : u;
        }
        auto fs = c.Factures();
        for (int k = 0; k < fs.Cuenta(); ++k, conFacturas = true)
            AnadirFactura(facturas, fs.Elemento(k), conPais ? c.Leer("pais") : std::string());
        auto ns = c.Nomines();
        for (int k = 0; k < ns.Cuenta(); ++k, conNominas = true)
            AnadirNomina(nominas, ns.Elemento(k));
        if (!Recortar(c.Leer("costpresentat2")).empty()) {
            xmlCostPresentat = c.Leer("costpresentat2");
            documentacio = c.Leer("documentacio");
        }
    }
    // Every data row came in through AnadirFila, which fitted its height: the titles' row
    // and the sums remain.
    if (conFacturas) {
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

void TLineaGasto::GuardarEnDovovaridirin(TJFase fase) const {
    if (!xml2Incocupacio.empty())
        fase.Escribir("incocupacio", NumeroAImporte(TextoANumero(xml2Incocupacio)));
    if (paisesVisible) {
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
    if (!panelCostVisible) {
        c.Escribir("costpresentat2", xmlCostPresentat);
        c.Escribir("costpresentat", xmlCostPresentat);
        c.Escribir("documentacio", documentacio);
    }
}

void TLineaGasto::GuardarEnFormulario(TFParticipant participant, std::string_view lopd) const {
    participant.Escribir("lopd", lopd);
    TFCatcon l = participant.Fase().Pressupost().Elemento(numero);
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

void TLineaGasto::RecalcularPaises() {
    totalunitatsaprov = SumarColumnaEntero(paises, cpUnidadesAprobadas);
    totalunitatspresent = SumarColumnaEntero(paises, cpUnidadesPresentadas);
    AjustarAlturaFilas(paises);
}

void TLineaGasto::Sumar(const TTabla& lista, int primeraColumna,
                        const std::vector<std::string*>& totales, TSumas& sumas,
                        std::uint64_t versionAntes) {
    const int columnas = static_cast<int>(totales.size());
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
    sumas.version = lista.Version();
}

void TLineaGasto::RecalcularFacturas() {
    RecalcularFacturasTrasAnadir(0);
}

void TLineaGasto::RecalcularFacturasTrasAnadir(std::uint64_t versionAntes) {
    const bool completo = versionAntes == 0 || sumasFacturas_.version != versionAntes;
    Sumar(facturas, cfBase,
          {&t_importbase, &t_importimp, &t_importiva, &t_importdezere, &t_importpres},
          sumasFacturas_, versionAntes);
    // An appended row was fitted by AnadirFila; the rows above kept their heights.
    if (completo)
        AjustarAlturaFilas(facturas);
}

void TLineaGasto::RecalcularNominas() {
    RecalcularNominasTrasAnadir(0);
}

void TLineaGasto::RecalcularNominasTrasAnadir(std::uint64_t versionAntes) {
    const bool completo = versionAntes == 0 || sumasNominas_.version != versionAntes;
    Sumar(nominas, cnSalario,
          {&t_salari, &t_contingencies, &t_bonificacions, &t_quotap, &t_horestreball, &t_horesimput,
           &t_costhora, &t_costpresentat},
          sumasNominas_, versionAntes);
    if (completo)
        AjustarAlturaFilas(nominas);
}

} // namespace vintara
