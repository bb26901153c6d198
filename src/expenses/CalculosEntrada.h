#pragma once
// What the payroll, invoice and country dialogs compute and check, as plain functions so
// that the dialogs only show the results.
#include <optional>
#include <string>
#include <string_view>

namespace vintara {

// A refused entry: the text to show and the field that gets the focus.
struct TRechazo {
    std::string mensaje;
    std::string campo;
};

// Payroll cost per hour: NumeroAImporte(Redondear(2, (C x Q / 100 - B + S) / H)), computed
// in that order; empty when any input is empty or H is 0.
std::string CosteHoraNomina(std::string_view salario, std::string_view contingencias,
                            std::string_view bonificaciones, std::string_view cuota,
                            std::string_view horasTrabajadas);
// Cost presented: Redondear(2, hours charged x the rounded cost per hour); empty when
// either is empty.
std::string CostePresentadoNomina(std::string_view costeHora, std::string_view horasImputadas);
// Hours charged above hours worked are refused, with the focus on hours worked.
std::optional<TRechazo> ComprobarHorasNomina(std::string_view horasTrabajadas,
                                             std::string_view horasImputadas);

// Invoice amount presented: imputed + imputed VAT; an unreadable text counts as 0.
std::string ImportePresentadoFactura(std::string_view imputado, std::string_view imputadoIva);
// Out-of-period mark: "SI" / "NO", or nothing (the mark stays) when a date is missing.
std::optional<std::string> ForaTerminiFactura(std::string_view fecha, std::string_view inicio,
                                              std::string_view fin);
// The amount consistency checks on absolute values, in their order.
std::optional<TRechazo> ComprobarImportesFactura(std::string_view base, std::string_view imputado,
                                                 std::string_view iva,
                                                 std::string_view imputadoIva);

// Units presented of a country, on leaving the field: integer validator, at most 99,
// rewritten as its integer value. Returns the message (or message code) when refused.
std::optional<std::string> ValidarUnidadesPais(std::string& texto);
// Accept of the country dialog: units presented required; documentation required unless
// the units presented are 0.
std::optional<TRechazo> ComprobarPais(std::string_view unidadesPresentadas,
                                      std::string_view documentacion);

} // namespace vintara
