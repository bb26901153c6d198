/*
 * Runs the cover page's checks on the values already stored in the justification. A refusal
 * empties the offending field and returns its message code with the field's name; an empty result
 * means nothing was refused. Leaving a field and changing the month or year share the same date
 * check.
 */
#include "form/CamposPortada.h"

#include "form/Justificacion.h"
#include "model/Validadores.h"

namespace vintara {
namespace {

void CopiarADeclaraciones(TJustificacion& j, std::string_view campo) {
    if (j.PaginaVisible("declaracions"))
        j.PonerCampo("a_" + std::string(campo), j.Campo(campo));
}

// A date still missing a part is accepted, as it cannot be judged yet. For 31 February the day
// alone is emptied, while month and year stay.
std::optional<TRechazoCampo> ComprobarFecha(TJustificacion& j) {
    const std::string dia = j.Campo("soldiaf"), mes = j.Campo("solmesf"),
                      anyo = j.Campo("solanyof");
    if (dia.empty() || mes.empty() || anyo.empty())
        return std::nullopt;
    std::string codigo;
    if (vFecha(dia, mes, anyo, "cat", codigo))
        return std::nullopt;
    j.PonerCampo("soldiaf", "");
    return TRechazoCampo{codigo, "soldiaf"};
}

} // namespace

std::optional<TRechazoCampo> SalirCampoPortada(TJustificacion& j, std::string_view campo) {
    std::string texto = j.Campo(campo), codigo;
    if (campo == "soldni" || campo == "a_xmlNifpersona") {
        // The check may rewrite texto, so the text is stored again after it passes.
        if (vNIF(texto, codigo)) {
            j.PonerCampo(campo, texto);
            return std::nullopt;
        }
        j.PonerCampo(campo, "");
        return TRechazoCampo{codigo, std::string(campo)};
    }
    if (campo == "soldiaf") {
        if (!vDia(texto, codigo)) {
            j.PonerCampo(campo, "");
            return TRechazoCampo{codigo, "soldiaf"};
        }
        if (!j.Campo("solmesf").empty() && !j.Campo("solanyof").empty())
            return ComprobarFecha(j);
        return std::nullopt;
    }
    // Leaving the month or year only copies it; the date is checked by CambioFechaPortada.
    if (campo == "solmunif" || campo == "solmesf" || campo == "solanyof")
        CopiarADeclaraciones(j, campo);
    return std::nullopt;
}

std::optional<TRechazoCampo> CambioFechaPortada(TJustificacion& j, std::string_view campo) {
    // Copied before the check, so the declarations page follows even when the date is refused.
    CopiarADeclaraciones(j, campo);
    return ComprobarFecha(j);
}

std::string FicheroAyuda(int numero) {
    return "ajuda" + std::to_string(numero) + ".rvf";
}

// Height comes first: help 12 gives 205 high by 328 wide, while 18 and 37 give nothing.
std::optional<TDimensionesAyuda> DimensionesAyuda(int n) {
    if ((n >= 11 && n <= 15) || n == 20 || (n >= 27 && n <= 29) || n == 38 ||
        (n >= 43 && n <= 45) || n == 54)
        return TDimensionesAyuda{205, 328};
    if (n == 16 || n == 19 || n == 23)
        return TDimensionesAyuda{250, 450};
    if (n == 17 || n == 21 || n == 22 || n == 24 || n == 30 || n == 35)
        return TDimensionesAyuda{300, 450};
    if (n == 33 || n == 34)
        return TDimensionesAyuda{260, 328};
    if (n == 39)
        return TDimensionesAyuda{350, 450};
    if (n >= 40 && n <= 42)
        return TDimensionesAyuda{700, 800};
    if (n == 36)
        return TDimensionesAyuda{200, 350};
    return std::nullopt;
}

} // namespace vintara
