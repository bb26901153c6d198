/*
 * Computes and checks the amounts of payroll, invoice and country expense entries directly from
 * the texts of their fields. Computed values come back as text, empty when a payroll input is
 * missing or not yet a number. Most checks answer nothing when the data is acceptable, or else a
 * message with the name of the field at fault. Two readings of a number serve these uses: one
 * reports that there is no value, the other takes zero.
 */
#include "expenses/CalculosEntrada.h"

#include <cmath>

#include "model/Validadores.h"
#include "storage/Utilidades/Fechas.h"
#include "storage/Utilidades/Numeros.h"

namespace vintara {
namespace {

// For sums and comparisons, where unreadable text counts as zero instead of stopping the check.
double NumeroOCero(std::string_view t) {
    try {
        return ImporteTecleadoANumero(t);
    } catch (const std::exception&) {
        return 0;
    }
}

// A text still being typed ("," alone, "1.") has no value yet: the computed fields stay
// empty until the field's own check on leaving has accepted it.
std::optional<double> Numero(std::string_view t) {
    try {
        return ImporteTecleadoANumero(t);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string CampoVacio(std::string_view nombre) {
    return "El camp \"" + std::string(nombre) + "\" no pot estar buit.";
}

} // namespace

std::string CosteHoraNomina(std::string_view s, std::string_view c, std::string_view b,
                            std::string_view q, std::string_view h) {
    if (s.empty() || c.empty() || b.empty() || q.empty() || h.empty())
        return {};
    const auto horas = Numero(h), sn = Numero(s), cn = Numero(c), bn = Numero(b), qn = Numero(q);
    // Zero hours would divide by zero, so the result stays empty.
    if (!horas || !sn || !cn || !bn || !qn || *horas == 0)
        return {};
    // q is a percentage of c. With c 20000, q 30, b 500, s 20000 and h 1600: (6000 - 500 + 20000)
    // / 1600 = 15.9375, rounded to 15.94.
    const double v = (*cn * *qn / 100 - *bn + *sn) / *horas;
    return NumeroAImporte(Redondear(2, v));
}

std::string CostePresentadoNomina(std::string_view costeHora, std::string_view horasImputadas) {
    if (costeHora.empty() || horasImputadas.empty())
        return {};
    const auto horas = Numero(horasImputadas), coste = Numero(costeHora);
    if (!horas || !coste)
        return {};
    return NumeroAImporte(Redondear(2, *horas * *coste));
}

std::optional<TRechazo> ComprobarHorasNomina(std::string_view trabajadas,
                                             std::string_view imputadas) {
    // Equal hours pass.
    if (NumeroOCero(imputadas) > NumeroOCero(trabajadas))
        return TRechazo{
            "Les hores treballades han de ser més grans o iguals que les hores imputades.",
            "horest"};
    return std::nullopt;
}

std::string ImportePresentadoFactura(std::string_view imputado, std::string_view imputadoIva) {
    return NumeroAImporte(NumeroOCero(imputado) + NumeroOCero(imputadoIva));
}

std::optional<std::string> ForaTerminiFactura(std::string_view fecha, std::string_view inicio,
                                              std::string_view fin) {
    if (fecha.empty() || inicio.empty() || fin.empty())
        return std::nullopt;
    // Both ends of the period belong to it: for 1 January to 31 December, an invoice of 31
    // December gives "NO" and one of the next day "SI".
    const TFecha f = TextoAFecha(fecha);
    if (TextoAFecha(inicio) > f)
        return "SI";
    if (TextoAFecha(fin) >= f)
        return "NO";
    return "SI";
}

std::optional<TRechazo> ComprobarImportesFactura(std::string_view base, std::string_view imputado,
                                                 std::string_view iva,
                                                 std::string_view imputadoIva) {
    // Sizes are compared without sign, so a negative invoice follows the same limits: base -100
    // with imputado -80 passes.
    const double b = std::fabs(NumeroOCero(base)), i = std::fabs(NumeroOCero(imputado)),
                 v = std::fabs(NumeroOCero(iva)), vi = std::fabs(NumeroOCero(imputadoIva));
    if (i > b)
        return TRechazo{"L'import base de la factura ha ser més gran o igual que l'import imputat",
                        "importbase"};
    if (vi > v)
        return TRechazo{"L'import IVA ha de ser més gran o igual que l'import imputat d'IVA",
                        "importiva"};
    // Reached only when both earlier limits hold. Base 100, imputado 10, iva 21 and imputadoIva 15
    // pass those and are refused here, as 15 exceeds 10.
    if (vi > i)
        return TRechazo{"L'import imputat de l'IVA no pot ser més gran que l'import imputat",
                        "importdezere"};
    if (v > b)
        return TRechazo{"L'import IVA no pot ser més gran que l'import base factura", "importiva"};
    return std::nullopt;
}

std::optional<std::string> ValidarUnidadesPais(std::string& texto) {
    if (texto.empty())
        return std::nullopt;
    std::string codigo;
    // On failure codigo holds the message to return. The test must come before stoll, which throws
    // on text that is not a number.
    if (!vEntero(texto, codigo))
        return codigo;
    const long long v = std::stoll(texto);
    if (v > 99)
        return std::string("El valor introduït ha de ser menor o igual que 99.");
    // Rewrites the caller's text in plain form, without leading zeros; a refused text is left
    // untouched.
    texto = std::to_string(v);
    return std::nullopt;
}

std::optional<TRechazo> ComprobarPais(std::string_view unidades, std::string_view documentacion) {
    if (unidades.empty())
        return TRechazo{CampoVacio("Unitats presentades"), "uni_pre"};
    // Zero units need no documentation: "0" passes without it, "3" does not.
    if (documentacion.empty() && NumeroOCero(unidades) != 0)
        return TRechazo{CampoVacio("Documentació que presenta"), "documentacio"};
    return std::nullopt;
}

} // namespace vintara
