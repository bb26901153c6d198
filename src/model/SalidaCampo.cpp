/*
 * Runs the checks for a field the user leaves and gathers its new text and the messages to show.
 * The validators report a code, which ObtenerMensaje turns into text in the language held by
 * IdiomaMensajes, except for the length check, which supplies its own text. A rejected value
 * leaves the field's new text empty.
 */
#include "model/SalidaCampo.h"

#include "model/IdiomaMensajes.h"
#include "model/Mensajes.h"
#include "model/Validadores.h"
#include "storage/Utilidades/Fechas.h"

namespace vintara {

std::string MensajeObligatorio(std::string_view nombreCampo, std::string_view idioma) {
    // Any language other than "es" gets the Catalan sentence.
    std::string m = idioma == "es" ? "El campo \"" : "El camp \"";
    m += nombreCampo;
    m += idioma == "es" ? "\" no puede estar vacío." : "\" no pot estar buit.";
    return m;
}

TSalidaCampo SalirImporteAyuda(std::string texto, int longitud,
                               const std::filesystem::path& carpetaPrograma) {
    if (texto.empty())
        return {};
    TSalidaCampo s;
    // The check may rewrite its argument, so it works on a copy and the typed text stays available
    // for the length check.
    std::string leido = texto, codigo;
    const bool ok = vImportePositivo(leido, codigo);
    if (!ok)
        s.mensajes.push_back(ObtenerMensaje(codigo, IdiomaMensajes(), carpetaPrograma));
    // The length check sees the text as the first check left it.
    std::string paraLongitud = ok ? leido : texto, mensaje;
    // This runs even after the first check failed, so one amount can yield two messages, the
    // amount's first.
    if (!vLongitudMaxima(paraLongitud, longitud, mensaje)) {
        s.mensajes.push_back(mensaje);
        return s;
    }
    s.texto = ok ? paraLongitud : std::string();
    return s;
}

TSalidaCampo SalirFechaAyuda(std::string texto, const std::filesystem::path& carpetaPrograma) {
    TSalidaCampo s;
    std::string codigo;
    if (ValidarFecha(texto, codigo)) {
        s.texto = texto;
        return s;
    }
    s.mensajes.push_back(ObtenerMensaje(codigo, IdiomaMensajes(), carpetaPrograma));
    return s;
}

} // namespace vintara
