#pragma once
// Ctrl+C (SIGINT), SIGTERM and SIGHUP in vintara-cli: the first asks the running command to
// stop (server exchanges and outside programs end at once through their failure paths, so
// temporary files are removed and no document is left half-written); a second one, or a few
// seconds without the command ending, ends the process.
namespace vintara::cli {

// Call first in main(), before any thread exists.
void InstalarSenales();
// After the command ended because of one of them (its clean-up done): the process ends by
// that same signal, as the shell that sent it expects.
[[noreturn]] void TerminarPorSenal(int senal);

} // namespace vintara::cli
