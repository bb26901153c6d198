// A justification window in a process of its own, for the tests that interrupt one, handling
// its signals as the application does. Arguments: HOME NAME FIELD VALUE MODE, MODE being
//   copia: changes the field, writes its recovery copy and waits to be killed;
//   senal: changes the field (no copy yet) and waits for a signal;
//   desar: saves the document again and again, the field taking VALUE0, VALUE1…, printing
//          "desat N" after each save, until it is killed;
//   imprimir: changes the field and prints the draft, waiting for a signal meanwhile.
// Prints "llest" once the window is ready.
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <functional>

#include "form/gui/Autoguardado.h"
#include "form/gui/TFPIC.h"
#include "shell/gui/AvisosGuion.h"
#include "shell/gui/SenalesAplicacion.h"
#include "shell/gui/TFPrincipal.h"
#include "storage/EspacioTrabajo.h"

namespace {

void Decir(const char* texto, int n = -1) {
    if (n >= 0)
        std::printf("%s %d\n", texto, n);
    else
        std::printf("%s\n", texto);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 6)
        return 2;
    const std::string modo = argv[5];
    int senal = 0;
    {
        QApplication app(argc, argv);
        vintara::TSenalesAplicacion senales;
        vintara::AvisosGuion avisos;
        vintara::EspacioTrabajo espacio(argv[1]);
        vintara::TFPrincipal principal(espacio);
        vintara::InstalarVentanaJustificacion(principal);
        auto* v = new vintara::TFPIC(principal);
        v->PonerConsultaTelematica([](const std::string&) { return false; });
        if (!v->AbrirSolicitud(argv[2]))
            return 1;
        principal.MostrarVentanaDocumento(v);
        std::function<void()> desar;
        int vez = 0;
        if (modo == "desar") {
            desar = [&] {
                v->Modelo()->PonerCampo(argv[3], argv[4] + std::to_string(vez));
                v->Modelo()->MarcarModificada();
                v->GuardarSolicitud();
                Decir("desat", vez++);
                QTimer::singleShot(0, &app, desar);
            };
            QTimer::singleShot(0, &app, desar);
        } else {
            v->Modelo()->PonerCampo(argv[3], argv[4]);
            v->Modelo()->MarcarModificada();
            if (modo == "imprimir")
                QTimer::singleShot(0, &app, [v] { v->ImprimirSolicitud(true); });
            if (modo == "copia") {
                auto* copia = v->findChild<vintara::TAutoguardado*>();
                if (!copia)
                    return 1;
                copia->Ahora();
            }
        }
        Decir("llest");
        app.exec();
        senal = senales.Recibida();
        if (senal != 0)
            vintara::AbandonarVentanas(principal);
    }
    if (senal != 0)
        vintara::TerminarConSenal(senal);
    return 0;
}
