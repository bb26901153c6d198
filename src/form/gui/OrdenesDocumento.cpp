/*
 * Runs the commands on the document held in the shared window state s_, whose model s_.j is filled
 * by Abrir. Commands that replace the model or its expense lines either run inside ConLineasNuevas
 * or call Reconstruir and then volcar, because the expense frames refer to those lines. While a
 * model is being put in place s_.cargando is raised. The access that Abrir keeps in acceso_
 * decides whether the document may be written and whether an autosave exists, so autoguardado_ may
 * be null in the later commands.
 */
#include "form/gui/OrdenesDocumento.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QStatusBar>

#include "config/gui/EntornoVisor.h"
#include "form/TextosVentana.h"
#include "form/ValidacionJustificacion.h"
#include "form/gui/Autoguardado.h"
#include "form/gui/DetalleGastos.h"
#include "form/gui/PuenteDeshacer.h"
#include "form/gui/SolicitudVentana.h"
#include "form/gui/TFErrores.h"
#include "help/gui/TFEsperaTrabajo.h"
#include "help/gui/VentanasAyuda.h"
#include "model/IdiomaMensajes.h"
#include "model/NormalizarProyecto.h"
#include "model/XmlEnvio.h"
#include "operations/ImprimirSolicitud.h"
#include "printing/gui/ConversorAplicacion.h"
#include "server/OperacionesServidor.h"
#include "server/TextosServidor.h"
#include "server/gui/EjecutorVentana.h"
#include "server/gui/ObtenerCodigoVentana.h"
#include "shell/gui/Avisos.h"
#include "shell/gui/TFPrincipal.h"
#include "storage/EscrituraAtomica.h"
#include "storage/Utilidades/Interrupcion.h"
#include "storage/Utilidades/SistemaLocal.h"

