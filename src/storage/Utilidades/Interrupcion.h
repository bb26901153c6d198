#pragma once
// A request to stop what the process is doing (Ctrl+C or a termination signal of a command
// line program). Long waits (outside programs, server exchanges) look at it and end early
// through their normal failure path, so every clean-up on the way runs.
#include <string_view>

namespace vintara {

// senal: the signal that asked (0: none), kept so that the program can end by it.
void PedirInterrupcion(int senal = 0);
bool InterrupcionPedida();
int SenalInterrupcion();
// For tests and for a program that goes on after handling one.
void OlvidarInterrupcion();

inline constexpr std::string_view TextoInterrumpido = "Operació interrompuda per l'usuari.";

} // namespace vintara
