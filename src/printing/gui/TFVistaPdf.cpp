/*
 * Shows a PDF in a window of its own, with buttons to move between pages, zoom, print and hand the
 * file to the system. Mostrar is the way in: it reuses the window already showing a file, or makes
 * one and shows it only if Cargar succeeds. The view's navigator holds the current page, counted
 * from zero, and the page box mirrors it counted from one; changes on either side reach the other
 * through signals and ActualizarPagina.
 */
#include "printing/gui/TFVistaPdf.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QUrl>
#include <QVBoxLayout>

#include "shell/gui/Avisos.h"

namespace vintara {

namespace {

constexpr qreal ZoomMinimo = 0.25, ZoomMaximo = 4.0, PasoZoom = 1.25;

QString Ruta(const std::filesystem::path& p) {
    return QString::fromStdString(p.string());
}

} // namespace

TFVistaPdf* TFVistaPdf::Mostrar(QWidget* padre, const std::filesystem::path& pdf) {
    // Made absolute and normalised so that the same file reached by different spellings, such as
    // "a.pdf" and "./a.pdf", compares equal below. Symbolic links are not resolved.
    const std::filesystem::path ruta = std::filesystem::absolute(pdf).lexically_normal();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<TFVistaPdf*>(w); v && v->pdf_ == ruta) {
            // The file may have been printed again since, so its content is loaded anew. If that
            // fails, the old window closes and the code below tries with a fresh one, which tells
            // the user if it fails too.
            if (!v->Cargar()) {
                v->close();
                break;
            }
            v->showNormal();
            v->raise();
            v->activateWindow();
            return v;
        }
    // Has no parent, so WA_DeleteOnClose is what frees it once it has been shown and closed. A
    // window that failed to load was never shown and is deleted by hand.
    auto* v = new TFVistaPdf(ruta);
    if (!v->Cargar()) {
        delete v;
        Avisos::Actual().Informar(padre,
                                  "No s'ha pogut mostrar el document PDF '" + ruta.string() + "'.",
                                  IconoAviso::Error);
        return nullptr;
    }
    v->show();
    return v;
}

TFVistaPdf::TFVistaPdf(const std::filesystem::path& pdf) : pdf_(pdf) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Ruta(pdf.filename()));
    resize(820, 1000);
    documento_ = new QPdfDocument(this);
    vista_ = new QPdfView(this);
    vista_->setObjectName("vista");
    vista_->setDocument(documento_);
    vista_->setPageMode(QPdfView::PageMode::MultiPage);
    vista_->setZoomMode(QPdfView::ZoomMode::FitToWidth);

    auto boton = [this](const char* nombre, const QString& texto, auto accion) {
        auto* b = new QPushButton(texto, this);
        b->setObjectName(nombre);
        connect(b, &QPushButton::clicked, this, accion);
        return b;
    };
    pagina_ = new QSpinBox(this);
    pagina_->setObjectName("pagina");
    pagina_->setMinimum(1);
    total_ = new QLabel(this);
    // The box counts from 1 and the navigator from 0. The comparison skips a jump to the page
    // already in view.
    connect(pagina_, &QSpinBox::valueChanged, this, [this](int p) {
        if (p - 1 != PaginaActual())
            IrAPagina(p - 1);
    });
    connect(vista_->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this,
            [this] { ActualizarPagina(); });

    auto* barra = new QHBoxLayout;
    barra->addWidget(boton("anterior", "<", [this] { IrAPagina(PaginaActual() - 1); }));
    barra->addWidget(new QLabel("Pàgina", this));
    barra->addWidget(pagina_);
    barra->addWidget(total_);
    barra->addWidget(boton("seguent", ">", [this] { IrAPagina(PaginaActual() + 1); }));
    barra->addSpacing(16);
    barra->addWidget(boton("reduir", "−", [this] { PonerZoom(Zoom() / PasoZoom); }));
    barra->addWidget(boton("ampliar", "+", [this] { PonerZoom(Zoom() * PasoZoom); }));
    barra->addWidget(boton("amplada", "Amplada de la pàgina",
                           [this] { vista_->setZoomMode(QPdfView::ZoomMode::FitToWidth); }));
    barra->addStretch();
    barra->addWidget(boton("imprimir", "&Imprimir...", [this] { Imprimir(); }));
    barra->addWidget(
        boton("sistema", "Obrir amb el visor del sistema", [this] { AbrirConSistema(); }));
    barra->addWidget(boton("carpeta", "Mostra a la carpeta", [this] { MostrarCarpeta(); }));

    auto* capa = new QVBoxLayout(this);
    capa->addLayout(barra);
    capa->addWidget(vista_, 1);
}

