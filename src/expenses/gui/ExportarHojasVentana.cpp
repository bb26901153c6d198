/*
 * Asks for a destination, hands the sheets to ExportarHojas and reports either the files written
 * or the error.
 */
#include "expenses/gui/ExportarHojasVentana.h"

#include <QDir>

#include "form/gui/ControlesCampo.h"
#include "shell/gui/Avisos.h"

namespace vintara {

void ExportarHojasConDialogo(QWidget* padre, const std::vector<THojaExportada>& hojas,
                             const QString& nombreSugerido) {
    QString destino = Avisos::Actual().GuardarFichero(
        padre, QStringLiteral("Exporta les despeses (.xlsx o .csv)"),
        QDir::home().filePath(nombreSugerido + QStringLiteral(".xlsx")));
    // An empty path means the dialog was cancelled, so nothing is written and no message appears.
    if (destino.isEmpty())
        return;
    // A name without a known extension is written as a workbook.
    if (!destino.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive) &&
        !destino.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        destino += QStringLiteral(".xlsx");
    const auto r = ExportarHojas(hojas, destino.toStdString());
    if (!r) {
        Avisos::Actual().Informar(padre, r.error(), IconoAviso::Error);
        return;
    }
    // The result is a list of files, and the message gives each path its own line.
    std::string escritos;
    for (const auto& f : r.valor())
        escritos += "\n" + f.string();
    Avisos::Actual().Informar(padre, "S'han exportat les despeses a:" + escritos);
}

} // namespace vintara
