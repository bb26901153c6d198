#pragma once
// What a print started from a window needs from the desktop: the PDF viewer warning, the
// Java detection, the opening of the PDF and, when nothing opens it, where it is.
#include <QWidget>
#include <filesystem>

#include "operations/ImprimirSolicitud.h"
#include "storage/EspacioTrabajo.h"

namespace vintara {

// The viewer a print opens its PDF with when the settings do not ask for the desktop's
// (visor/escriptori "S"): the application's own preview.
inline constexpr std::string_view VisorIntern = "intern";
bool VisorEscritorioElegido(const EspacioTrabajo& espacio);

void PonerDeteccionesImpresion(TEntornoImpresion& e, QWidget* padre, const EspacioTrabajo& espacio,
                               const TSistema& sistema);

// Tells where the PDF is and offers to open its folder.
void AvisarPdfSinAbrir(QWidget* padre, const std::filesystem::path& pdf);

} // namespace vintara
