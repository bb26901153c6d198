#include "operations/PresentarSinCodigo.h"

#include "form/EstadoVentana.h"
#include "form/Justificacion.h"
#include "form/ModosJustificacion.h"
#include "server/DiarioPresentacion.h"
#include "storage/Documento.h"

namespace vintara {

Resultado<std::string> PresentarSinCodigo(const std::filesystem::path& fichero, TJustificacion& j,
                                          TEstadoVentana& ventana, double t) {
    if (const Estado e = j.GuardarParticipant(j.ParticipanteActual(), false); !e)
        return Resultado<std::string>::Error(e.error());
    TSolicitud& doc = j.Documento();
    const std::string codigoAntes = doc.CodigoZEFOR();
    const std::string estadoAntes = doc.Estado();
    const std::string codigo = CodigoLocal(t);
    doc.PonerCabecera("codigoZEFOR", codigo);
    doc.PonerCabecera("estado", EstadoPresentadaM);
    // The code displays are fields of the document: they are set before it is saved.
    TEstadoVentana nuevo = ventana;
    AplicarEstadoDocumento(nuevo, j);
    try {
        j.GuardarSolicitud(fichero); // atomic: the old file stays whole if this fails
    } catch (const std::exception& e) {
        doc.PonerCabecera("codigoZEFOR", codigoAntes);
        doc.PonerCabecera("estado", estadoAntes);
        TEstadoVentana antes = ventana;
        AplicarEstadoDocumento(antes, j); // the code displays as they were
        return Resultado<std::string>::Error(e.what());
    }
    // The agency code of an unanswered send is given up: the document is presented on paper
    // under its local code, and resuming the other would send it twice.
    BorrarDiario(fichero);
    ventana = std::move(nuevo);
    return codigo;
}

} // namespace vintara
