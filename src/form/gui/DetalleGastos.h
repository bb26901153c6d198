#pragma once
// The expense tabs of the participant shown ("Detall despeses"): a tab per budget line (a
// set of them under one tab where the lines form a group), whose frame is built when the tab
// is first shown or a command reaches it. They are built again whenever the participant's
// lines are, with the user's place in them kept.
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <cstddef>
#include <functional>
#include <vector>

class QTabWidget;
class QWidget;

namespace vintara {

class TFrameDespesa;
class TPaginasVentana;
class TPuenteDeshacer;
struct TEdicionLinea;
struct TSolicitudVentana;

class TDetalleGastos : public QObject {
    Q_OBJECT
public:
    TDetalleGastos(QWidget* ventana, TSolicitudVentana& solicitud, TPuenteDeshacer& deshacer,
                   TPaginasVentana& paginas);

    // The participant shown changed: the tabs are built again.
    void Reconstruir();
    // Runs a model operation that may build the expense lines again: the frames let go of
    // them first and are built again afterwards, also when it fails, and the whole window
    // shows the model again. The user stays on the expense tab they were on.
    void ConLineasNuevas(const std::function<void()>& operacion);
    // Every frame of the participant shown, those not built yet built now.
    std::vector<TFrameDespesa*> Frames();
    // A tab page was shown: its frame is built if it waits. The frame, or nullptr when
    // `pagina` is no page waiting.
    TFrameDespesa* ConstruirDiferido(const QObject* pagina);
    // An undo step on the participant's line `indice`, shown where it happened.
    void AplicarLinea(std::size_t indice, const TEdicionLinea& e, bool deshacer);
    // The frames let go of their lines (the model goes).
    void Soltar();

signals:
    // An expense line changed: the participant's cost and state follow.
    void GastoCambiado();

private:
    // Where the user is in the expense tabs: the pages shown (outer first), and in the frame
    // shown each list's current cell and scroll, and the input with the focus, all by name.
    // Brought back after a rebuild; what is no longer there is passed over.
    struct TVista {
        QStringList pestanas;
        struct Lista {
            QString nombre;
            int fila = -1, columna = -1, desplazamiento = 0;
        };
        std::vector<Lista> listas;
        QString foco;
    };
    TVista Vista();
    void Restaurar(const TVista& vista);
    // The frame of the participant's line `indice`, built if it was waiting; nullptr when
    // the line has no tab.
    TFrameDespesa* FrameDeLinea(std::size_t indice);
    void Refrescar();

    QWidget* ventana_;
    TSolicitudVentana& s_;
    TPuenteDeshacer& deshacer_;
    TPaginasVentana& paginas_;
    QTabWidget* detalle_;
    std::vector<TFrameDespesa*> frames_; // built
    struct FrameDiferido {
        QPointer<QWidget> pagina; // the tab page the frame goes into
        std::size_t linea;
        QString titulo; // the tab's text
    };
    std::vector<FrameDiferido> diferidos_; // not built yet
};

} // namespace vintara
