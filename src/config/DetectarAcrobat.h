#pragma once
// The PDF viewer of this desktop: the default handler of application/pdf, else a known
// viewer on PATH. The warning that printing shows when there is none (or an old one) is
// decided here; the GUI only shows it.
#include <optional>
#include <string>
#include <string_view>

#include "storage/Utilidades/Sistema.h"

namespace vintara {

struct TVisorPdf {
    std::string version = "0.0"; // unknown versions stay as given
    // VisorPorDefecto ("acrobat") for the desktop's default handler, the full path of a viewer
    // found on PATH, or empty.
    std::string ruta;
    std::string nombre; // desktop entry or program name, for reports
};

// version: the starting version (empty gives "0.0").
TVisorPdf DetectarAcrobat(const TSistema& sistema, std::string_view version = {});

// The warning's text when one is to be shown: no viewer, or a viewer of version 6.
std::optional<std::string> TextoAvisoAcrobat(const TVisorPdf& visor);

} // namespace vintara
