#include "VentanaInforme.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

#include "shell/gui/ColoresPaleta.h"

namespace vintara {
namespace {

// A passed and a failed test as on white paper.
const QColor kVerde(0, 100, 0);
const QColor kRojo(176, 0, 0);

// The two tables in Textos fill these fields by position, so a new or moved field needs the same
// change in both.
struct TextosVentana {
    const char* prova;
    const char* resultat;
    const char* comprovant;
    const char* acabat;
    const char* desar;
    const char* tancar;
    const char* noDesat;
};

// Any language that IdiomaCastellano rejects, an unknown one included, gets the Catalan texts. The
// tables are static, so the returned reference stays valid.
const TextosVentana& Textos(const std::string& idioma) {
    static const TextosVentana cat{"Prova",
                                   "Resultat",
                                   "S'està comprovant la configuració...",
                                   "Comprovació acabada.",
                                   "&Desa l'informe...",
                                   "&Tanca",
                                   "No s'ha pogut desar l'informe."};
    static const TextosVentana esp{"Prueba",
                                   "Resultado",
                                   "Comprobando la configuración...",
                                   "Comprobación terminada.",
                                   "&Guardar el informe...",
                                   "&Cerrar",
                                   "No se ha podido guardar el informe."};
    return IdiomaCastellano(idioma) ? esp : cat;
}

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

} // namespace

VentanaInforme::VentanaInforme(TPeticionComprobacion peticion, TEntornoComprobacion entorno)
    : peticion_(std::move(peticion)), entorno_(std::move(entorno)) {
    const TextosVentana& t = Textos(peticion_.idioma);
    setWindowTitle(Q(TituloInforme(peticion_)));
    auto* conexion = new QLabel(Q(LineaConexion(peticion_)), this);
    estado_ = new QLabel(QString::fromUtf8(t.comprovant), this);
    tabla_ = new QTableWidget(0, 2, this);
    tabla_->setHorizontalHeaderLabels({QString::fromUtf8(t.prova), QString::fromUtf8(t.resultat)});
    tabla_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    tabla_->horizontalHeader()->setStretchLastSection(true);
    tabla_->verticalHeader()->hide();
    tabla_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tabla_->setWordWrap(true);
    desar_ = new QPushButton(QString::fromUtf8(t.desar), this);
    desar_->setEnabled(false);
    auto* tancar = new QPushButton(QString::fromUtf8(t.tancar), this);
    connect(desar_, &QPushButton::clicked, this, &VentanaInforme::Desar);
    connect(tancar, &QPushButton::clicked, this, &QWidget::close);
    auto* botones = new QHBoxLayout;
    botones->addWidget(estado_, 1);
    botones->addWidget(desar_);
    botones->addWidget(tancar);
    auto* l = new QVBoxLayout(this);
    l->addWidget(conexion);
    l->addWidget(tabla_, 1);
    l->addLayout(botones);
    resize(760, 300);
    // Centres by the top-left corner: on a free area of 1920x1040 at the origin, (959, 519) minus
    // (379, 149) gives (580, 370).
    if (QScreen* s = QApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

// Destroying a std::thread that is still joinable ends the program, and the worker uses members of
// this object.
VentanaInforme::~VentanaInforme() {
    if (hilo_.joinable())
        hilo_.join();
}

// Must not be called again while hilo_ is joinable, since assigning over a running thread
// terminates the program.
void VentanaInforme::Comenzar() {
    hilo_ = std::thread([this] {
        ComprobarPeticion(peticion_, entorno_, [this](const TLineaInforme& l) {
            // The inner lambda copies the line because it runs later, when the reference may no
            // longer be valid.
            QMetaObject::invokeMethod(
                this, [this, l] { Anadir(l); }, Qt::QueuedConnection);
        });
        // Posted from the same thread to the same object as the rows, so it is handled after the
        // last of them.
        QMetaObject::invokeMethod(this, &VentanaInforme::Terminado, Qt::QueuedConnection);
    });
}

void VentanaInforme::Anadir(const TLineaInforme& l) {
    lineas_.push_back(l);
    const int fila = tabla_->rowCount();
    tabla_->insertRow(fila);
    tabla_->setItem(fila, 0, new QTableWidgetItem(Q(l.prueba)));
    auto* resultado = new QTableWidgetItem(Q(l.detalle));
    resultado->setForeground(TintaSobre(l.ok ? kVerde : kRojo, tabla_->palette()));
    tabla_->setItem(fila, 1, resultado);
    tabla_->resizeRowsToContents();
}

void VentanaInforme::Terminado() {
    estado_->setText(QString::fromUtf8(Textos(peticion_.idioma).acabat));
    desar_->setEnabled(true);
}

void VentanaInforme::Desar() {
    const QString fichero = QFileDialog::getSaveFileName(
        this, QString::fromUtf8(Textos(peticion_.idioma).desar).remove(QLatin1Char('&')),
        QStringLiteral("informe.html"), QStringLiteral("HTML (*.html)"));
    if (fichero.isEmpty())
        return;
    QFile f(fichero);
    const QPalette& paleta = tabla_->palette();
    ColoresInforme colores;
    colores.fondo = paleta.color(QPalette::Base).name().toStdString();
    colores.texto = paleta.color(QPalette::Text).name().toStdString();
    colores.ok = TintaSobre(kVerde, paleta).name().toStdString();
    colores.fallo = TintaSobre(kRojo, paleta).name().toStdString();
    const std::string html = InformeHtml(peticion_, lineas_, colores);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write(html.data(), static_cast<qint64>(html.size())) != static_cast<qint64>(html.size()))
        QMessageBox::warning(this, windowTitle(),
                             QString::fromUtf8(Textos(peticion_.idioma).noDesat));
}

void VentanaInforme::closeEvent(QCloseEvent* e) {
    // The tests still running end within their time-outs; the window goes at once.
    hide();
    // Not joinable if Comenzar was never called or an earlier close already joined; after this
    // join the destructor has nothing to wait for.
    if (hilo_.joinable())
        hilo_.join();
    e->accept();
}

} // namespace vintara
