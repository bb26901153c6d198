#pragma once
// "Exporta…" of an expense frame: the destination through the file dialog layer, the sheets
// written as CSV or XLSX by its extension, and one message saying what was written.
#include <QString>
#include <vector>

#include "expenses/ExportarGastos.h"

class QWidget;

namespace vintara {

void ExportarHojasConDialogo(QWidget* padre, const std::vector<THojaExportada>& hojas,
                             const QString& nombreSugerido);

} // namespace vintara
