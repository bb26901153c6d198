#pragma once
// One budget line of the participant shown (the expense frame): what was approved, which
// inputs apply, and what the company presents. Every display state of the frame (which
// panels are shown, which inputs are enabled or covered, the totals) is computed here, so
// the GUI only shows it; saving writes the line into both per-participant texts.
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "expenses/ColumnasGasto.h"
#include "model/DatosJustificacion.h"
#include "model/XmlFormulario.h"
#include "model/XmlJustificacion.h"
#include "storage/Utilidades/Rejilla.h"

namespace vintara {

struct TContextoLinea {
    bool modoNuevo = false;  // new justification: empty presented values start at zero
    bool feder = false;      // project co-financed by FEDER
    bool telematico = false; // electronic submission (footer image)
};

inline constexpr int ColorEditable = 13497598;
inline constexpr int ColorGris = 15921906;
inline constexpr int ColorBlanco = 16777215;

class TLineaGasto {
public:
    // Frame number: position of the line in the participant's pressupost.
    int numero = 0;

    // Header (read-only, from the project form).
    std::string xmlCodiPart, xmlNom, xmlNomfase, xmlCategoria, xmlConcepte, xmlIniciinv, xmlFiinv,
        xmlCostsunven, xmlCostgestionat, xmlIncocupacio, xmlIncocupjustif, xmlUnitatsaprov;
    std::string tipusdetall;

    // Inputs.
    std::string xml2Incocupacio, xml2Unitatspresent, xmlCostPresentat = "", documentacio;

    // Display state.
    bool incrementoHabilitado = false; // else covered by Panel_incocupacio
    bool unidadesHabilitadas = false;  // else covered by Panel_unitats
    bool paisesVisible = false;        // panel_paisos
    bool facturasVisible = true;       // Panel_factures
    bool nominasVisible = true;        // Panel_nomines
    bool panelCostVisible = true;      // panel_cost covers cost and documentation
    bool costHabilitado = false;       // xmlCostPresentat editable
    bool panelCost2Visible = false;    // panel_cost2 covers the cost field only
    int colorCoste = ColorGris;        // background of xmlCostPresentat
    bool logoFeder = false;            // logo_federdes
    std::string imagenPie;             // footer image, relative to the workspace

    TTabla paises, facturas, nominas;

    // Totals (texts as shown, "0,00" at first).
    std::string totalunitatsaprov = "0,00", totalunitatspresent = "0,00";
    std::string t_importbase = "0,00", t_importimp = "0,00", t_importiva = "0,00",
                t_importdezere = "0,00", t_importpres = "0,00";
    std::string t_salari = "0,00", t_contingencies = "0,00", t_bonificacions = "0,00",
                t_quotap = "0,00", t_horestreball = "0,00", t_horesimput = "0,00",
                t_costhora = "0,00", t_costpresentat = "0,00";

    TLineaGasto();

    // Fills the header and the countries and chooses the inputs. Throws ErrorVintara when
    // an approved value cannot be read (a non-integer unitatsaprov, an unreadable amount).
    void CargarDesdeFormulario(TFParticipant participant, int linea, const TContextoLinea& ctx);
    // Appends this line's catconany items to the phase being built.
    void GuardarEnDovovaridirin(TJFase fase) const;
    // Writes totals and countries back into line `numero` of the project form, and lopd.
    void GuardarEnFormulario(TFParticipant participant, std::string_view lopd) const;
    // This line's share of the participant's presented cost.
    double TotalPresentado() const;

    // Totals after a change of a list.
    void RecalcularPaises();
    void RecalcularFacturas();
    void RecalcularNominas();
    // Totals after one row was appended to the list (or its only, empty data row filled),
    // versionAntes being the list's Version() just before: when the totals were those of
    // the list then, only the new row is added to them, so that entering the 200th invoice
    // costs what the first did. Else the whole list is summed again.
    void RecalcularFacturasTrasAnadir(std::uint64_t versionAntes);
    void RecalcularNominasTrasAnadir(std::uint64_t versionAntes);

    // Everything saving the line reads, its lists by their Version(): equal between two
    // moments means the line would be saved the same. A field added to the line belongs here.
    auto Huella() const {
        return std::make_tuple(
            numero, xmlCodiPart, xmlNom, xmlNomfase, xmlCategoria, xmlConcepte, xmlIniciinv,
            xmlFiinv, xmlCostsunven, xmlCostgestionat, xmlIncocupacio, xmlIncocupjustif,
            xmlUnitatsaprov, tipusdetall, xml2Incocupacio, xml2Unitatspresent, xmlCostPresentat,
            documentacio, incrementoHabilitado, unidadesHabilitadas, paisesVisible, facturasVisible,
            nominasVisible, panelCostVisible, costHabilitado, panelCost2Visible, colorCoste,
            logoFeder, imagenPie, paises.Version(), facturas.Version(), nominas.Version(),
            totalunitatsaprov, totalunitatspresent, t_importbase, t_importimp, t_importiva,
            t_importdezere, t_importpres, t_salari, t_contingencies, t_bonificacions, t_quotap,
            t_horestreball, t_horesimput, t_costhora, t_costpresentat);
    }

    // A line whose detail type is none of the three known ones shows both lists; when
    // both hold rows, both are kept and both count towards the presented cost.
    bool AmbasListas() const { return facturasVisible && nominasVisible; }
    bool TieneFacturas() const { return facturasVisible && !facturas.Celda(1, 1).empty(); }
    bool TieneNominas() const {
        return nominasVisible && (!nominas.Celda(1, 0).empty() || !nominas.Celda(1, 1).empty());
    }

    std::string NombreFrame() const { return "FrameDespesa" + std::to_string(numero); }
    std::string NombrePestana() const { return NombrePestana(numero); }
    // The tab of line `numero` of any participant, loaded or not.
    static std::string NombrePestana(int numero) {
        return "FrameDespesa" + std::to_string(numero) + "_tab";
    }

private:
    friend void CargarLineasParticipante(std::vector<TLineaGasto>&, TFParticipant,
                                         TDatosJustificacion&, const TContextoLinea&);
    // Fills the presented values and lists from the participant's justification data: the
    // catconany items `propios` (those of this line's category and concept, in order); the
    // invoice and payroll rows of those marked in `mover` are moved out, the others copied.
    void CargarDesdeDovovaridirin(TDatosJustificacion& datos,
                                  const std::vector<std::size_t>& propios,
                                  const std::vector<bool>& mover, bool modoNuevo);
    // Column sums behind a list's totals, and the list's Version() they belong to.
    struct TSumas {
        std::uint64_t version = 0;
        std::vector<double> valores;
    };
    void Sumar(const TTabla& lista, int primeraColumna, const std::vector<std::string*>& totales,
               TSumas& sumas, std::uint64_t versionAntes);
    TSumas sumasFacturas_, sumasNominas_;
};

// The leaves of the invoice and payroll items, one per column of their lists.
inline constexpr THojasItems HojasGasto{ElementosFactura, ElementosNomina};

// The participant's budget lines, appended to `lineas` one by one (each read from the project
// form, then from the justification data, whose invoice and payroll rows are moved into it).
// What a line throws stops the loading there, the lines before it kept.
void CargarLineasParticipante(std::vector<TLineaGasto>& lineas, TFParticipant participant,
                              TDatosJustificacion& datos, const TContextoLinea& ctx);

using THuellaLinea = decltype(std::declval<const TLineaGasto&>().Huella());

} // namespace vintara
