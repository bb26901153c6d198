#include "form/gui/TFErrores.h"
#include "storage/EscrituraAtomica.h"
#include "storage/Utilidades/Ficheros.h"

#include <QHeaderView>
#include <QResizeEvent>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <fstream>

#include "form/gui/TFPIC.h"
#include "shell/gui/Accesibilidad.h"
#include "shell/gui/Avisos.h"
#include "shell/gui/ColoresPaleta.h"
#include "shell/gui/TFPrincipal.h"
#include "shell/gui/VistaImpresion.h"

namespace vintara {

TFErrores::TFErrores(TFPrincipal& principal, QWidget* padre)
    : QWidget(padre), principal_(principal) {
    setObjectName(QStringLiteral("FErrores"));
    setWindowTitle(QStringLiteral("Errors"));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    PrepararAccesibilidad(this);
}

QTableWidget* TFErrores::Tabla() {
    if (tabla_)
        return tabla_;
    // Built when first needed: the list exists from the start, but a table with its headers
    // and its own font would cost every start-up the time to measure them.
    tabla_ = new QTableWidget(0, 1, this);
    tabla_->setObjectName(QStringLiteral("ListaErrores"));
    tabla_->horizontalHeader()->hide();
    tabla_->verticalHeader()->hide();
    tabla_->horizontalHeader()->setStretchLastSection(true);
    tabla_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabla_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tabla_->setWordWrap(true);
    tabla_->setMouseTracking(true);
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::Monospace);
    f.setBold(true);
    tabla_->setFont(f);
    layout()->addWidget(tabla_);
    connect(tabla_, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { IrAError(r); });
    PrepararAccesibilidad(this);
    return tabla_;
}

void TFErrores::Vaciar() {
    lista_.LimpiarErrores();
    Mostrar();
}

int TFErrores::Entradas() const {
    return lista_.Vacia() ? 0 : static_cast<int>(lista_.Entradas().size());
}

void TFErrores::Mostrar() {
    const auto& e = lista_.Entradas();
    if (!tabla_ && e.empty())
        return; // nothing to take away from a table not yet built
    QTableWidget* tabla = Tabla();
    tabla->setRowCount(static_cast<int>(e.size()));
    const QColor crema = FondoSobre(QColor(255, 251, 240), tabla->palette());
    const QColor blanco = tabla->palette().color(QPalette::Base);
    const QString pista = QTexto(PistaErrores(lista_.Idioma()));
    for (int i = 0; i < static_cast<int>(e.size()); ++i) {
        auto* item = new QTableWidgetItem(QTexto(e[static_cast<std::size_t>(i)].texto));
        item->setBackground(i % 2 == 0 ? crema : blanco);
        if (!e[static_cast<std::size_t>(i)].texto.empty())
            item->setToolTip(pista);
        tabla->setItem(i, 0, item);
    }
    AjustarFilas();
}

void TFErrores::AjustarFilas() {
    // Rows follow their wrapped text at the column's width, known once the layout settled.
    if (tabla_)
        QTimer::singleShot(0, tabla_, [t = tabla_] { t->resizeRowsToContents(); });
}

void TFErrores::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    AjustarFilas();
}

void TFErrores::showEvent(QShowEvent* e) {
    Tabla(); // on the screen, even empty, it looks as it always does
    QWidget::showEvent(e);
}

void TFErrores::IrAError(int fila) {
    if (lista_.Vacia() || fila < 0 || fila >= static_cast<int>(lista_.Entradas().size()))
        return;
    const TEntradaError entrada = lista_.Entradas()[static_cast<std::size_t>(fila)];
    const std::string documento = DocumentoDeError(entrada.texto, lista_.Idioma());
    if (documento.empty())
        return;
    try {
        TVentanaDocumento* v = principal_.VentanaDe(documento);
        if (!v) {
            v = principal_.NuevaVentanaDocumento();
            if (!v)
                return;
            if (!v->AbrirSolicitud(documento)) {
                delete v->Widget();
                return;
            }
            principal_.MostrarVentanaDocumento(v);
        }
        if (auto* pic = dynamic_cast<TFPIC*>(v))
            pic->IrAlCampo(entrada.control, entrada.contenedor, entrada.fila);
    } catch (const std::exception& e) {
        Avisos::Actual().Informar(this, e.what(), IconoAviso::Error);
    }
}

void TFErrores::Imprimir() {
    // The list is kept as "errores.html" and printed from the same page, through the
    // print preview (which offers the printer dialog). A failure to keep the file does not
    // stop the printing; any other failure leaves the list on the screen as it was.
    try {
        const std::string html = HtmlErrores(lista_);
        const auto ruta = principal_.Espacio().Raiz() / "errores.html";
        try { // private: the list names the applicant's data
            EscribirFicheroAtomico(ruta, html);
            HacerPrivado(ruta);
        } catch (const std::exception&) {
        }
        ImprimirHtmlConVista(this, html, QStringLiteral("VistaErrores"),
                             QStringLiteral("Imprimir Errors"), QStringLiteral("errors"));
    } catch (const std::exception&) {
    }
}

} // namespace vintara
