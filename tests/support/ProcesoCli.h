#pragma once
// A vintara-cli run that the test does not wait for at once: to kill it at a chosen moment
// (crash consistency), send it Ctrl+C, or run two of them side by side.
#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "Soporte.h"

namespace vintara::test {

class ProcesoCli {
public:
    // entorno: extra "NAME=value" entries (TMPDIR, PATH...).
    explicit ProcesoCli(const std::vector<std::string>& args,
                        const std::vector<std::string>& entorno = {});
    // Any other program of the build (a window process, for instance).
    ProcesoCli(const std::filesystem::path& programa, const std::vector<std::string>& args,
               const std::vector<std::string>& entorno = {});
    ~ProcesoCli(); // kills and reaps a run still going
    ProcesoCli(const ProcesoCli&) = delete;
    ProcesoCli& operator=(const ProcesoCli&) = delete;

    pid_t Pid() const { return pid_; }
    void Senal(int senal);
    SalidaProceso Esperar(); // codigo: 128 + N when ended by signal N
    // What it has written to its standard output so far.
    std::string SalidaHastaAhora() const;
    // And to its standard error.
    std::string ErroresHastaAhora() const;
    // Waits at most `limite`; false when still running.
    bool Terminado(std::chrono::milliseconds limite);

private:
    CarpetaTemporal dir_;
    pid_t pid_ = -1;
    bool recogido_ = false;
    int estado_ = 0;
};

} // namespace vintara::test
