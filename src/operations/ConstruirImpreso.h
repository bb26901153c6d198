#pragma once
// The print document of a justification: page 1 (the cover) filled from the window's fields,
// one detail sheet per budget line of every participant, the declarations of other aids
// and of every further participant, and the attached report. The same document is what the
// send-data request packs.
#include <filesystem>
#include <string>

#include "printing/PlantillasImpreso.h"
#include "printing/TXMLTFORMS.h"

namespace vintara {

class TJustificacion;

enum class ModoImpreso { Definitivo, Borrador };

struct TOrigenImpreso {
    LectorPlantilla plantillas;
    std::filesystem::path rutaSolicitudes; // documents folder (the attached report's folder)
};

// Throws ErrorVintara: a template that cannot be read, "1001" for an amount that cannot be
// read, a participant's kept text that cannot be parsed, an attachment that cannot be read.
// codigo: the agency code to print (empty: the header's codigoZEFOR).
TXMLTFORMS ConstruirImpreso(TJustificacion& j, const TOrigenImpreso& origen, ModoImpreso modo,
                            const std::string& codigo);
// The same giving back the send form page 1 shows (GenerarXmlEnvio of the justification's
// DatosEnvio), for a send to attach: every participant is read once for both.
TXMLTFORMS ConstruirImpreso(TJustificacion& j, const TOrigenImpreso& origen, ModoImpreso modo,
                            const std::string& codigo, std::string& xmlEnvio);
// The print of a document in state "PresentadaM": no barcode, the declarations pages filled
// from the window's fields.
TXMLTFORMS ConstruirImpresoManual(TJustificacion& j, const TOrigenImpreso& origen, ModoImpreso modo,
                                  const std::string& codigo);

// The same print documents written into escritor as they are made, for a print that is not
// kept (the T-FORMS text sent or shown): each page goes as soon as it is made, and is not
// held, but for pages made before page 1, which wait for it; page 1 takes the send form
// without a copy of it. The attachments are given to escritor, which is left to finish.
// Throws as ConstruirImpreso, with whatever escritor had written by then gone out.
void EscribirImpreso(TJustificacion& j, const TOrigenImpreso& origen, ModoImpreso modo,
                     const std::string& codigo, TEscritorTForms& escritor);
// The same giving back the send form page 1 shows as ComprimirZlib compresses it.
void EscribirImpreso(TJustificacion& j, const TOrigenImpreso& origen, ModoImpreso modo,
                     const std::string& codigo, std::string& envioZlib, TEscritorTForms& escritor);
void EscribirImpresoManual(TJustificacion& j, const TOrigenImpreso& origen, ModoImpreso modo,
                           const std::string& codigo, TEscritorTForms& escritor);

} // namespace vintara
