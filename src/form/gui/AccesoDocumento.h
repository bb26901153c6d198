#pragma once
// What a document window needs before it shows a document: the document's lock (held while
// the window is open, so no command or other window writes it meanwhile), or, when another
// holds it, the user's choice of a read-only view; and the user's decision about a
// submission left pending by an earlier run.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "server/DiarioPresentacion.h"
#include "storage/BloqueoFichero.h"

class QWidget;

namespace vintara {

class EspacioTrabajo;
class TJustificacion;
struct TEstadoVentana;

struct TAccesoDocumento {
    std::optional<TBloqueo> bloqueo;
    bool soloLectura = false; // another holds it and the user chose to look only
    bool cancelado = false;   // another holds it and the user did not want to look
};

TAccesoDocumento AccederDocumento(QWidget* padre, const std::filesystem::path& fichero,
                                  const std::string& nombre);

enum class DecisionPendiente { Reprendre, Descartar, MesEndavant };
DecisionPendiente PreguntarPendiente(QWidget* padre, const std::string& nombre,
                                     const TPresentacionPendiente& pendiente);

// When the document has a pending submission: explains it, asks, and resumes (sending the
// data again under its code, through the connection window, whose "Sortir" keeps it
// pending), discards it or leaves it for later. True when one was pending (the window then
// shows its document again: it may have become presented). espera shows and hides the wait
// message while the data are prepared.
bool ResolverPendiente(QWidget* padre, const EspacioTrabajo& espacio,
                       const std::filesystem::path& fichero, TJustificacion& j,
                       TEstadoVentana& estado, bool telematico,
                       const std::function<void(bool)>& espera = {});

// When the document has a recovery copy (its window ended without a clean save or close):
// offers to compare it with the saved document, then to recover it (it becomes the
// document) or discard it. Before the document is read.
void OfrecerRecuperacion(QWidget* padre, const std::filesystem::path& fichero,
                         const std::string& nombre);

// A save found the document changed on disk by another writer. Asks whether to keep this
// window's data under a new name (true) or to reload the saved document (false).
bool PreguntarCambioEnDisco(QWidget* padre, const std::string& motivo,
                            const std::string& nombreNuevo);
// "<nombre>-2", "-3"…: the first name without a document in the folder.
std::string NombreLibre(const EspacioTrabajo& espacio, const std::string& nombre);

// Minutes between recovery copies from the workspace's settings (the default when they
// cannot be read).
int MinutosRecuperacionEspacio(const EspacioTrabajo& espacio);

// Why a read-only window refuses to write.
inline constexpr std::string_view TextoSoloLectura =
    "Aquesta sol·licitud està oberta només per consultar-la (una altra finestra o ordre la té "
    "oberta per modificar-la): no s'hi pot desar res.";

} // namespace vintara