namespace vintara {

TOrdenesDocumento::TOrdenesDocumento(QWidget* ventana, TSolicitudVentana& solicitud,
                                     TDetalleGastos& detalle, TPuenteDeshacer& deshacer)
    : ventana_(ventana), s_(solicitud), detalle_(detalle), deshacer_(deshacer) {
    // Asked off the UI thread; a slow server shows the connection window, whose "Sortir"
    // falls back to the paper layout.
    consulta_ = [this](const std::string& convocatoria) {
        return ConsultarTelematica(s_.principal.Espacio(), convocatoria, EjecutorVentana(ventana_));
    };
}

// Keeps the window state, the model and the caption on one name. It moves neither the file nor the
// lock, so ResolverCambioEnDisco writes and locks the new document first.
void TOrdenesDocumento::CambiarNombre(const std::string& nuevo) {
    s_.nombre = nuevo;
    if (s_.j)
        s_.j->CambiarNombre(nuevo);
    ventana_->setWindowTitle(QTexto("Sol·licitud: " + nuevo));
}

// Writing the tree out and reading it back gives datosProyecto_ a copy of its own. Its having a
// value is what makes Abrir create a document instead of reading one.
void TOrdenesDocumento::AsignarDatosProyecto(const TXml& datos) {
    datosProyecto_ = TXml::Leer(datos.Serializar());
}

// Takes the access, reads or creates the model, derives the field state from it and fills the
// window, in that order. Returns false when the user cancels the access or one of the two waits.
bool TOrdenesDocumento::Abrir(const std::string& nombre) {
    s_.nombre = nombre;
    ventana_->setWindowTitle(QTexto("Sol·licitud: " + nombre));
    acceso_ = AccederDocumento(ventana_, s_.Fichero(), nombre);
    if (acceso_.cancelado)
        return false;
    const bool nueva = datosProyecto_.has_value();
    // The recovery copy is offered only to the holder of the lock, and before the file is read
    // below.
    if (!nueva && acceso_.bloqueo)
        OfrecerRecuperacion(ventana_, s_.Fichero(), nombre);
    std::optional<TXml> proyecto;
    std::string codigo;
    // A large document is decrypted and read on a worker; a cancel leaves no window, no lock.
    const QString espera = QTexto(std::string(TextoObrintSolicitud) + nombre + "…");
    std::shared_ptr<TSolicitud> leida;
    QElapsedTimer lectura; // a wait window already seen stays up for the second step
    if (nueva) {
        proyecto = NormalizarProyecto(*datosProyecto_);
        codigo = TextoNodo(BuscarHijo(BuscarHijo(proyecto->Raiz(), "projecte"), "codiproj"));
    } else {
        lectura.start();
        auto l =
            EjecutarConEspera<std::shared_ptr<TSolicitud>>(ventana_, espera, [f = s_.Fichero()] {
                return std::make_shared<TSolicitud>(TJustificacion::LeerSolicitud(f));
            });
        if (!l) {
            acceso_ = {};
            return false;
        }
        leida = std::move(*l);
        codigo = leida->Campo("xmlCodiproj");
    }
    // The mode is settled between reading and building, since both Nueva and Abrir take it; that
    // is why opening has two waits with the server question in the middle.
    try {
        s_.telematico = DecidirTelematico(codigo, consulta_);
    } catch (const std::exception&) {
        s_.telematico = false; // the server could not tell: the paper layout
    }
    if (nueva) {
        s_.cargando = true;
        s_.j.emplace(TJustificacion::Nueva(nombre, *proyecto, s_.telematico));
    } else {
        // The clock has run since the reading began, server question included. Past kRetardoMs the
        // delay becomes 0 and the wait window shows at once; after a shorter time the usual delay
        // applies.
        auto j = EjecutarConEspera<std::shared_ptr<TJustificacion>>(
            ventana_, espera,
            [leida, nombre, telematico = s_.telematico] {
                return std::make_shared<TJustificacion>(
                    TJustificacion::Abrir(nombre, std::move(*leida), telematico));
            },
            lectura.elapsed() > TFEsperaTrabajo::kRetardoMs ? 0 : TFEsperaTrabajo::kRetardoMs);
        if (!j) {
            acceso_ = {};
            return false;
        }
        // Raised only after the wait, so that a cancel above does not return with s_.cargando left
        // on.
        s_.cargando = true;
        s_.j.emplace(std::move(**j));
    }
    s_.estado = EstadoAlAbrir(*s_.j, s_.telematico, nueva);
    // Locking comes after EstadoAlAbrir, whose result would otherwise overwrite the blocked state.
    if (acceso_.soloLectura) {
        Bloquear(s_.estado);
        ventana_->setWindowTitle(QTexto("Sol·licitud: " + nombre + " (només consulta)"));
    }
    s_.cargando = false;
    // Used up here, so that a later Abrir reads a saved document.
    datosProyecto_.reset();
    // The result is not tested, unlike in ObtenerYEnviarCodigo: the tabs and the window are filled
    // further down in either case.
    if (!nueva && acceso_.bloqueo)
        ResolverPendiente(ventana_, s_.principal.Espacio(), s_.Fichero(), *s_.j, s_.estado,
                          s_.telematico, [this](bool mostrar) {
                              if (mostrar)
                                  MostrarEspera(s_.principal, QTexto(TextosServidor::EsperaEnvio));
                              else
                                  OcultarEspera(s_.principal);
                          });
    // The functions look at s_ each time they are called, so they follow a rename or a replaced
    // model. The second gives no text only when the document is not marked as modified and also
    // reports no changes.
    if (acceso_.bloqueo)
        autoguardado_ = new TAutoguardado(
            ventana_, [this] { return s_.Fichero(); },
            [this]() -> std::optional<std::string> {
                if (!s_.j || (!s_.j->Modificada() && s_.j->SinCambios()))
                    return std::nullopt;
                return s_.j->XmlActual();
            },
            MinutosRecuperacionEspacio(s_.principal.Espacio()),
            [this] { return s_.j ? s_.j->VersionCambios() : 0; });
    detalle_.Reconstruir();
    s_.volcar();
    if (TFErrores* lista = s_.ListaErrores()) {
        lista->PonerIdioma(IdiomaMensajes());
        lista->Vaciar();
        ComprobarAdjunto(*s_.j, s_.principal.RutaSolicitudes(), lista->Lista());
        lista->Mostrar();
        s_.principal.MostrarListaErrores(lista->Entradas() > 0);
    }
    return true;
}

// A read-only document is refused with an exception, and a file changed on disk goes to
// ResolverCambioEnDisco, which does its own marking. The modified mark and the recovery copy go
// only after the write has returned, so a failed save loses neither.
void TOrdenesDocumento::Guardar() {
    if (!s_.j)
        return;
    if (acceso_.soloLectura)
        throw ErrorVintara(std::string(TextoSoloLectura));
    try {
        s_.j->GuardarSolicitud(s_.Fichero());
    } catch (const ErrorCambiadoEnDisco& e) {
        ResolverCambioEnDisco(e.what());
        return;
    }
    s_.j->MarcarModificada(false);
    s_.principal.statusBar()->showMessage(QTexto("Document \"" + s_.nombre + "\" desat."), 5000);
    if (autoguardado_)
        autoguardado_->Olvidar();
}

void TOrdenesDocumento::ConservarRecuperacion() {
    // Every typed character already reached the model; no field check runs now, since
    // nobody is there to answer it.
    if (autoguardado_ && s_.j)
        autoguardado_->Ahora();
}

// On yes the document is saved under a free name and goes on as that one; on no it is read again
// from disk and the edits in memory are dropped.
void TOrdenesDocumento::ResolverCambioEnDisco(const std::string& motivo) {
    const std::string nuevo = NombreLibre(s_.principal.Espacio(), s_.nombre);
    if (PreguntarCambioEnDisco(ventana_, motivo, nuevo)) {
        const std::filesystem::path fichero = s_.principal.Espacio().Documento(nuevo);
        // The new lock is held locally until the write succeeds. If either step throws, the
        // document keeps its old name and its old lock.
        TBloqueo bloqueo = TBloqueo::Tomar(fichero, "La sol·licitud " + nuevo);
        s_.j->GuardarSolicitud(fichero);
        if (autoguardado_)
            autoguardado_->Olvidar();
        acceso_.bloqueo = std::move(bloqueo);
        CambiarNombre(nuevo);
        s_.j->MarcarModificada(false);
        Avisos::Actual().Informar(ventana_,
                                  "Les dades s'han desat com a la sol·licitud " + nuevo + ".");
        return;
    }
    s_.cargando = true;
    s_.j.emplace(TJustificacion::Abrir(s_.nombre, s_.Fichero(), s_.telematico));
    s_.estado = EstadoAlAbrir(*s_.j, s_.telematico, false);
    s_.cargando = false;
    detalle_.Reconstruir();
    s_.volcar();
    // The undo steps belong to the model just replaced.
    deshacer_.Limpiar();
}

void TOrdenesDocumento::Validar() {
    TFErrores* lista = s_.ListaErrores();
    if (!s_.j || !lista)
        return;
    TResultadoValidacion r;
    detalle_.ConLineasNuevas([&] {
        s_.cargando = true;
        r = vintara::ValidarSolicitud(*s_.j, s_.estado, s_.principal.RutaSolicitudes(),
                                      lista->Lista());
        // Lowered inside the operation, so the frames built again right after it no longer find it
        // raised.
        s_.cargando = false;
    });
    s_.cargando = false;
    lista->Mostrar();
    if (r.avisoSinJustificar)
        Avisos::Actual().Mensaje(ventana_, QTexto(TextoSinJustificar), IconoAviso::Informacion,
                                 BotonesAviso::OkCancelar);
}

// With manual set the other print function runs, which takes no draft flag, so borrador has no
// effect then.
void TOrdenesDocumento::Imprimir(bool borrador, bool manual) {
    if (!s_.j)
        return;
    // Declared before e, which is built from it, and so destroyed after it.
    const TSistemaLocal sistema;
    TEntornoImpresion e{
        .informar = [this](const std::string& m) { Avisos::Actual().Informar(ventana_, m); },
        .error =
            [this](const std::string& m) {
                Avisos::Actual().Informar(ventana_, m, IconoAviso::Error);
            },
        // The print can be stopped: its converter's process group ends and nothing of the
        // job stays (the earlier PDF is kept).
        .mostrarEspera =
            [this](const std::string& m) {
                MostrarEspera(s_.principal, QTexto(m), [] { PedirInterrupcion(); });
            },
        .ocultarEspera = [this] { OcultarEspera(s_.principal); },
        .pitido = [] { QApplication::beep(); },
        .conversor = EntornoConversor{sistema},
    };
    PonerDeteccionesImpresion(e, ventana_, s_.principal.Espacio(), sistema);
    // The converter's runs are waited for with the window alive.
    e.conversor.alEsperar = [] { QApplication::processEvents(); };
    e.conversor.informar = e.informar;
    // The next print finds the converter already running.
    e.conversor.residente = &ConversorAplicacion();
    const TCarpetasImpresion carpetas = CarpetasImpresion(s_.principal.Espacio().Raiz());
    detalle_.ConLineasNuevas([&] {
        if (manual)
            vintara::ImprimirSolicitudManual(*s_.j, carpetas, e);
        else
            vintara::ImprimirSolicitud(*s_.j, borrador, carpetas, e);
        // A cancel asked for this print only; a termination signal stays asked.
        if (InterrupcionPedida() && SenalInterrupcion() == 0)
            OlvidarInterrupcion();
        GuardarFormularioEnvio();
    });
}

void TOrdenesDocumento::GuardarFormularioEnvio() {
    // The send form the print carries is left in the workspace, as the agency's copy.
    if (s_.j)
        EscribirFicheroAtomico(s_.principal.Espacio().Fichero("xml_envio.xml"),
                               GenerarXmlEnvio(s_.j->DatosEnvio()));
}

bool TOrdenesDocumento::Modificable() {
    if (!s_.j)
        return false;
    if (acceso_.soloLectura) {
        Avisos::Actual().Informar(ventana_, TextoSoloLectura, IconoAviso::Advertencia);
        return false;
    }
    return true;
}

void TOrdenesDocumento::ObtenerYEnviarCodigo() {
    if (!Modificable())
        return;
    // A submission left pending is settled first: never a second code for one document.
    if (ResolverPendiente(ventana_, s_.principal.Espacio(), s_.Fichero(), *s_.j, s_.estado,
                          s_.telematico)) {
        detalle_.Reconstruir();
        s_.volcar();
        return;
    }
    // The two functions passed let it refresh the window after changing the model, and print with
    // manual set.
    const bool presentada =
        ObtenerCodigoVentana({ventana_, s_.principal, s_.Fichero(), *s_.j, s_.estado, s_.telematico,
                              [this] {
                                  detalle_.Reconstruir();
                                  s_.volcar();
                              },
                              [this] { Imprimir(false, true); }});
    if (presentada)
        GuardarFormularioEnvio();
}

void TOrdenesDocumento::Editar() {
    if (!Modificable())
        return;
    detalle_.ConLineasNuevas([&] {
        s_.cargando = true;
        // The new model is made from the file, not from s_.j, so edits that were never saved do
        // not reach it.
        s_.j.emplace(EditarJustificacion(s_.Fichero(), s_.nombre, s_.estado));
        s_.cargando = false;
    });
    s_.cargando = false;
    // The unlocking decided the inputs of the frames shown now; frames built later (another
    // participant) follow the rules of their lines.
    s_.estado.desbloqueadoPorEditar = false;
    deshacer_.Limpiar(); // the document was read again
}

// Needs an open document, since s_.j is used without a test.
void TOrdenesDocumento::AlCerrar() {
    s_.j->LimpiarAdjuntos(s_.Fichero());
    if (autoguardado_)
        autoguardado_->Olvidar(); // closed on purpose: nothing to recover
}

} // namespace vintara
