/*
 * Builds the panel that attaches a single PDF to the application, shows it and removes it.
 * Construir lays out the path field and three buttons, each of which runs its member function
 * through ComandoSeguro. Attaching and removing hand the file work to AdjuntarMemoria and
 * DesadjuntarMemoria, then act on the result: the model changes only when it reports a change, and
 * its message, if there is one, is shown last. The model holds the path in "ruta", which is
 * combined with the folder from Carpeta to find the file. After a change the order is fields,
 * modified mark, then s_.volcar().
 */
#include "form/gui/PanelAdjunto.h"

#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "config/DetectarJava.h"
#include "form/gui/ComandoSeguro.h"
#include "form/gui/ControlesCampo.h"
#include "form/gui/SolicitudVentana.h"
#include "help/gui/VentanasAyuda.h"
#include "operations/ImprimirSolicitud.h"
#include "printing/AdjuntoMemoria.h"
#include "printing/OpcionMemoriaJava.h"
#include "printing/TextosAdjunto.h"
#include "printing/gui/TFVistaPdf.h"
#include "shell/gui/Avisos.h"
#include "shell/gui/TFPrincipal.h"
#include "storage/IdentidadAplicacion.h"
#include "storage/Utilidades/SistemaLocal.h"

namespace vintara {
namespace {

// Informacion leaves the switch and shares the final return, so a value outside the listed cases
// also gets the information icon.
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

TPanelAdjunto::TPanelAdjunto(QWidget* ventana, TSolicitudVentana& solicitud)
    : ventana_(ventana), s_(solicitud) {}

// The caller supplies `ruta` already created; it is reparented to the box here, so the box then
// owns it. Each call appends its buttons to botones_, which Volcar walks, so this is meant to run
// once per panel.
QWidget* TPanelAdjunto::Construir(TPBEditEx* ruta, QWidget* padre) {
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
    auto* fila = new QHBoxLayout;
    ruta->setParent(caja);
    ruta->setMinimumWidth(320);
    fila->addWidget(ruta, 1);
    const struct {
        const char* nombre;
        const char* texto;
        const char* pista;
        void (TPanelAdjunto::*accion)();
    } botones[] = {
        {"bt_ruta", "...", "Buscar arxiu", &TPanelAdjunto::Adjuntar},
        {"bt_visor", "Visualitzar arxiu", "Visualitzar arxiu", &TPanelAdjunto::Ver},
        {"BitBtn3", "X", "Suprimir arxiu", &TPanelAdjunto::Suprimir},
    };
    for (const auto& b : botones) {
        auto* boton = new QToolButton(caja);
        boton->setObjectName(QString::fromLatin1(b.nombre));
        boton->setText(QTexto(b.texto));
        boton->setToolTip(QTexto(b.pista));
        boton->setAccessibleName(QTexto(b.pista)); // "..." and "X" say nothing when read
        fila->addWidget(boton);
        botones_.push_back(boton);
        // The member pointer is copied into the lambda because `botones` is a local array, gone by
        // the time a click arrives.
        connect(boton, &QToolButton::clicked, this, [this, accion = b.accion] {
            ComandoSeguro(ventana_, s_.Raiz(), [&] { (this->*accion)(); });
        });
    }
    fila->addStretch(0);
    v->addLayout(fila);
    return caja;
}

// The view button stays enabled whatever the state, since viewing changes nothing; the other two
// follow botonesHabilitados.
void TPanelAdjunto::Volcar() {
    for (QWidget* b : botones_)
        b->setEnabled(b->objectName() == QLatin1String("bt_visor") || s_.estado.botonesHabilitados);
}

// Worked out afresh on each call, so it follows the current s_.nombre.
std::filesystem::path TPanelAdjunto::Carpeta() const {
    return CarpetaAdjuntos(s_.principal.RutaSolicitudes(), s_.nombre);
}

void TPanelAdjunto::Adjuntar() {
    if (!s_.j || !s_.estado.botonesHabilitados)
        return;
    const std::string ruta = s_.j->Campo("ruta");
    // The dialog opens on the present attachment: with "ruta" holding "memoria.pdf" it gets
    // Carpeta()/memoria.pdf, and with an empty field no starting path.
    const QString inicial =
        ruta.empty() ? QString() : QString::fromStdString((Carpeta() / ruta).string());
    const QStringList elegidos = Avisos::Actual().AbrirFicheros(
        ventana_, QStringLiteral("Adjuntar arxiu"), inicial, QStringLiteral("Fitxer PDF (*.pdf)"));
    if (elegidos.isEmpty())
        return;
    MostrarEspera(s_.principal, QTexto(TextosAdjunto::Esperando));
    TResultadoAdjunto r;
    // The wait notice must go on both ways out: the catch hides it and rethrows, so the error
    // still reaches the caller.
    try {
        const TSistemaLocal sistema;
        TComprobadorAdjunto comprobador;
        // When no Java is found the checker gets an empty string.
        comprobador.java = DetectarJava(sistema, s_.principal.Espacio())
                               .value_or(std::filesystem::path())
                               .string();
        comprobador.opcionMemoria = OpcionMemoriaJava(sistema);
        comprobador.carpetaJava =
            s_.principal.Espacio().Carpeta(std::string(IdentidadAplicacion::CarpetaJava));
        // Pending events are handled while the checker waits, so the window goes on repainting.
        comprobador.alEsperar = [] { QApplication::processEvents(); };
        r = AdjuntarMemoria(Carpeta(), std::filesystem::path(elegidos.first().toStdString()),
                            comprobador);
    } catch (...) {
        OcultarEspera(s_.principal);
        throw;
    }
    OcultarEspera(s_.principal);
    // Independent of the message below: a result can change the model, carry a message, do both or
    // do neither.
    if (r.cambiado) {
        s_.j->PonerCampo("ruta", r.ruta);
        s_.j->MarcarModificada();
        s_.volcar();
    }
    if (!r.mensaje.empty())
        Avisos::Actual().Informar(ventana_, r.mensaje, Icono(r.tipo));
}

void TPanelAdjunto::Ver() {
    if (!s_.j)
        return;
    if (const auto fichero = AdjuntoParaVer(Carpeta(), s_.j->Campo("ruta")))
        TFVistaPdf::Mostrar(ventana_, *fichero);
    else
        Avisos::Actual().Informar(ventana_, TextosAdjunto::NoExisteParaVer,
                                  IconoAviso::Advertencia);
}

void TPanelAdjunto::Suprimir() {
    if (!s_.j || !s_.estado.botonesHabilitados)
        return;
    // The callback puts the question to the user and answers true only for Si; any other reply
    // counts as a refusal.
    const TResultadoAdjunto r =
        DesadjuntarMemoria(Carpeta(), s_.j->Campo("ruta"), [this](std::string_view t) {
            return Avisos::Actual().Mensaje(ventana_, QTexto(t), IconoAviso::Informacion,
                                            BotonesAviso::SiNo) == RespuestaAviso::Si;
        });
    // Both path fields are emptied before s_.volcar(), so the refresh already sees the model
    // without its attachment.
    if (r.cambiado) {
        s_.j->PonerCampo("ruta", "");
        s_.j->PonerCampo("rutacodificada", "");
        s_.j->MarcarModificada();
        s_.volcar();
    }
    if (!r.mensaje.empty())
        Avisos::Actual().Informar(ventana_, r.mensaje, Icono(r.tipo));
}

} // namespace vintara
