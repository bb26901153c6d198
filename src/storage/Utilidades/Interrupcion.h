#pragma once
// A request to stop what the process is doing (Ctrl+C or a termination signal of a command
// line program). Long waits (outside programs, server exchanges) look at it and end early
// through their normal failure path, so every clean-up on the way runs.
#include <string_view>

namespace vintara {

void PedirInterrupcion();
bool InterrupcionPedida();
// For tests and for a program that goes on after handling one.
void OlvidarInterrupcion();

inline constexpr std::string_view TextoInterrumpido = "Operació interrompuda per l'usuari.";

} // namespace vintara
