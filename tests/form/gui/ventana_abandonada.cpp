// A justification window that changes a field, writes its recovery copy and then waits to be
// killed: what a crash leaves behind, for tst_recuperacion. Arguments: HOME NAME FIELD VALUE.
// Prints "llest" once the copy is on disk.
#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "form/gui/Autoguardado.h"
#include "form/gui/TFPIC.h"
#include "shell/EspacioTrabajo.h"
#include "shell/gui/AvisosGuion.h"
#include "shell/gui/TFPrincipal.h"

int main(int argc, char** argv) {
    if (argc != 5)
        return 2;
    QApplication app(argc, argv);
    vintara::AvisosGuion avisos;
    vintara::EspacioTrabajo espacio(argv[1]);
    vintara::TFPrincipal principal(espacio);
    vintara::InstalarVentanaJustificacion(principal);
    auto* v = new vintara::TFPIC(principal);
    v->PonerConsultaTelematica([](const std::string&) { return false; });
    if (!v->AbrirSolicitud(argv[2]))
        return 1;
    principal.MostrarVentanaDocumento(v);
    v->Modelo()->PonerCampo(argv[3], argv[4]);
    v->Modelo()->MarcarModificada();
    auto* copia = v->findChild<vintara::TAutoguardado*>();
    if (!copia)
        return 1;
    copia->Ahora();
    std::printf("llest\n");
    std::fflush(stdout);
    return app.exec();
}
