/*
 * Builds the payroll dialog on top of TDialogoFila and keeps its computed costs current. The
 * constructor passes the base the field descriptions and the column order, lays the fields out
 * and, when a row is edited, loads it. As fields change, AlCambiar feeds the typed texts to the
 * core's formulas and writes the results back into costh and cost_total. ComprobarDespues adds a
 * check that takes both hour fields together.
 */
#include "expenses/gui/TFNomina.h"

#include <QComboBox>

#include "model/Validadores.h"

namespace vintara {
namespace {

using T = TipoEntrada;

// The names tie this table to kColumnas and Disponer, so a renamed field has to be renamed in all
// three and in AlCambiar; the three orders differ.
std::vector<TCampoEntrada> CamposNomina() {
    return {
        {"nom", "Nom persona:", "Nom de la persona", 45, true},
        {"any", "Any:", "Any", 4, true, T::Anyo},
        {"salaribrut", "Salari brut anual:", "Salari brut anual", 10, true, T::Importe},
        {"contcom", "Contingències comuns:", "Contingències comuns", 10, true, T::Importe},
        {"bonificacions", "Bonificacions:", "Bonificacions", 10, true, T::Importe, nullptr,
         Caracteres::tcMayusculas},
        {"quotap", "% Quota patronal:", "% Quota patronal", 6, true, T::Porcentaje},
        {"costh", "Cost/hora:", "Cost/hora", 6, false, T::Calculado},
        {"cost_total", "Cost total presentat:", "Cost total presentat", 10, false, T::Calculado},
        {"inici", "Data inici contractació:", "Data inici contractació", 10, false, T::Fecha},
        {"fi", "Data fi contractació:", "Data fi contractació", 10, false, T::Fecha},
        {"paltres", "% altres ajuts:", "% altres ajuts", 6, true, T::Porcentaje},
        {"observacions", "Observacions:", "Observacions", 40, false},
        {"horest", "Hores treballades:", "Hores treballades", 7, true, T::Horas,
         "Les hores treballades han ser més grans que zero"},
        {"horesi", "Hores imputades:", "Hores imputades", 7, true, T::Horas,
         "Les hores imputades han ser més grans que zero"},
        {"dni", "DNI persona:", "DNI de la persona", 9, true},
    };
}

// Column order of the payroll list.
constexpr const char* kColumnas[] = {"dni",     "nom",           "any",         "salaribrut",
                                     "contcom", "bonificacions", "quotap",      "horest",
                                     "horesi",  "costh",         "cost_total",  "inici",
                                     "fi",      "paltres",       "observacions"};

} // namespace

TFNomina::TFNomina(TLineaGasto& linea, int fila, std::filesystem::path raiz, QWidget* padre)
    : TDialogoFila(QStringLiteral("Nòmina"), QStringLiteral(" Dades de la nòmina"), CamposNomina(),
                   linea, ListaGasto::Nominas, kColumnas, fila, std::move(raiz), padre) {
    setObjectName(QStringLiteral("FNomina"));
    QComboBox* tipo = CrearDesplegable("tipusdoc", "Tipus document:", nullptr,
                                       {QStringLiteral("DNI/NIE"), QStringLiteral("Altres")});
    Disponer({"tipusdoc", "dni", "nom", "any", "salaribrut", "contcom", "bonificacions", "quotap",
              "horest", "horesi", "costh", "cost_total", "inici", "fi", "paltres", "observacions"});
    DocumentoSegunTipo("dni", tipo, {vNIF});
    BotonAyuda("Ajuda_nomines.rvf", 525, 700);
    if (fila > 0) {
        // The row must be loaded first, because the document type is not a column: it is worked
        // out again from the loaded dni, index 0 when vNIF accepts it and 1 (Altres) otherwise.
        CargarFila();
        std::string dni = Texto("dni"), codigo;
        tipo->setCurrentIndex(vNIF(dni, codigo) ? 0 : 1);
    }
    resize(460, 520);
}

void TFNomina::AlCambiar(const std::string& campo) {
    if (campo == "salaribrut" || campo == "contcom" || campo == "bonificacions" ||
        campo == "quotap" || campo == "horest")
        PonerTexto("costh",
                   CosteHoraNomina(Texto("salaribrut"), Texto("contcom"), Texto("bonificacions"),
                                   Texto("quotap"), Texto("horest")));
    // Runs after costh is renewed, so the total uses the new hourly cost, and for every changed
    // field, so a change in horesi, which costh does not depend on, still reaches it.
    PonerTexto("cost_total", CostePresentadoNomina(Texto("costh"), Texto("horesi")));
}

TDialogoEntrada::TeclaEnter TFNomina::AlPulsarEnter(const std::string& campo) const {
    // Enter in dni does nothing here; in the other fields it moves on.
    return campo == "dni" ? TeclaEnter::Nada : TeclaEnter::Siguiente;
}

std::optional<TRechazo> TFNomina::ComprobarDespues() {
    return ComprobarHorasNomina(Texto("horest"), Texto("horesi"));
}

} // namespace vintara
