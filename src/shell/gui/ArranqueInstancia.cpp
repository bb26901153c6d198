#include "shell/gui/ArranqueInstancia.h"

#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <system_error>

#include "shell/MensajeInstancia.h"
#include "shell/TextosPanel.h"
#include "shell/gui/AtenderInstancia.h"
#include "shell/gui/InstanciaUnica.h"
#include "shell/gui/TFPrincipal.h"
#include "storage/EspacioTrabajo.h"

namespace vintara {

namespace {

// How long a later start waits for the running instance before it goes on by itself.
constexpr std::chrono::seconds kEsperaEntrega(4);

} // namespace

TInicioInstancia IniciarInstancia(const EspacioTrabajo& espacio,
                                  const std::optional<std::filesystem::path>& documento) {
    TInicioInstancia r;
    if (std::error_code ec; !std::filesystem::is_directory(espacio.Raiz(), ec))
        return r; // a new workspace: nobody can be running on it
    r.instancia = RegistrarInstancia(espacio);
    if (r.instancia->bloqueo || r.instancia->aviso.empty())
        return r;
    const QString socket = NombreSocketInstancia(espacio);
    if (documento && !LeerMensajeInstancia(MensajeInstancia(documento))) {
        // What the running instance would say: this start has nothing to give it.
        QMessageBox::warning(nullptr, QStringLiteral("Vintara"),
                             QString::fromUtf8(TextosPanel::ErrorAbrir.data(),
                                               qsizetype(TextosPanel::ErrorAbrir.size())));
        EntregarAInstancia(socket, std::nullopt, kEsperaEntrega);
        r.salir = 1;
        return r;
    }
    switch (EntregarAInstancia(socket, documento, kEsperaEntrega)) {
    case EntregaInstancia::Entregada:
        r.salir = 0;
        break;
    case EntregaInstancia::SinRespuesta:
        std::fprintf(stderr, "vintara: %s\n", kInstanciaNoRespon.data());
        r.instancia->aviso = std::string(kInstanciaNoRespon) + "\n\n" + r.instancia->aviso;
        break;
    case EntregaInstancia::SinInstancia:
        break;
    }
    return r;
}

std::unique_ptr<TServidorInstancia> EscucharInstancia(const EspacioTrabajo& espacio,
                                                      const TInstanciaEspacio& instancia,
                                                      TFPrincipal& principal) {
    if (!instancia.bloqueo)
        return nullptr;
    auto servidor = std::make_unique<TServidorInstancia>();
    if (!servidor->Escuchar(NombreSocketInstancia(espacio))) {
        std::fprintf(stderr, "vintara: %s\n",
                     "no es pot obrir el sòcol de la carpeta de treball; cada inici anirà a part");
        return nullptr;
    }
    auto* atender = new TAtenderInstancia(principal);
    QObject::connect(servidor.get(), &TServidorInstancia::Pedido, atender,
                     [atender](const std::optional<std::filesystem::path>& d) {
                         // After the answer has gone: the later start is not kept waiting on
                         // this instance's questions.
                         QTimer::singleShot(0, atender, [atender, d] { atender->Atender(d); });
                     });
    return servidor;
}

} // namespace vintara
