#include "expenses/gui/TFNomina.h"

#include <QComboBox>

#include "expenses/ColumnasGasto.h"
#include "expenses/EdicionListas.h"
#include "form/gui/ComandoSeguro.h"
#include "form/gui/ControlesCampo.h"
#include "model/Mensajes.h"
#include "model/Validadores.h"

namespace vintara {
namespace {

using T = TipoEntrada;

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
constexpr const char* kColumnas[15] = {"dni",     "nom",           "any",         "salaribrut",
                                       "contcom", "bonificacions", "quotap",      "horest",
                                       "horesi",  "costh",         "cost_total",  "inici",
                                       "fi",      "paltres",       "observacions"};

} // namespace

TFNomina::TFNomina(TLineaGasto& linea, int fila, std::filesystem::path raiz, QWidget* padre)
    : TDialogoEntrada(QStringLiteral("Nòmina"), QStringLiteral(" Dades de la nòmina"),
                      CamposNomina(), fila, std::move(raiz), padre),
      linea_(linea) {
    setObjectName(QStringLiteral("FNomina"));
    QComboBox* tipo = CrearDesplegable("tipusdoc", "Tipus document:", nullptr,
                                       {QStringLiteral("DNI/NIE"), QStringLiteral("Altres")});
    Disponer({"tipusdoc", "dni", "nom", "any", "salaribrut", "contcom", "bonificacions", "quotap",
              "horest", "horesi", "costh", "cost_total", "inici", "fi", "paltres", "observacions"});
    connect(tipo, &QComboBox::activated, this,
            [this] { ComandoSeguro(this, raiz_, [&] { ComprobarDocumento(); }); });
    BotonAyuda("Ajuda_nomines.rvf", 525, 700);
    if (fila > 0) {
        for (int c = 0; c < 15; ++c)
            PonerTexto(kColumnas[c], linea_.nominas.Celda(fila, c));
        std::string dni = Texto("dni"), codigo;
        tipo->setCurrentIndex(vNIF(dni, codigo) ? 0 : 1);
    }
    resize(460, 520);
}

void TFNomina::ComprobarDocumento() {
    std::string dni = Texto("dni"), codigo;
    if (dni.empty() || Desplegable("tipusdoc")->currentIndex() != 0)
        return;
    if (vNIF(dni, codigo)) {
        PonerTexto("dni", dni);
        return;
    }
    PonerTexto("dni", "");
    Rechazar(ObtenerMensaje(codigo, "cat", raiz_), "dni");
}

void TFNomina::AlSalir(const std::string& campo) {
    if (campo == "dni")
        ComprobarDocumento();
}

void TFNomina::AlCambiar(const std::string& campo) {
    if (campo == "salaribrut" || campo == "contcom" || campo == "bonificacions" ||
        campo == "quotap" || campo == "horest")
        PonerTexto("costh",
                   CosteHoraNomina(Texto("salaribrut"), Texto("contcom"), Texto("bonificacions"),
                                   Texto("quotap"), Texto("horest")));
    PonerTexto("cost_total", CostePresentadoNomina(Texto("costh"), Texto("horesi")));
}

TDialogoEntrada::TeclaEnter TFNomina::AlPulsarEnter(const std::string& campo) const {
    return campo == "dni" ? TeclaEnter::Nada : TeclaEnter::Siguiente;
}

std::optional<TRechazo> TFNomina::ComprobarDespues() {
    return ComprobarHorasNomina(Texto("horest"), Texto("horesi"));
}

std::vector<std::string> TFNomina::Valores() const {
    std::vector<std::string> v;
    for (const char* c : kColumnas)
        v.push_back(Texto(c));
    return v;
}

bool TFNomina::Escribir(const std::vector<std::string>& valores) {
    return fila_ == 0 ? AnadirALista(linea_, ListaGasto::Nominas, valores)
                      : ModificarEnLista(linea_, ListaGasto::Nominas, fila_, valores);
}

} // namespace vintara
