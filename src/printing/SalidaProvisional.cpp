/*
 * Reserves a uniquely named file in the target's folder, checks that what was written there looks
 * like a finished PDF, and moves it over the target. Construction first sweeps leftovers of the
 * same target, then creates the file; the caller fills it through its path, asks Completa, then
 * calls Confirmar, which does not repeat that check. Destruction without a successful Confirmar
 * deletes the temporary file, so a failed job leaves the target untouched.
 */
#include "printing/SalidaProvisional.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <system_error>

#include "printing/TextosImpresion.h"
#include "storage/Utilidades/Errores.h"

namespace vintara {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view Sufijo = ".pdf";
constexpr std::string_view Marca = ".provisional-";

// The stem keeps the target's name up to its first ".", which is what the three-run
// converter names its job files after.
std::string Patron(const fs::path& destino) {
    // "informe.pdf" gives "informe.provisional-"; a name that is only ".pdf" is kept whole, so the
    // stem is not left empty.
    std::string n = destino.filename().string();
    if (n.size() > Sufijo.size() && n.ends_with(Sufijo))
        n.resize(n.size() - Sufijo.size());
    return n + std::string(Marca);
}

// Temporary files of prints killed outright (power cut, kill -9, Ctrl+C) are removed at the
// next print of that name: those of processes no longer running, and any old enough that no
// print can still be writing them.
bool Abandonada(const fs::path& f, std::string_view pid) {
    long long p = 0;
    for (char c : pid) {
        if (c < '0' || c > '9')
            return false;
        p = p * 10 + (c - '0');
        // Checked after each digit, so p stays far from overflowing and the cast to pid_t below
        // keeps its value.
        if (p > 2147483647)
            return false;
    }
    // Signal 0 delivers nothing and only probes the process. Only ESRCH proves it gone; EPERM
    // means it exists under another user.
    if (p > 0 && ::kill(static_cast<pid_t>(p), 0) != 0 && errno == ESRCH)
        return true;
    std::error_code e;
    const auto t = fs::last_write_time(f, e);
    // Catches files whose process number has since been reused by another process. If the time
    // cannot be read, the file is kept.
    return !e && t < fs::file_time_type::clock::now() - std::chrono::hours(2);
}

void BorrarAbandonadas(const fs::path& carpeta, const std::string& patron) {
    std::error_code ec;
    for (fs::directory_iterator it(carpeta, ec), fin; !ec && it != fin; it.increment(ec)) {
        const std::string n = it->path().filename().string();
        if (!n.starts_with(patron))
            continue;
        const std::string_view resto = std::string_view(n).substr(patron.size());
        std::error_code e;
        // What follows the stem is "<pid>-XXXXXX.pdf", so the text up to the first dash is the
        // process number.
        if (Abandonada(it->path(), resto.substr(0, resto.find('-'))))
            fs::remove(it->path(), e);
    }
}

[[noreturn]] void Fallar(const fs::path& ruta, int error) {
    throw ErrorVintara(std::string(TextosImpresion::NoEscrito) + ruta.string() + ": " +
                       std::strerror(error));
}

bool Sincronizar(const fs::path& ruta, int flags) {
    const int fd = ::open(ruta.c_str(), flags | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    // close comes first in the expression so that the descriptor is released even when fsync
    // failed.
    return ::close(fd) == 0 && ok;
}

} // namespace

TSalidaProvisional::TSalidaProvisional(const fs::path& destino) : destino_(destino) {
    const fs::path carpeta = destino.parent_path().empty() ? fs::path(".") : destino.parent_path();
    const std::string patron = Patron(destino);
    BorrarAbandonadas(carpeta, patron);
    std::string plantilla = (carpeta / (patron + std::to_string(::getpid()) + "-XXXXXX")).string() +
                            std::string(Sufijo);
    // mkstemps overwrites the six X's in place and needs the suffix length (4) to find them before
    // ".pdf". The name it leaves in plantilla is the one to keep.
    const int fd = ::mkstemps(plantilla.data(), static_cast<int>(Sufijo.size()));
    if (fd < 0)
        Fallar(destino, errno);
    ::close(fd);
    ruta_ = plantilla;
}

TSalidaProvisional::~TSalidaProvisional() {
    if (confirmada_)
        return;
    std::error_code ec;
    fs::remove(ruta_, ec);
}

bool TSalidaProvisional::Completa() const {
    const int fd = ::open(ruta_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char cabecera[5] = {};
    char cola[1024];
    bool ok =
        ::pread(fd, cabecera, sizeof cabecera, 0) == 5 && std::string_view(cabecera, 5) == "%PDF-";
    const off_t largo = ::lseek(fd, 0, SEEK_END);
    if (ok) {
        // Only the last 1024 bytes are searched: a file of 5000 bytes is read from 3976, one of
        // 600 from its start.
        const off_t desde = largo > off_t(sizeof cola) ? largo - off_t(sizeof cola) : 0;
        const ssize_t n = ::pread(fd, cola, sizeof cola, desde);
        ok = n > 0 && std::string_view(cola, static_cast<std::size_t>(n)).find("%%EOF") !=
                          std::string_view::npos;
    }
    ::close(fd);
    return ok;
}

void TSalidaProvisional::Confirmar() {
    // Without the flush a crash right after the rename could leave an empty PDF in place.
    if (!Sincronizar(ruta_, O_RDONLY))
        Fallar(destino_, errno);
    std::error_code ec;
    // Both names are in one folder, hence one file system, so the rename replaces an earlier PDF
    // in a single step.
    fs::rename(ruta_, destino_, ec);
    if (ec) // a folder in its place, a read-only file system
        throw ErrorVintara(std::string(TextosImpresion::ComproveArxiu) + "\r'" + destino_.string() +
                           "'\r" + std::string(TextosImpresion::NoEstigaUtilitzat));
    // Set only after the rename succeeds; if anything above throws, the destructor still removes
    // the temporary file.
    confirmada_ = true;
    const fs::path carpeta =
        destino_.parent_path().empty() ? fs::path(".") : destino_.parent_path();
    // Flushes the folder entry so the rename itself survives a crash. The result is ignored
    // because the PDF is already in place.
    Sincronizar(carpeta, O_RDONLY | O_DIRECTORY);
}

bool DiscoLleno(const fs::path& destino, std::string_view error) {
    if (error.find(std::strerror(ENOSPC)) != std::string_view::npos)
        return true;
    struct statvfs v {};
    const fs::path carpeta = destino.parent_path().empty() ? fs::path(".") : destino.parent_path();
    // With 4096-byte blocks, 255 free blocks (1044480 bytes) count as full and 256 (1048576) do
    // not. The cast makes the product 64-bit.
    return ::statvfs(carpeta.c_str(), &v) == 0 &&
           static_cast<unsigned long long>(v.f_bavail) * v.f_frsize < (1ull << 20);
}

} // namespace vintara
