/*
 * Links focus changes and F1 in a window to numbered help texts. A control carries its number in
 * the dynamic property "ayuda"; a control without it reads as 0, which means no help. Both ways
 * look up the text's dimensions by number and show nothing when there are none. Entering a control
 * also does nothing while volcando or cargando is set, so focus moves made in that time open no
 * help.
 */
#include "form/gui/AyudaCampos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeySequence>
#include <QPointer>
#include <QShortcut>
#include <QTimer>

#include "form/CamposPortada.h"
#include "form/PaginasJustificacion.h"
#include "form/gui/ComandoSeguro.h"
#include "form/gui/SolicitudVentana.h"
#include "help/gui/ConsejoAyuda.h"
#include "help/gui/VentanasAyuda.h"
#include "shell/gui/TFPrincipal.h"
#include "storage/IdentidadAplicacion.h"

namespace vintara {

TAyudaCampos::TAyudaCampos(QWidget* ventana, TSolicitudVentana& solicitud)
    : ventana_(ventana), s_(solicitud) {
    auto* f1 = new QShortcut(QKeySequence::HelpContents, ventana);
    // F1 is taken only while the focus is in this window or one of its children.
    f1->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f1, &QShortcut::activated, this, [this] {
        QWidget* w = ventana_->focusWidget();
        if (const int n = w ? w->property("ayuda").toInt() : 0; n > 0)
            ComandoSeguro(ventana_, s_.Raiz(), [&] { Mostrar(n); });
    });
}

void TAyudaCampos::Mostrar(int numero) {
    if (const auto dim = DimensionesAyuda(numero))
        MostrarFichero(FicheroAyuda(numero), dim->alto, dim->ancho);
}

void TAyudaCampos::Consejo(int numero, QWidget* campo) {
    if (const auto dim = DimensionesAyuda(numero))
        MostrarConsejoAyuda(campo, CarpetaAyuda(), dim->alto, dim->ancho, FicheroAyuda(numero));
}

std::filesystem::path TAyudaCampos::CarpetaAyuda() const {
    return s_.principal.Espacio().Fichero(IdentidadAplicacion::CarpetaAyuda);
}

void TAyudaCampos::MostrarFichero(const std::string& fichero, int alto, int ancho) {
    const auto carpeta = CarpetaAyuda();
    // With the error code an unreadable path counts as no file instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_regular_file(carpeta / fichero, ec))
        MostrarAyudaTexto(ventana_, carpeta, alto, ancho, fichero);
}

void TAyudaCampos::AlEntrar(QWidget* w, Qt::FocusReason razon) {
    if (!s_.j || s_.volcando || s_.cargando)
        return;
    const int ayuda = w ? w->property("ayuda").toInt() : 0;
    // Activating the window again returns the focus to the control that had it, which is not the
    // user entering it.
    if (ayuda > 0 && ventana_->isAncestorOf(w) && SinElegir(w) &&
        razon != Qt::ActiveWindowFocusReason) {
        // The help waits until the focus change is finished. By then the control may be gone,
        // which empties the guarded pointer, or may have lost the focus again.
        QPointer<QWidget> destino = w;
        QTimer::singleShot(0, this, [this, destino, ayuda] {
            if (destino && destino->hasFocus())
                ComandoSeguro(ventana_, s_.Raiz(), [&] { Consejo(ayuda, destino); });
        });
    }
}

bool TAyudaCampos::SinElegir(QWidget* w) const {
    if (auto* d = qobject_cast<QComboBox*>(w))
        return d->currentIndex() < 0;
    // Controls of other kinds never count as unchosen here, so AlEntrar shows no help for them.
    if (!qobject_cast<QCheckBox*>(w) || !s_.j)
        return false;
    const std::string nombre = w->objectName().toStdString();
    std::string_view grupo;
    for (const TDescripcionCampo* c : CamposJustificacion())
        if (c->nombre == nombre)
            grupo = c->grupo;
    // A box without a group is judged by its own mark alone; without the test for an empty group,
    // all ungrouped boxes would count as one.
    for (const TDescripcionCampo* c : CamposJustificacion())
        if ((c->nombre == nombre || (!grupo.empty() && c->grupo == grupo)) &&
            s_.j->Marcada(std::string(c->nombre)))
            return false;
    return true;
}

} // namespace vintara
