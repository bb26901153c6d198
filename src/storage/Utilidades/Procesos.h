#pragma once
// Running outside programs (the Java converter, the PDF check, the configuration check).
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vintara {

// Starts the program with the argument vector (never through a shell, so no argument is
// ever interpreted) in the working folder, and waits for it, calling alEsperar every 100 ms
// so that the caller can keep its user interface alive; the caller prevents re-entry.
// A program without "/" is looked for on PATH. Throws ErrorVintara("Error ejecutando
// comando.") when it cannot be started (missing, not executable, bad working folder).
// Returns the exit status (128 + signal when killed by a signal); callers need not look at it.
// A program still running after `limite` (zero: no limit) is killed and the call throws
// ErrorVintara(TextoProgramaSinRespuesta), so a hung outside program never hangs its caller.
// With canales, entrada is written to the program's standard input, then what producir
// gives, piece by piece as the program takes it, until it gives an empty piece (closed
// afterwards, and dropped when the program stops reading); its standard output is collected
// in *salida. Data reach the program without touching the disk, and a long input is never
// whole in memory. Whatever producir or alEsperar throw stops the program first.
struct CanalesProceso {
    std::string_view entrada{};
    std::string* salida = nullptr;
    std::function<std::string()> producir{};
};
int EjecutarYEsperar(const std::string& programa, const std::vector<std::string>& argumentos,
                     const std::filesystem::path& carpetaTrabajo,
                     const std::function<void()>& alEsperar = {},
                     std::chrono::seconds limite = std::chrono::seconds::zero(),
                     const CanalesProceso& canales = {});

// Starts the program as EjecutarYEsperar does (own process group, default signals) and leaves
// it running: with conEntrada its standard input is `entrada` (a socket: send with
// MSG_NOSIGNAL), with conSalida its standard output is `salida`; both non-blocking and
// close-on-exec, -1 when not asked for. The caller owns them, and waits for the process.
struct TProcesoLanzado {
    int pid = -1;
    int entrada = -1;
    int salida = -1;
};
TProcesoLanzado Lanzar(const std::string& programa, const std::vector<std::string>& argumentos,
                       const std::filesystem::path& carpetaTrabajo, bool conEntrada,
                       bool conSalida);

// Stops a program started by Lanzar or EjecutarYEsperar, with its whole process group, and
// reaps it; its exit status goes to `estado` when given.
void PararGrupo(int pid, int* estado = nullptr);

inline constexpr const char* TextoProgramaSinRespuesta =
    "El programa extern no ha acabat en el temps previst i s'ha aturat.";

} // namespace vintara
