#pragma once
// The attached report of a justification (the memòria): attaching a chosen PDF into the
// document's attachment folder, viewing and detaching it, and removing the files of the
// folder that are no longer the attachment. The window owns the dialogs, the wait window
// and the field `ruta`; these operations tell it what to show and what `ruta` becomes.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "printing/ComprobacionAdjuntoPDF.h"
#include "storage/CarpetaAdjuntos.h"

namespace vintara {

// 15 x 1024 x 1024 bytes; one more is refused.
inline constexpr std::uintmax_t TamanoMaximoAdjunto = 15728640;

enum class TipoMensajeAdjunto { Informacion, Advertencia, Error };

struct TResultadoAdjunto {
    bool cambiado = false; // ruta (and, when detaching, rutacodificada) take `ruta`
    std::string ruta;
    std::string mensaje; // shown once the wait window is closed; empty: nothing to show
    TipoMensajeAdjunto tipo = TipoMensajeAdjunto::Informacion;
};

// Attaching the chosen file S (the steps after the file dialog, inside the wait window):
// name test, size limit, cleaned name not yet in the folder, outside check with the library
// as fallback, copy into the folder. Every refusal leaves ruta unchanged; a Java command
// that cannot be started comes back as an error message, with ruta unchanged too.
// rutaActual: the attachment the document names now, when the caller knows it; a file of
// the folder with the new name that is not it is a leftover of an attach that never reached
// the document (a killed run, a failed save) and is replaced instead of refused.
TResultadoAdjunto AdjuntarMemoria(const std::filesystem::path& carpetaAdjuntos,
                                  const std::filesystem::path& elegido,
                                  const TComprobadorAdjunto& comprobador,
                                  std::optional<std::string_view> rutaActual = std::nullopt);
// Takes back the copy of an attach whose document could not be saved.
void DeshacerAdjunto(const std::filesystem::path& carpetaAdjuntos, std::string_view ruta);

// The attached file to open in the viewer, or nothing ("L'arxiu adjuntat no existeix.").
std::optional<std::filesystem::path> AdjuntoParaVer(const std::filesystem::path& carpetaAdjuntos,
                                                    std::string_view ruta);

// Detaching: when the attached file exists, confirmar is asked ("Desitja esborrar l'arxiu
// adjunt?") and Yes empties ruta and rutacodificada; the file itself goes at the next save
// or close. When it does not exist: "El fitxer no es troba al directori.".
TResultadoAdjunto DesadjuntarMemoria(const std::filesystem::path& carpetaAdjuntos,
                                     std::string_view ruta,
                                     const std::function<bool(std::string_view)>& confirmar);

} // namespace vintara
