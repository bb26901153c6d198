#include "config/gui/RegistroConfiguracion.h"

#include <QLineEdit>
#include <memory>
#include <system_error>

#include "config/DetectarJava.h"
#include "config/gui/TFConfcentral.h"
#include "config/gui/TFJava.h"
#include "printing/TextosImpresion.h"
#include "server/TConfiguracion.h"
#include "server/gui/TFConexionInternet.h"
#include "shell/gui/Avisos.h"
#include "shell/gui/TArranque.h"
#include "shell/gui/TFPrincipal.h"
#include "storage/IdentidadAplicacion.h"

namespace vintara {
namespace fs = std::filesystem;

namespace {

// What the start-up check found, for the dialog made later: without conf.bd nothing keeps
// it, and the dialog still shows it as if it had been there from the start.
struct JavaDetectado {
    QString ruta;
};

void RegistrarDialogoJava(TFPrincipal& p, const TSistema& sistema,
                          std::shared_ptr<const JavaDetectado> detectado) {
    p.PonerVentanaUnica(QString::fromLatin1(NombreTFJavaUnica),
                        [&sistema, detectado](TFPrincipal& principal) {
                            auto* j = new TFJava(principal.Espacio(), sistema, &principal);
                            if (detectado && !detectado->ruta.isEmpty())
                                j->Edit1()->setText(detectado->ruta);
                            return j;
                        });
}

void Comprobar(TFPrincipal& p, const TSistema& sistema, JavaDetectado& detectado) {
    // conf.bd is read once: its stored path is both the first place looked at and what the
    // accept step compares with before writing.
    std::optional<std::string> guardada;
    const fs::path conf = p.Espacio().Fichero(IdentidadAplicacion::FicheroConfiguracion);
    std::error_code ec;
    if (fs::exists(conf, ec)) {
        try {
            guardada = TConfiguracion::Leer(conf).Valor("java", "valor");
        } catch (const std::exception&) {
            // Unreadable: no stored path, and the accept step reports it when it reads.
        }
    }
    const auto java = DetectarJava(sistema, guardada.value_or(std::string()));
    if (!java) {
        Avisos::Actual().Informar(&p, TextosImpresion::SinJava);
        return;
    }
    detectado.ruta = QString::fromStdString(java->string());
    try {
        AceptarRutaJava(&p, p.Espacio(), java->string(), guardada ? &*guardada : nullptr);
    } catch (const std::exception& e) {
        // The settings cannot be written now; printing finds Java again by itself.
        Avisos::Actual().Informar(&p, e.what(), IconoAviso::Error);
    }
}

} // namespace

void ComprobacionJavaInicio(TFPrincipal& p, const TSistema& sistema) {
    auto detectado = std::make_shared<JavaDetectado>();
    RegistrarDialogoJava(p, sistema, detectado);
    Comprobar(p, sistema, *detectado);
}

void RegistrarConfiguracion(TArranque& arranque) {
    auto detectado = std::make_shared<JavaDetectado>();
    arranque.Registrar(OrdenArranque::ComprobacionJava, "java", [detectado](TFPrincipal& p) {
        Comprobar(p, SistemaDeLaMaquina(), *detectado);
    });
    arranque.Registrar(OrdenArranque::VentanasUnicas, "configuracion", [detectado](TFPrincipal& p) {
        TFPrincipal* principal = &p;
        RegistrarDialogoJava(p, SistemaDeLaMaquina(), detectado);
        p.PonerManejador(QStringLiteral("ConfigCentral"), [principal] {
            TFConfcentral panel(principal->Espacio(), principal);
            Avisos::Actual().Ejecutar(panel);
        });
        p.PonerManejador(QStringLiteral("ConfInt"), [principal] {
            TFConexionInternet dialogo(principal->Espacio(), SistemaDeLaMaquina(), principal);
            Avisos::Actual().Ejecutar(dialogo);
        });
        p.PonerManejador(QStringLiteral("Action3"), [principal] {
            MostrarConfiguracionImpresion(principal, principal->Espacio());
        });
    });
}

} // namespace vintara
