#include "expenses/gui/TFFactura.h"

#include <QComboBox>
#include <QGridLayout>
#include <QPushButton>

#include "expenses/EdicionListas.h"
#include "expenses/LineaGasto.h"
#include "expenses/gui/TFSelectorLista.h"
#include "form/ComprobarObligatorios.h"
#include "form/gui/ComandoSeguro.h"
#include "form/gui/ControlesCampo.h"
#include "model/Validadores.h"
#include "shell/gui/Avisos.h"

namespace vintara {
namespace {

using T = TipoEntrada;

std::vector<TCampoEntrada> CamposFactura() {
    // The Calculado fields are filled by code: pais by the picker, importpres by AlCambiar and
    // forat by AlSalir. The order here is neither the one on screen nor the one in which missing
    // fields are reported.
    return {
        {"pais", "País:", "País", 50, false, T::Calculado},
        {"numfac", "Núm factura:", "Núm factura", 15, true},
        {"proveidor", "Proveïdor:", "Proveïdor", 35, true},
        {"datafactura", "Data factura:", "Data factura", 10, true, T::Fecha},
        {"detallfac", "Detall factura:", "Detall factura", 50, true},
        {"importbase", "Import base:", "Import base factura", 13, true, T::ImporteSigno},
        {"importimp", "Import imputat:", "Import imputat factura", 13, true, T::ImporteSigno},
        {"importiva", "Import IVA:", "Import IVA", 13, true, T::ImporteSigno},
        {"importdezere", "Import imputat IVA:", "Import imputat IVA", 13, true, T::ImporteSigno,
         nullptr, Caracteres::tcMayusculas},
        {"importpres", "Import presentat:", "Import presentat", 13, false, T::Calculado},
        {"paltres", "% altres ajuts:", "% altres ajuts", 6, true, T::Porcentaje},
        {"forat", "Fora Termini:", "", 10, false, T::Calculado},
        {"observacions", "Observacions:", "Observacions", 70, false},
        {"datapagament", "Data pagament:", "Data pagament", 10, true, T::Fecha},
        {"nifproveidor", "NIF Proveïdor:", "NIF Proveïdor", 9, true},
    };
}

// Column order of the invoice list ("" for the drop-down pagat, read apart).
constexpr const char* kColumnas[] = {"pais",        "numfac",       "nifproveidor", "proveidor",
                                     "datafactura", "detallfac",    "importbase",   "importimp",
                                     "importiva",   "importdezere", "importpres",   "datapagament",
                                     "pagat",       "observacions", "paltres",      "forat"};

} // namespace

TFFactura::TFFactura(TLineaGasto& linea, int fila, std::filesystem::path raiz, QWidget* padre)
    : TDialogoFila(QStringLiteral("Factura"), QStringLiteral(" Dades de la factura"),
                   CamposFactura(), linea, ListaGasto::Facturas, kColumnas, fila, std::move(raiz),
                   padre) {
    setObjectName(QStringLiteral("FFactura"));
    QComboBox* pagat =
        CrearDesplegable("pagat", "Pagat:", "Pagat",
                         {QStringLiteral("SI"), QStringLiteral("NO"), QStringLiteral("Leasing")});
    QComboBox* tipo = CrearDesplegable(
        "tipusdoc", "Tipus document:", "Tipus document",
        {QStringLiteral("DNI/NIE"), QStringLiteral("CIF"), QStringLiteral("Altres")});
    Disponer({"pais", "numfac", "datafactura", "tipusdoc", "nifproveidor", "proveidor", "detallfac",
              "importbase", "importimp", "importiva", "importdezere", "importpres", "datapagament",
              "pagat", "paltres", "forat", "observacions"});
    OrdenCreacion({"pais", "numfac", "proveidor", "datafactura", "detallfac", "importbase",
                   "importimp", "importiva", "importdezere", "importpres", "paltres", "forat",
                   "observacions", "pagat", "datapagament", "nifproveidor", "tipusdoc"});
    BotonAyuda("Ajuda_factures.rvf", 450, 700);
    AyudaAlEntrar(pagat, "Ajuda_fac0.rvf", 260, 328);
    PonerTexto("importpres", "0,00");
    DocumentoSegunTipo("nifproveidor", tipo, {vNIF, vCIF});

    // The country button, beside its field, only on lines detailed by country.
    auto* boton = new QPushButton(QStringLiteral("V"), Campo("pais")->parentWidget());
    boton->setObjectName(QStringLiteral("BtnPais"));
    boton->setAccessibleName(QStringLiteral("Tria el país"));
    boton->setMaximumWidth(30);
    if (auto* g = qobject_cast<QGridLayout*>(Campo("pais")->parentWidget()->layout()))
        g->addWidget(boton, 0, 2);
    boton->setAutoDefault(false);
    connect(boton, &QPushButton::clicked, this,
            [this] { ComandoSeguro(this, raiz_, [&] { ElegirPais(); }); });
    if (!linea_.paisesVisible) {
        boton->hide();
        Campo("pais")->hide();
        if (auto* g = qobject_cast<QGridLayout*>(Campo("pais")->parentWidget()->layout()))
            if (QLayoutItem* it = g->itemAtPosition(0, 0); it && it->widget())
                it->widget()->hide();
    }

    if (fila > 0) {
        CargarFila();
        // The type is not a column of the list: the stored document tells it.
        std::string nif = Texto("nifproveidor"), cif = nif, codigo;
        tipo->setCurrentIndex(vNIF(nif, codigo) ? 0 : vCIF(cif, codigo) ? 1 : 2);
    }
    resize(480, 560);
}

void TFFactura::ElegirPais() {
    std::vector<TElementoLista> paises;
    for (const std::string& p : NombresPaises(linea_))
        paises.push_back({p, p});
    TFSelectorLista selector(QStringLiteral("Seleccioni un país"), QStringLiteral("Nom País"),
                             paises, true, this);
    // Cancelling the picker leaves the country as it was.
    if (Avisos::Actual().Ejecutar(selector) != QDialog::Accepted)
        return;
    std::string r = selector.Resultado();
    if (!r.empty() && r.back() == ' ')
        r.pop_back();
    PonerTexto("pais", r);
}

void TFFactura::AlSalir(const std::string& campo) {
    if (campo == "datafactura" && !Texto("datafactura").empty())
        if (auto f = ForaTerminiFactura(Texto("datafactura"), linea_.xmlIniciinv, linea_.xmlFiinv))
            PonerTexto("forat", *f);
}

void TFFactura::AlCambiar(const std::string& campo) {
    // This follows each change of text and not the leaving of the field, so
    // ImportePresentadoFactura also receives empty and half-typed amounts.
    if (campo == "importimp" || campo == "importdezere")
        PonerTexto("importpres",
                   ImportePresentadoFactura(Texto("importimp"), Texto("importdezere")));
}

std::optional<TRechazo> TFFactura::ComprobarAntes() {
    // The field table does not mark pais as mandatory because it is required just on lines
    // detailed by country. The refusal names the button, since the field itself is read-only.
    if (linea_.paisesVisible && QString::fromStdString(Texto("pais")).trimmed().isEmpty())
        return TRechazo{MensajeObligatorio("País", "cat"), "BtnPais"};
    return std::nullopt;
}

std::optional<TRechazo> TFFactura::ComprobarDespues() {
    return ComprobarImportesFactura(Texto("importbase"), Texto("importimp"), Texto("importiva"),
                                    Texto("importdezere"));
}

} // namespace vintara
