#include "VentanaPrueba.h"

#include "Soporte.h"
#include "form/Justificacion.h"
#include "form/gui/TFPIC.h"
#include "model/NormalizarProyecto.h"
#include "shell/EspacioTrabajo.h"
#include "shell/gui/TFPrincipal.h"
#include "storage/Utilidades/Ficheros.h"
#include "storage/Xml.h"

namespace vintara::test {

std::filesystem::path CrearJustificacionPrueba(const EspacioTrabajo& espacio,
                                               const std::string& nombre, const std::string& nif) {
    const TXml datos = TXml::Leer(LeerFichero(Fixtures() / "proyectos" / "IND12-0001.xml"));
    TJustificacion j = TJustificacion::Nueva(nombre, NormalizarProyecto(datos), false);
    if (!nif.empty())
        j.PonerCampo("solnif", nif);
    j.GuardarSolicitud(espacio.Documento(nombre));
    return espacio.Documento(nombre);
}

TFPIC* AbrirVentanaPrueba(TFPrincipal& principal, const std::string& nombre, bool telematico) {
    auto* v = new TFPIC(principal);
    v->PonerConsultaTelematica([telematico](const std::string&) { return telematico; });
    if (!v->AbrirSolicitud(nombre)) {
        delete v;
        return nullptr;
    }
    principal.MostrarVentanaDocumento(v);
    return v;
}

} // namespace vintara::test
