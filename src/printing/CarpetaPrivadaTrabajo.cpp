/*
 * Gives a job its own folder and deletes it by one of three routes. The destructor removes it at a
 * normal end, a handler for SIGINT and SIGTERM removes the folders listed in ranuras, and
 * LimpiarRestosConversor removes those whose process is gone, reading the pid from the folder
 * name. The first active job installs the handler and the last restores the previous actions,
 * counted by trabajosActivos under mutexRanuras. The handler takes no lock and relies on the
 * atomic flags.
 */
#include "printing/CarpetaPrivadaTrabajo.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <string>
#include <system_error>
#include <time.h>

#include "printing/TextosImpresion.h"
#include "storage/Utilidades/Errores.h"
#include "storage/Utilidades/Ficheros.h"

namespace vintara {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view Prefijo = ".treball-";

// Folders of the running jobs, readable from a signal handler: fixed buffers, published with
// an atomic flag once written.
struct Ranura {
    std::atomic<bool> ocupada{false};
    char ruta[4096] = {};
};
std::array<Ranura, 8> ranuras;
std::mutex mutexRanuras;
int trabajosActivos = 0;
struct sigaction anteriorInt, anteriorTerm;

// Empties and removes a folder with calls a signal handler may make (no allocation).
void BorrarCarpeta(const char* ruta) {
    // Each try reopens the folder so that the listing starts afresh; there are three tries, with
    // 50 ms after a failed one.
    for (int intento = 0; intento < 3; ++intento) {
        const int d = ::open(ruta, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (d < 0)
            return;
        alignas(8) char buf[8192];
        for (;;) {
            const long n = ::syscall(SYS_getdents64, d, buf, sizeof buf);
            if (n <= 0)
                break;
            for (long pos = 0; pos < n;) {
                const char* e = buf + pos;
                unsigned short largo;
                // In a getdents64 record the two-byte length sits at byte 16 and the name starts
                // at byte 19.
                std::memcpy(&largo, e + 16, sizeof largo);
                const char* nombre = e + 19;
                if (std::strcmp(nombre, ".") != 0 && std::strcmp(nombre, "..") != 0)
                    ::unlinkat(d, nombre, 0);
                pos += largo;
            }
        }
        ::close(d);
        if (::rmdir(ruta) == 0 || errno == ENOENT)
            return;
        // A converter still writing into it: give it a moment to see its parent gone.
        const timespec espera{0, 50'000'000};
        ::nanosleep(&espera, nullptr);
    }
}

void AlRecibirSenal(int senal) {
    const struct sigaction& anterior = senal == SIGINT ? anteriorInt : anteriorTerm;
    // An ignored signal does not stop the job, so its folder must stay.
    if (anterior.sa_handler == SIG_IGN)
        return;
    for (auto& r : ranuras)
        if (r.ocupada.load())
            BorrarCarpeta(r.ruta);
    // In the other cases the old action is put back and the signal raised again; it is blocked
    // while this handler runs, so it takes effect on return.
    if (anterior.sa_handler != SIG_DFL && !(anterior.sa_flags & SA_SIGINFO)) {
        // Whoever handled it before decides what the signal means (a cancel, for instance).
        anterior.sa_handler(senal);
        return;
    }
    ::sigaction(senal, &anterior, nullptr);
    ::raise(senal);
}

// Must run only while our handler is not installed: a second call would save AlRecibirSenal as the
// previous action, and it would then call itself.
void InstalarManejador() {
    struct sigaction a {};
    a.sa_handler = AlRecibirSenal;
    sigemptyset(&a.sa_mask);
    ::sigaction(SIGINT, &a, &anteriorInt);
    ::sigaction(SIGTERM, &a, &anteriorTerm);
}

void RestaurarManejador() {
    ::sigaction(SIGINT, &anteriorInt, nullptr);
    ::sigaction(SIGTERM, &anteriorTerm, nullptr);
}

bool ProcesoVivo(const std::string& pid) {
    try {
        const long p = std::stol(pid);
        // Signal 0 only probes. EPERM means the process exists under another user, and values
        // below 1 are refused because kill takes them as process groups.
        return p > 0 && (::kill(static_cast<pid_t>(p), 0) == 0 || errno == EPERM);
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

TCarpetaPrivadaTrabajo::TCarpetaPrivadaTrabajo(const fs::path& padre) {
    std::string plantilla =
        (padre / (std::string(Prefijo) + std::to_string(::getpid()) + "-XXXXXX")).string();
    if (!::mkdtemp(plantilla.data()))
        throw ErrorVintara(std::string(TextosImpresion::NoCarpeta) + padre.string() + ": " +
                           std::strerror(errno));
    ruta_ = plantilla;
    std::lock_guard<std::mutex> l(mutexRanuras);
    // A job that finds no free slot, or whose path does not fit with its final zero, runs with
    // ranura_ at -1 and is unknown to the handler.
    for (std::size_t i = 0; i < ranuras.size(); ++i)
        if (!ranuras[i].ocupada.load() && plantilla.size() < sizeof ranuras[i].ruta) {
            std::memcpy(ranuras[i].ruta, plantilla.c_str(), plantilla.size() + 1);
            ranuras[i].ocupada.store(true);
            ranura_ = static_cast<int>(i);
            break;
        }
    if (trabajosActivos++ == 0)
        InstalarManejador();
}

TCarpetaPrivadaTrabajo::~TCarpetaPrivadaTrabajo() {
    std::error_code ec;
    // The slot is freed after the deletion, so a signal in between still finds the folder.
    fs::remove_all(ruta_, ec);
    std::lock_guard<std::mutex> l(mutexRanuras);
    if (ranura_ >= 0)
        ranuras[static_cast<std::size_t>(ranura_)].ocupada.store(false);
    if (--trabajosActivos == 0)
        RestaurarManejador();
}

void LimpiarRestosConversor(const fs::path& trabajo) {
    std::error_code ec;
    for (const char* f : {"ini_t.xtf", "par_t.xtf", "imp_t.xtf"})
        fs::remove(trabajo / f, ec);
    const fs::path temporales = trabajo / "temporals";
    for (fs::directory_iterator it(temporales, ec), fin; !ec && it != fin; it.increment(ec)) {
        const std::string n = it->path().filename().string();
        if (n.rfind(Prefijo, 0) == 0) {
            // For .treball-412-aB3xYz this cuts from position 9 to the next dash and gives 412;
            // text that is not a number counts as a dead process.
            const std::string pid =
                n.substr(Prefijo.size(), n.find('-', Prefijo.size()) - Prefijo.size());
            std::error_code e2;
            if (!ProcesoVivo(pid))
                fs::remove_all(it->path(), e2);
        } else if (CoincideMascara(n, "*temp*.xml") || CoincideMascara(n, "*temp*.pdf") ||
                   CoincideMascara(n, "*comunicacion.xml")) {
            std::error_code e2;
            fs::remove(it->path(), e2);
        }
    }
}

} // namespace vintara
