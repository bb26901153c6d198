#include "config/gui/RegistroConfiguracion.h"

#include <QLineEdit>

#include "config/DetectarJava.h"
#include "config/gui/TFConfcentral.h"
#include "config/gui/TFJava.h"
#include "printing/TextosImpresion.h"
#include "server/gui/TFConexionInternet.h"
#include "shell/gui/Avisos.h"
#include "shell/gui/TArranque.h"
#include "shell/gui/TFPrincipal.h"

namespace vintara {

namespace {

TFJava* Unica(TFPrincipal& p, const TSistema& sistema) {
    for (TFJava* j : p.findChildren<TFJava*>(QString(), Qt::FindDirectChildrenOnly))
        if (j->property("unica").toBool())
            return j;
    auto* j = new TFJava(p.Espacio(), sistema, &p);
    j->setProperty("unica", true);
    j->hide();
    return j;
}

} // namespace

void ComprobacionJavaInicio(TFPrincipal& p, const TSistema& sistema) {
    TFJava* dialogo = Unica(p, sistema);
    const auto java = DetectarJava(sistema, p.Espacio());
    if (!java) {
        Avisos::Actual().Informar(&p, TextosImpresion::SinJava);
        return;
    }
    dialogo->Edit1()->setText(QString::fromStdString(java->string()));
    try {
        dialogo->Aceptar();
    } catch (const std::exception& e) {
        // The settings cannot be written now; printing finds Java again by itself.
        Avisos::Actual().Informar(&p, e.what(), IconoAviso::Error);
    }
}

void RegistrarConfiguracion(TArranque& arranque) {
    arranque.Registrar(OrdenArranque::ComprobacionJava, "java",
                       [](TFPrincipal& p) { ComprobacionJavaInicio(p, SistemaDeLaMaquina()); });
    arranque.Registrar(OrdenArranque::VentanasUnicas, "configuracion", [](TFPrincipal& p) {
        TFPrincipal* principal = &p;
        Unica(p, SistemaDeLaMaquina());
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
