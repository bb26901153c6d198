#include "storage/EscrituraAtomica.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>

#include "storage/Utilidades/Errores.h"

namespace vintara {
namespace {

std::string NombreTemporal(const std::filesystem::path& destino) {
    std::random_device rd;
    return "." + destino.filename().string() + ".tmp" + std::to_string(rd() % 1000000);
}

void Fallar(const std::filesystem::path& destino, int err) {
    throw ErrorVintara("Error escrivint el fitxer " + destino.string() + ": " + std::strerror(err));
}

} // namespace

void EscribirFicheroAtomico(const std::filesystem::path& destino, std::string_view bytes) {
    const auto carpeta = destino.has_parent_path() ? destino.parent_path() : ".";
    const auto temporal = carpeta / NombreTemporal(destino);
    const int fd = ::open(temporal.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        Fallar(destino, errno);
    size_t hecho = 0;
    while (hecho < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + hecho, bytes.size() - hecho);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            const int err = n < 0 ? errno : EIO;
            ::close(fd);
            ::unlink(temporal.c_str());
            Fallar(destino, err);
        }
        hecho += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        const int err = errno;
        ::unlink(temporal.c_str());
        Fallar(destino, err);
    }
    // Keep the permissions the user gave the previous file.
    struct stat previo {};
    if (::stat(destino.c_str(), &previo) == 0)
        ::chmod(temporal.c_str(), previo.st_mode & 07777);
    else
        ::chmod(temporal.c_str(), 0644);
    if (::rename(temporal.c_str(), destino.c_str()) != 0) {
        const int err = errno;
        ::unlink(temporal.c_str());
        Fallar(destino, err);
    }
    // Make the rename itself durable.
    if (const int dfd = ::open(carpeta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
}

} // namespace vintara
