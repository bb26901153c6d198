#include "expenses/CalculosEntrada.h"

#include <cmath>

#include "form/Validadores.h"
#include "storage/Utilidades/Fechas.h"
#include "storage/Utilidades/Numeros.h"

namespace vintara {
namespace {

double NumeroOCero(std::string_view t) {
    try {
        return TextoANumero(t);
    } catch (const std::exception&) {
        return 0;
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
    const double horas = TextoANumero(h);
    if (horas == 0)
        return {};
    const double v =
        (TextoANumero(c) * TextoANumero(q) / 100 - TextoANumero(b) + TextoANumero(s)) / horas;
    return NumeroAImporte(Redondear(2, v));
}

std::string CostePresentadoNomina(std::string_view costeHora, std::string_view horasImputadas) {
    if (costeHora.empty() || horasImputadas.empty())
        return {};
    return NumeroAImporte(Redondear(2, TextoANumero(horasImputadas) * TextoANumero(costeHora)));
}

std::optional<TRechazo> ComprobarHorasNomina(std::string_view trabajadas,
                                             std::string_view imputadas) {
    if (TextoANumero(imputadas) > TextoANumero(trabajadas))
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
    const double b = std::fabs(TextoANumero(base)), i = std::fabs(TextoANumero(imputado)),
                 v = std::fabs(TextoANumero(iva)), vi = std::fabs(TextoANumero(imputadoIva));
    if (i > b)
        return TRechazo{"L'import base de la factura ha ser més gran o igual que l'import imputat",
                        "importbase"};
    if (vi > v)
        return TRechazo{"L'import IVA ha de ser més gran o igual que l'import imputat d'IVA",
                        "importiva"};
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
    if (!vEntero(texto, codigo))
        return codigo;
    const long long v = std::stoll(texto);
    if (v > 99)
        return std::string("El valor introduït ha de ser menor o igual que 99.");
    texto = std::to_string(v);
    return std::nullopt;
}

std::optional<TRechazo> ComprobarPais(std::string_view unidades, std::string_view documentacion) {
    if (unidades.empty())
        return TRechazo{CampoVacio("Unitats presentades"), "uni_pre"};
    if (documentacion.empty() && TextoANumero(unidades) != 0)
        return TRechazo{CampoVacio("Documentació que presenta"), "documentacio"};
    return std::nullopt;
}

} // namespace vintara