bool TFVistaPdf::Cargar() {
    documento_->close();
    if (documento_->load(Ruta(pdf_)) != QPdfDocument::Error::None || documento_->pageCount() < 1)
        return false;
    // The maximum has to be set before ActualizarPagina, because the box would cut a page number
    // above its old limit.
    pagina_->setMaximum(documento_->pageCount());
    total_->setText(QString("de %1").arg(documento_->pageCount()));
    ActualizarPagina();
    return true;
}

int TFVistaPdf::Paginas() const {
    return documento_->pageCount();
}

int TFVistaPdf::PaginaActual() const {
    return vista_->pageNavigator()->currentPage();
}

void TFVistaPdf::IrAPagina(int pagina) {
    // Lets the previous and next buttons be pressed at either end without effect; a document with
    // no pages rejects every index.
    if (pagina < 0 || pagina >= Paginas())
        return;
    vista_->pageNavigator()->jump(pagina, {}, vista_->pageNavigator()->currentZoom());
    ActualizarPagina();
}

qreal TFVistaPdf::Zoom() const {
    return vista_->zoomFactor();
}

void TFVistaPdf::PonerZoom(qreal factor) {
    // The factor only takes effect in custom mode, so this also leaves the fit to page width.
    vista_->setZoomMode(QPdfView::ZoomMode::Custom);
    vista_->setZoomFactor(std::clamp(factor, ZoomMinimo, ZoomMaximo));
}

void TFVistaPdf::ActualizarPagina() {
    // Without the blocker, setting the box would emit valueChanged and answer a page change with
    // another request to move.
    const QSignalBlocker b(pagina_);
    pagina_->setValue(PaginaActual() + 1);
}

void TFVistaPdf::AbrirConSistema() {
    Avisos::Actual().AbrirUrl(QUrl::fromLocalFile(Ruta(pdf_)));
}

void TFVistaPdf::MostrarCarpeta() {
    Avisos::Actual().AbrirUrl(QUrl::fromLocalFile(Ruta(pdf_.parent_path())));
}

void TFVistaPdf::Imprimir() {
    QPrinter impresora(QPrinter::HighResolution);
    impresora.setDocName(Ruta(pdf_.filename()));
    impresora.setFromTo(1, Paginas());
    QPrintDialog dialogo(&impresora, this);
    dialogo.setOption(QAbstractPrintDialog::PrintPageRange);
    if (Avisos::Actual().Ejecutar(dialogo) != QDialog::Accepted)
        return;
    int desde = 1, hasta = Paginas();
    // The range typed by the user is cut to the document: 3 to 20 in a document of 12 pages prints
    // 3 to 12. Other choices keep the whole document.
    if (impresora.printRange() == QPrinter::PageRange) {
        desde = std::max(1, impresora.fromPage());
        hasta = std::min(Paginas(), impresora.toPage());
    }
    QPainter pintor;
    if (!pintor.begin(&impresora)) {
        Avisos::Actual().Informar(this, "No s'ha pogut imprimir el document.", IconoAviso::Error);
        return;
    }
    // Each page drawn at the printer's resolution, capped so a page never needs more than a
    // few tens of megabytes.
    const QRect area = impresora.pageLayout().paintRectPixels(impresora.resolution());
    // A 1200 dpi printer is rendered at 300, and a 203 dpi one at its own 203.
    const qreal dpi = std::min(impresora.resolution(), 300);
    for (int p = desde; p <= hasta; ++p) {
        // Starting the painter already opens the first sheet, so a new one is asked for only
        // between pages.
        if (p > desde)
            impresora.newPage();
        // Page sizes come in points, 72 to the inch: an A4 page of 595 by 842 points at 300 dpi
        // becomes 2479 by 3508 pixels.
        const QSizeF puntos = documento_->pagePointSize(p - 1);
        const QSize pixeles = (puntos * dpi / 72.0).toSize();
        const QImage imagen = documento_->render(p - 1, pixeles);
        // The image is fitted to the printable area in the printer's own pixels, keeping its
        // proportions, so a capped render is enlarged here to its size on paper.
        const QSize destino = pixeles.scaled(area.size(), Qt::KeepAspectRatio);
        pintor.drawImage(QRect(QPoint(0, 0), destino), imagen);
        QApplication::processEvents();
    }
    pintor.end();
}

} // namespace vintara
