#pragma once
// The large justification every benchmark measures: 10 participants x 30 budget lines, each
// line with N invoices.
#include <string>

#include "form/Justificacion.h"

namespace vintara::bench {

inline constexpr int kParticipantes = 10;
inline constexpr int kLineas = 30;

// The project data the agency would answer for it.
std::string ProyectoGrande();
// Built from that project data, with no expense entered.
TJustificacion JustificacionVacia();
// facturas invoices on every line of every participant, each participant saved into its
// texts; participant 1 is shown afterwards.
void Rellenar(TJustificacion& j, int facturas);
TJustificacion JustificacionGrande(int facturas);

} // namespace vintara::bench
