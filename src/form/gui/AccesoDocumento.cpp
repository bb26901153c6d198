#include "form/gui/AccesoDocumento.h"

#include "form/Justificacion.h"
#include "server/PresentarJustificacion.h"
#include "shell/gui/Avisos.h"

namespace vintara {

TAccesoDocumento AccederDocumento(QWidget* padre, const std::filesystem::path& fichero,
                                  const std::string& nombre) {
    TAccesoDocumento a;
    std::string titular;
    a.bloqueo = TBloqueo::Intentar(fichero, &titular);
    if (a.bloqueo)
        return a;
    const std::string pregunta = "La sol·licitud " + nombre +
                                 " ja està oberta per modificar-la a " + titular +
                                 ".\n\nVoleu obrir-la només per consultar-la?";
    if (Avisos::Actual().Preguntar(padre, pregunta, IconoAviso::Advertencia))
        a.soloLectura = true;
    else
        a.cancelado = true;
    return a;
}

DecisionPendiente PreguntarPendiente(QWidget* padre, const std::string& nombre,
                                     const TPresentacionPendiente& pendiente) {
    const std::string explicacion = ExplicacionPendiente(nombre, pendiente);
    if (Avisos::Actual().Preguntar(padre, explicacion + "\n\nVoleu reprendre-la ara?"))
        return DecisionPendiente::Reprendre;
    if (Avisos::Actual().Preguntar(
            padre,
            "Voleu descartar la presentació pendent amb el codi " + pendiente.codigo +
                "?\n\nSi no la descarteu, se us tornarà a oferir la propera vegada que obriu la "
                "sol·licitud o n'obtingueu el codi.",
            IconoAviso::Advertencia))
        return DecisionPendiente::Descartar;
    return DecisionPendiente::MesEndavant;
}

bool ResolverPendiente(QWidget* padre, const EspacioTrabajo& espacio,
                       const std::filesystem::path& fichero, TJustificacion& j,
                       TEstadoVentana& estado, bool telematico) {
    std::optional<TPresentacionPendiente> p;
    try {
        p = PresentacionPendiente(fichero);
    } catch (const std::exception& e) {
        Avisos::Actual().Informar(padre, e.what(), IconoAviso::Error);
        return true;
    }
    if (!p)
        return false;
    switch (PreguntarPendiente(padre, j.Nombre(), *p)) {
    case DecisionPendiente::Reprendre: {
        const TPresentacion r = ReprendrePresentacion(espacio, fichero, j, estado, telematico);
        Avisos::Actual().Informar(padre, r.mensaje,
                                  r.presentada && !r.pendiente ? IconoAviso::Informacion
                                                               : IconoAviso::Advertencia);
        break;
    }
    case DecisionPendiente::Descartar:
        DescartarPresentacionPendiente(fichero);
        break;
    case DecisionPendiente::MesEndavant:
        break;
    }
    return true;
}

} // namespace vintara
