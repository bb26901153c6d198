#include "storage/EscrituraAtomica.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <random>
#include <system_error>

#include "storage/Utilidades/Errores.h"

namespace vintara {
namespace fs = std::filesystem;
namespace {

std::string NombreTemporal(const fs::path& destino) {
    std::random_device rd;
    return "." + destino.filename().string() + std::string(MarcaTemporalEscritura) +
           std::to_string(::getpid()) + "-" + std::to_string(rd() % 1000000);
}

[[noreturn]] void Fallar(const fs::path& destino, int err) {
    throw ErrorVintara("Error escrivint el fitxer " + destino.string() + ": " + std::strerror(err));
}

// 0 on success, else errno.
int EscribirTodo(int fd, std::string_view bytes) {
    size_t hecho = 0;
    while (hecho < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + hecho, bytes.size() - hecho);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : EIO;
        hecho += static_cast<size_t>(n);
    }
    return 0;
}

// The file a chain of symbolic links leads to, the links made absolute on the way. A link
// that leads nowhere yet names the file to create.
fs::path SeguirEnlaces(fs::path ruta) {
    std::error_code ec;
    for (int salto = 0; salto < 40; ++salto) {
        if (!fs::is_symlink(fs::symlink_status(ruta, ec)))
            return ruta;
        fs::path siguiente = fs::read_symlink(ruta, ec);
        if (ec)
            return ruta;
        ruta = siguiente.is_absolute() ? siguiente : ruta.parent_path() / siguiente;
    }
    throw ErrorVintara("Error escrivint el fitxer " + ruta.string() +
                       ": massa nivells d'enllaços simbòlics");
}

// Devices, pipes and the like: the bytes go into them as they are.
void EscribirEnSitio(const fs::path& destino, const std::function<void(SalidaFichero&)>& escribir) {
    const int fd = ::open(destino.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        Fallar(destino, errno);
    try {
        SalidaFichero salida(fd, destino);
        escribir(salida);
    } catch (...) {
        ::close(fd);
        throw;
    }
    // A terminal or a pipe cannot be flushed to disk; that is not a failure.
    if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP) {
        const int e = errno;
        ::close(fd);
        Fallar(destino, e);
    }
    if (::close(fd) != 0 && errno != EINTR)
        Fallar(destino, errno);
}

// /dev/stdout and its kin name a descriptor this process already has open: writing through
// it keeps what the shell chose (a terminal, a pipe, a file being appended to).
std::optional<int> DescriptorPropio(const fs::path& ruta) {
    const std::string r = ruta.lexically_normal().string();
    if (r == "/dev/stdout")
        return 1;
    if (r == "/dev/stderr")
        return 2;
    for (std::string_view prefijo : {"/dev/fd/", "/proc/self/fd/"})
        if (r.size() > prefijo.size() && r.compare(0, prefijo.size(), prefijo) == 0 &&
            r.find_first_not_of("0123456789", prefijo.size()) == std::string::npos &&
            r.size() - prefijo.size() < 6)
            return std::stoi(r.substr(prefijo.size()));
    return std::nullopt;
}

} // namespace

void SalidaFichero::Escribir(std::string_view bytes) {
    if (const int err = EscribirTodo(fd_, bytes); err != 0)
        Fallar(destino_, err);
}

void EscribirFicheroAtomico(const fs::path& destino, std::string_view bytes) {
    EscribirFicheroAtomico(destino, [bytes](SalidaFichero& salida) { salida.Escribir(bytes); });
}

void EscribirFicheroAtomico(const fs::path& pedido,
                            const std::function<void(SalidaFichero&)>& escribir) {
    if (const auto fd = DescriptorPropio(pedido); fd && ::fcntl(*fd, F_GETFD) != -1) {
        SalidaFichero salida(*fd, pedido);
        escribir(salida);
        return;
    }
    struct stat actual {};
    if (::stat(pedido.c_str(), &actual) == 0 && !S_ISREG(actual.st_mode)) {
        if (S_ISDIR(actual.st_mode))
            Fallar(pedido, EISDIR);
        EscribirEnSitio(pedido, escribir);
        return;
    }
    const fs::path destino = SeguirEnlaces(pedido);
    const auto carpeta = destino.has_parent_path() ? destino.parent_path() : fs::path(".");
    const auto temporal = carpeta / NombreTemporal(destino);
    const int fd = ::open(temporal.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        Fallar(destino, errno);
    try {
        SalidaFichero salida(fd, destino);
        escribir(salida);
    } catch (...) {
        ::close(fd);
        ::unlink(temporal.c_str());
        throw;
    }
    // Keep the permissions the user gave the previous file; a new one stays private.
    struct stat previo {};
    if (::stat(destino.c_str(), &previo) == 0)
        ::fchmod(fd, previo.st_mode & 07777);
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        const int err = errno;
        ::unlink(temporal.c_str());
        Fallar(destino, err);
    }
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
