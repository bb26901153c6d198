#include "form/gui/DetalleGastos.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "expenses/gui/ExportarHojasVentana.h"
#include "expenses/gui/TFrameDespesa.h"
#include "form/gui/ComandoSeguro.h"
#include "form/gui/ControlesCampo.h"
#include "form/gui/PaginasVentana.h"
#include "form/gui/PuenteDeshacer.h"
#include "form/gui/SolicitudVentana.h"
#include "shell/gui/Accesibilidad.h"
#include "shell/gui/Avisos.h"
#include "shell/gui/TFPrincipal.h"

namespace vintara {

TDetalleGastos::TDetalleGastos(QWidget* ventana, TSolicitudVentana& solicitud,
                               TPuenteDeshacer& deshacer, TPaginasVentana& paginas)
    : ventana_(ventana), s_(solicitud), deshacer_(deshacer), paginas_(paginas),
      detalle_(paginas.Detalle()) {}

void TDetalleGastos::Soltar() {
    for (TFrameDespesa* f : frames_)
        f->Soltar();
}

void TDetalleGastos::Reconstruir() {
    Soltar();
    diferidos_.clear();
    while (detalle_->count() > 0) {
        QWidget* w = detalle_->widget(0);
        detalle_->removeTab(0);
        delete w;
    }
    frames_.clear();
    if (!s_.j || !s_.j->PaginaVisible("detall_despeses")) {
        deshacer_.Rebasar();
        return;
    }
    // Each line's frame is built when its tab is first shown (or a command reaches it): a
    // large participant's thirty frames would otherwise hold the window still while it opens.
    auto crearPagina = [&](const TPestanaConcepto& c) {
        auto* pagina = new QWidget;
        pagina->setObjectName(QTexto(c.nombre));
        auto* l = new QVBoxLayout(pagina);
        l->setContentsMargins(0, 0, 0, 0);
        diferidos_.push_back({pagina, static_cast<std::size_t>(c.linea), QTexto(c.titulo)});
        return pagina;
    };
    for (const TPestanaGasto& p : s_.j->Pestanas()) {
        if (p.nombreConjunto.empty()) {
            if (!p.conceptos.empty())
                detalle_->addTab(crearPagina(p.conceptos.front()), QTexto(p.titulo));
            continue;
        }
        auto* pagina = new QWidget;
        pagina->setObjectName(QTexto(p.nombre));
        auto* l = new QVBoxLayout(pagina);
        l->setContentsMargins(0, 0, 0, 0);
        auto* conjunto = new QTabWidget(pagina);
        conjunto->setObjectName(QTexto(p.nombreConjunto));
        conjunto->setAccessibleName(QTexto(p.titulo).trimmed());
        l->addWidget(conjunto);
        for (const TPestanaConcepto& c : p.conceptos)
            conjunto->addTab(crearPagina(c), QTexto(c.titulo));
        detalle_->addTab(pagina, QTexto(p.titulo));
    }
    // Just after "Editar" the unlocking decides the inputs of every frame of the participant
    // shown, as it stands now: those frames cannot wait.
    if (s_.estado.desbloqueadoPorEditar && !s_.estado.bloqueado)
        (void)Frames();
    deshacer_.Rebasar();
}

namespace {

// The tab pages shown, from the outer page control inwards.
std::vector<QWidget*> PaginasMostradas(QTabWidget* detalle) {
    std::vector<QWidget*> paginas;
    for (QTabWidget* t = detalle; t && t->currentWidget();
         t = t->currentWidget()->findChild<QTabWidget*>(QString(), Qt::FindDirectChildrenOnly))
        paginas.push_back(t->currentWidget());
    return paginas;
}

// The frame on the tab page shown, if it was built.
TFrameDespesa* FrameMostrado(QTabWidget* detalle) {
    const auto paginas = PaginasMostradas(detalle);
    return paginas.empty() ? nullptr : paginas.back()->findChild<TFrameDespesa*>();
}

} // namespace

TDetalleGastos::TVista TDetalleGastos::Vista() {
    TVista v;
    for (const QWidget* pagina : PaginasMostradas(detalle_))
        v.pestanas << pagina->objectName();
    TFrameDespesa* frame = FrameMostrado(detalle_);
    if (!frame)
        return v;
    for (const QAbstractItemView* l : frame->findChildren<QAbstractItemView*>()) {
        if (l->objectName().isEmpty())
            continue;
        const QModelIndex i = l->currentIndex();
        v.listas.push_back({l->objectName(), i.row(), i.column(), l->verticalScrollBar()->value()});
    }
    // A list only: a field entered again could open its help.
    QWidget* f = paginas_.FocoDelUsuario();
    if (qobject_cast<QAbstractItemView*>(f) && frame->isAncestorOf(f))
        v.foco = f->objectName();
    return v;
}

void TDetalleGastos::Restaurar(const TVista& vista) {
    QTabWidget* t = detalle_;
    for (const QString& nombre : vista.pestanas) {
        if (!t)
            break;
        int i = t->count() - 1;
        while (i >= 0 && t->widget(i)->objectName() != nombre)
            --i;
        if (i < 0)
            return;
        t->setCurrentIndex(i);
        t = t->widget(i)->findChild<QTabWidget*>(QString(), Qt::FindDirectChildrenOnly);
    }
    TFrameDespesa* frame = FrameMostrado(detalle_);
    if (!frame)
        return;
    for (const auto& l : vista.listas)
        if (auto* lista = frame->findChild<QAbstractItemView*>(l.nombre); lista && lista->model()) {
            const QModelIndex i = lista->model()->index(l.fila, l.columna);
            if (i.isValid())
                lista->setCurrentIndex(i);
            // A frame just built has no scroll range until it is laid out.
            QTimer::singleShot(0, lista, [lista, d = l.desplazamiento] {
                lista->verticalScrollBar()->setValue(d);
            });
        }
    if (!vista.foco.isEmpty())
        if (auto* f = frame->findChild<QAbstractItemView*>(vista.foco); f && f->isEnabled())
            f->setFocus(Qt::OtherFocusReason);
}

TFrameDespesa* TDetalleGastos::ConstruirDiferido(const QObject* pagina) {
    auto it = std::find_if(diferidos_.begin(), diferidos_.end(),
                           [&](const FrameDiferido& d) { return d.pagina == pagina; });
    if (it == diferidos_.end())
        return nullptr;
    const FrameDiferido d = *it;
    diferidos_.erase(it);
    if (!d.pagina || !s_.j || d.linea >= s_.j->Lineas().size())
        return nullptr;
    auto* frame = new TFrameDespesa(s_.j->Lineas()[d.linea], s_.estado, s_.Raiz());
    frames_.push_back(frame);
    connect(frame, &TFrameDespesa::Cambiado, this, &TDetalleGastos::GastoCambiado);
    connect(frame, &TFrameDespesa::IncrementoCambiado, this, [this](const QString& v) {
        ComandoSeguro(ventana_, s_.Raiz(), [&] {
            s_.j->PonerIncrementoOcupacion(v.toStdString());
            Refrescar();
        });
    });
    connect(frame, &TFrameDespesa::CampoRechazado, this, [this] { s_.rechazo = true; });
    connect(frame, &TFrameDespesa::ExportarParticipante, this, [this, frame] {
        ComandoSeguro(ventana_, s_.Raiz(), [&] {
            if (s_.j)
                ExportarHojasConDialogo(ventana_, HojasParticipante(s_.j->Lineas()),
                                        QTexto("Despeses " + frame->Linea().xmlCodiPart));
        });
    });
    connect(frame, &TFrameDespesa::Editado, this,
            [this, frame](const TEdicionLinea& e) { deshacer_.RegistrarLinea(frame->Linea(), e); });
    PrepararAccesibilidad(frame, LetrasOcupadas(s_.principal.menuBar()));
    QScrollArea* scroll = CrearScroll(d.pagina->objectName() + "_sc", frame, d.titulo);
    d.pagina->layout()->addWidget(scroll);
    if (d.pagina->isVisible())
        scroll->show(); // added to a page already on the screen
    return frame;
}

std::vector<TFrameDespesa*> TDetalleGastos::Frames() {
    while (!diferidos_.empty())
        ConstruirDiferido(diferidos_.front().pagina);
    return frames_;
}

TFrameDespesa* TDetalleGastos::FrameDeLinea(std::size_t indice) {
    if (!s_.j || indice >= s_.j->Lineas().size())
        return nullptr;
    const TLineaGasto* linea = &s_.j->Lineas()[indice];
    for (TFrameDespesa* f : frames_)
        if (&f->Linea() == linea)
            return f;
    for (const FrameDiferido& d : diferidos_)
        if (d.linea == indice)
            return ConstruirDiferido(d.pagina);
    return nullptr;
}

void TDetalleGastos::Refrescar() {
    for (TFrameDespesa* f : frames_)
        f->Refrescar();
}

void TDetalleGastos::ConLineasNuevas(const std::function<void()>& operacion) {
    // The frames refer to the participant's expense lines, which the operation may build
    // again: they are let go first and built again afterwards, also when it fails. A save or
    // a print leaves the user on the expense tab they were on.
    Soltar();
    struct AlFinal {
        TDetalleGastos* d;
        int participante;
        TVista vista;
        ~AlFinal() {
            d->Reconstruir();
            if (d->s_.j && d->s_.j->ParticipanteActual() == participante) {
                try {
                    d->Restaurar(vista);
                } catch (const std::exception&) {
                    // The frame could not be built: the first tab stays, which reports it.
                }
            }
            d->s_.volcar();
        }
    } alFinal{this, s_.j ? s_.j->ParticipanteActual() : 0, Vista()};
    operacion();
}

void TDetalleGastos::AplicarLinea(std::size_t indice, const TEdicionLinea& e, bool deshacer) {
    ComandoSeguro(ventana_, s_.Raiz(), [&] {
        if (!s_.j || indice >= s_.j->Lineas().size())
            return;
        TLineaGasto& linea = s_.j->Lineas()[indice];
        // The step is shown where it happened, whose frame may not have been built yet.
        TFrameDespesa* frame = FrameDeLinea(indice);
        if (e.lista) {
            AplicarCambioLista(linea, *e.lista, deshacer);
            if (frame)
                frame->Refrescar();
            emit GastoCambiado();
        } else if (frame) {
            // As typed and left: totals, the increment of the phase, the participant.
            frame->PonerEntrada(e.campo, deshacer ? e.antes : e.despues);
        }
        if (frame)
            paginas_.MostrarControl(e.lista ? static_cast<QWidget*>(frame->Tabla(e.lista->lista))
                                            : frame->Campo(e.campo),
                                    false);
    });
}

} // namespace vintara
