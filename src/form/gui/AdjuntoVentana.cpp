// The "Memòria " tab of the justification window: attaching, viewing and detaching the
// report through the core's attachment operations, with the window's dialogs and wait window.
#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "config/DetectarJava.h"
#include "form/gui/ComandoSeguro.h"
#include "form/gui/ControlesCampo.h"
#include "form/gui/TFPIC.h"
#include "help/gui/VentanasAyuda.h"
#include "operations/ImprimirSolicitud.h"
#include "printing/AdjuntoMemoria.h"
#include "printing/OpcionMemoriaJava.h"
#include "printing/TextosAdjunto.h"
#include "shell/gui/Avisos.h"
#include "shell/gui/TFPrincipal.h"
#include "storage/IdentidadAplicacion.h"
#include "storage/Utilidades/SistemaLocal.h"

namespace vintara {
namespace {

// The information case leaves the switch and shares the last return, which also covers a value
// outside the enumeration.
IconoAviso Icono(TipoMensajeAdjunto t) {
    switch (t) {
    case TipoMensajeAdjunto::Advertencia:
        return IconoAviso::Advertencia;
    case TipoMensajeAdjunto::Error:
        return IconoAviso::Error;
    case TipoMensajeAdjunto::Informacion:
        break;
    }
    return IconoAviso::Informacion;
}

} // namespace

// Builds the panel around a path field made by the caller: ruta becomes a child of caja, and Qt
// deletes it together with the panel. The buttons are also kept in botonesAdjunto_, so that they
// can be reached after this method ends.
QWidget* TFPIC::ConstruirAdjunto(TPBEditEx* ruta, QWidget* padre) {
    auto* caja = new QWidget(padre);
    caja->setObjectName(QStringLiteral("PanelAdjunto"));
    auto* v = new QVBoxLayout(caja);
    v->setContentsMargins(0, 0, 0, 0);
    auto* titulo = new QLabel(QStringLiteral("Adjuntar arxiu"), caja);
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    v->addWidget(titulo);
    auto* texto = new QLabel(QTexto("Pot adjuntar un únic arxiu en format PDF de com a màxim "
                                    "15 Mb amb la memòria del projecte."),
                             caja);
    texto->setObjectName(QStringLiteral("TextoAdjunto"));
    texto->setWordWrap(true);
    v->addWidget(texto);
    // Created without a parent; addLayout below hands it over to v.
    auto* fila = new QHBoxLayout;
    ruta->setParent(caja);
    ruta->setMinimumWidth(320);
    fila->addWidget(ruta, 1);
    // One row per button: object name, text, hint and the method that a click runs.
    const struct {
        const char* nombre;
        const char* texto;
        const char* pista;
        void (TFPIC::*accion)();
    } botones[] = {
        {"bt_ruta", "...", "Buscar arxiu", &TFPIC::AdjuntarArchivo},
        {"bt_visor", "Visualitzar arxiu", "Visualitzar arxiu", &TFPIC::VerAdjunto},
        {"BitBtn3", "X", "Suprimir arxiu", &TFPIC::SuprimirAdjunto},
    };
    for (const auto& b : botones) {
        auto* boton = new QToolButton(caja);
        boton->setObjectName(QString::fromLatin1(b.nombre));
        boton->setText(QTexto(b.texto));
        boton->setToolTip(QTexto(b.pista));
        fila->addWidget(boton);
        botonesAdjunto_.push_back(boton);
        // The method pointer is copied into the lambda because the botones table no longer exists
        // when the click comes. The call goes through ComandoSeguro rather than straight from the
        // Qt signal.
        connect(boton, &QToolButton::clicked, this, [this, accion = b.accion] {
            ComandoSeguro(this, Raiz(), [&] { (this->*accion)(); });
        });
    }
    fila->addStretch(0);
    v->addLayout(fila);
    return caja;
}

std::filesystem::path TFPIC::CarpetaDelAdjunto() const {
    return CarpetaAdjuntos(principal_.RutaSolicitudes(), nombre_);
}

// Does nothing without a document or while the buttons are disabled. Otherwise the user picks a
// file, AdjuntarMemoria does the work under the wait window, and only its result decides whether
// the document changes.
void TFPIC::AdjuntarArchivo() {
    if (!j_ || !estado_.botonesHabilitados)
        return;
    const std::string ruta = j_->Campo("ruta");
    // The dialog starts at the present attachment. The path operator places a relative ruta inside
    // the attachments folder, while an absolute one replaces the folder altogether.
    const QString inicial =
        ruta.empty() ? QString() : QString::fromStdString((CarpetaDelAdjunto() / ruta).string());
    const QStringList elegidos = Avisos::Actual().AbrirFicheros(
        this, QStringLiteral("Adjuntar arxiu"), inicial, QStringLiteral("Fitxer PDF (*.pdf)"));
    // A cancelled dialog ends here, before the wait window appears and with the document
    // unchanged.
    if (elegidos.isEmpty())
        return;
    MostrarEspera(principal_, QTexto(TextosAdjunto::Esperando));
    TResultadoAdjunto r;
    try {
        const TSistemaLocal sistema;
        TComprobadorAdjunto comprobador;
        // When no Java is found, the path stays empty instead of ending the command.
        comprobador.java =
            DetectarJava(sistema, principal_.Espacio()).value_or(std::filesystem::path()).string();
        comprobador.opcionMemoria = OpcionMemoriaJava(sistema);
        comprobador.carpetaJava =
            principal_.Espacio().Carpeta(std::string(IdentidadAplicacion::CarpetaJava));
        // Lets Qt handle its waiting events during the work, so the wait window can still be
        // painted.
        comprobador.alEsperar = [] { QApplication::processEvents(); };
        r = AdjuntarMemoria(CarpetaDelAdjunto(),
                            std::filesystem::path(elegidos.first().toStdString()), comprobador);
    } catch (...) {
        // Each way out must hide the wait window: this branch does so and passes the exception on,
        // and the line after the block covers the normal end.
        OcultarEspera(principal_);
        throw;
    }
    OcultarEspera(principal_);
    // Change and message are independent: a result may carry either, both or neither. The field
    // and the modified mark are set before Volcar is called.
    if (r.cambiado) {
        j_->PonerCampo("ruta", r.ruta);
        j_->MarcarModificada();
        Volcar();
    }
    if (!r.mensaje.empty())
        Avisos::Actual().Informar(this, r.mensaje, Icono(r.tipo));
}

// Needs only a document: viewing changes no field, so it is not held back when botonesHabilitados
// is false.
void TFPIC::VerAdjunto() {
    if (!j_)
        return;
    if (const auto fichero = AdjuntoParaVer(CarpetaDelAdjunto(), j_->Campo("ruta")))
        Avisos::Actual().AbrirUrl(QUrl::fromLocalFile(QString::fromStdString(fichero->string())));
    else
        Avisos::Actual().Informar(this, TextosAdjunto::NoExisteParaVer, IconoAviso::Advertencia);
}

void TFPIC::SuprimirAdjunto() {
    if (!j_ || !estado_.botonesHabilitados)
        return;
    // The question is asked through a callback, so DesadjuntarMemoria decides whether and when to
    // ask. Anything but an explicit Si, such as No, counts as a refusal.
    const TResultadoAdjunto r =
        DesadjuntarMemoria(CarpetaDelAdjunto(), j_->Campo("ruta"), [this](std::string_view t) {
            return Avisos::Actual().Mensaje(this, QTexto(t), IconoAviso::Informacion,
                                            BotonesAviso::SiNo) == RespuestaAviso::Si;
        });
    // Both fields are emptied together, so that no rutacodificada stays behind for a file that is
    // no longer attached. Without a change, the document is not marked as modified.
    if (r.cambiado) {
        j_->PonerCampo("ruta", "");
        j_->PonerCampo("rutacodificada", "");
        j_->MarcarModificada();
        Volcar();
    }
    if (!r.mensaje.empty())
        Avisos::Actual().Informar(this, r.mensaje, Icono(r.tipo));
}

} // namespace vintara
