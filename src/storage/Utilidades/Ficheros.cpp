/*
 * Lists, reads, copies and protects files through a mix of std::filesystem and direct POSIX calls.
 * Whole-file reading is built on TLecturaFichero, which owns one descriptor, checks type and size
 * on it once opened and counts what Leer delivers against the limit. Read failures are thrown as
 * ErrorVintara with the path and cause, whereas CopiarFicheroNuevo returns an error_code and the
 * listing simply ends on an error. SelloDe builds the stamp both for a path and for an open file,
 * so the two can be compared.
 */
#include "storage/Utilidades/Ficheros.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "storage/Utilidades/Errores.h"
#include "storage/Utilidades/Utf8.h"

namespace vintara {
namespace {

// Works on decoded characters rather than bytes, so that "?" in a mask stands for a whole accented
// letter. Only A to Z are folded; accented capitals stay different from their small letters.
std::u32string Caracteres(std::string_view texto) {
    std::u32string out;
    for (std::size_t i = 0; i < texto.size();) {
        char32_t c = SiguienteCaracter(texto, i);
        if (c >= 'A' && c <= 'Z')
            c += 0x20;
        out += c;
    }
    return out;
}

} // namespace

bool CoincideMascara(std::string_view nombre, std::string_view mascara) {
    // "*.*" meant "every file" to the original file system, with or without a dot.
    if (mascara == "*.*")
        mascara = "*";
    const std::u32string n = Caracteres(nombre);
    const std::u32string m = Caracteres(mascara);
    // Greedy match with backtracking to the last "*": linear in practice, never recursive.
    std::size_t i = 0, j = 0, estrella = std::u32string::npos, marca = 0;
    while (i < n.size()) {
        if (j < m.size() && (m[j] == U'?' || m[j] == n[i])) {
            ++i;
            ++j;
        } else if (j < m.size() && m[j] == U'*') {
            estrella = j++;
            marca = i;
        } else if (estrella != std::u32string::npos) {
            // The last "*" takes one more character and matching restarts just after it. With
            // "a1b2b" and "a*b", the "*" first takes "1" and "b" matches too early; it then grows
            // to "1b2", and the final "b" completes the name.
            j = estrella + 1;
            i = ++marca;
        } else {
            return false;
        }
    }
    while (j < m.size() && m[j] == U'*')
        ++j;
    return j == m.size();
}

void ListarFicheros(const std::filesystem::path& carpeta, std::string_view mascara,
                    std::vector<std::string>& lista) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<std::string> nombres;
    for (fs::directory_iterator it(carpeta, ec), fin; !ec && it != fin; it.increment(ec)) {
        // A separate error code keeps one unreadable entry from ending the loop, which stops as
        // soon as ec is set.
        std::error_code ec2;
        if (!it->is_regular_file(ec2))
            continue;
        const std::string nombre = it->path().filename().string();
        if (CoincideMascara(nombre, mascara))
            nombres.push_back(nombre);
    }
    // Only the names found now are sorted; entries already in lista keep their place before them.
    std::sort(nombres.begin(), nombres.end());
    for (const auto& nombre : nombres)
        lista.push_back((carpeta / nombre).string());
}

void QuitarRutas(std::vector<std::string>& lista) {
    for (auto& entrada : lista) {
        const auto p = entrada.find_last_of("/\\");
        if (p != std::string::npos)
            entrada.erase(0, p + 1);
    }
}

namespace {
TSello SelloDe(const struct stat& st) {
    return {static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino),
            static_cast<long long>(st.st_size), static_cast<long long>(st.st_mtim.tv_sec),
            static_cast<long long>(st.st_mtim.tv_nsec)};
}
} // namespace

// Follows links, so the stamp is that of the target. Any failure of stat gives nothing, not just a
// missing file.
std::optional<TSello> SelloFichero(const std::filesystem::path& ruta) {
    struct stat st {};
    if (::stat(ruta.c_str(), &st) != 0)
        return std::nullopt;
    return SelloDe(st);
}

TLecturaFichero::TLecturaFichero(const std::filesystem::path& ruta, std::uintmax_t limite,
                                 std::string textoExcesivo, TSello* sello)
    : ruta_(ruta), limite_(limite), textoExcesivo_(std::move(textoExcesivo)) {
    // Without blocking: opening a FIFO would wait for a writer that may never come. A regular
    // file reads the same either way, and anything else is refused before a byte is read.
    fd_ = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd_ < 0)
        FallarLectura(errno);
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        // errno is read before close can change it. The descriptor is closed by hand here and in
        // the size check below because the destructor does not run when a constructor throws.
        const int error = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(fd_);
        FallarLectura(error);
    }
    ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
    tamano_ = static_cast<std::uintmax_t>(st.st_size);
    if (tamano_ > limite_) {
        ::close(fd_);
        throw ErrorVintara(textoExcesivo_);
    }
    // Taken from the open descriptor, not from the path, so it describes the file being read even
    // if another one is renamed over it meanwhile.
    if (sello)
        *sello = SelloDe(st);
}

TLecturaFichero::~TLecturaFichero() {
    ::close(fd_);
}

void TLecturaFichero::FallarLectura(int error) const {
    const char* causa = error == ENOENT   ? "no existeix"
                        : error == EACCES ? "no hi ha permís per llegir-lo"
                        : error == EISDIR ? "és una carpeta"
                                          : "no s'ha pogut llegir";
    throw ErrorVintara("No es pot llegir el fitxer " + ruta_.string() + ": " + causa + ".");
}

std::size_t TLecturaFichero::Leer(char* destino, std::size_t n) {
    std::size_t hecho = 0;
    // read may deliver less than asked before the end, so the loop goes on until the buffer is
    // full or read returns 0. Callers can therefore take a short count as the end.
    while (hecho < n) {
        const ssize_t r = ::read(fd_, destino + hecho, n - hecho);
        if (r == 0)
            break;
        if (r < 0) {
            if (errno == EINTR)
                continue;
            FallarLectura(errno);
        }
        hecho += static_cast<std::size_t>(r);
    }
    leidos_ += hecho;
    if (leidos_ > limite_) // grew while being read
        throw ErrorVintara(textoExcesivo_);
    return hecho;
}

void HacerPrivado(const std::filesystem::path& ruta) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // symlink_status does not follow links: a link is neither a regular file nor a folder here, so
    // its target keeps its mode. Errors end up in ec and are dropped.
    const fs::file_status st = fs::symlink_status(ruta, ec);
    if (fs::is_regular_file(st))
        fs::permissions(ruta, fs::perms::owner_read | fs::perms::owner_write,
                        fs::perm_options::replace, ec);
    else if (fs::is_directory(st))
        fs::permissions(ruta, fs::perms::owner_all, fs::perm_options::replace, ec);
}

std::string LeerFichero(const std::filesystem::path& ruta) {
    return LeerFichero(ruta, UINTMAX_MAX, {}, nullptr);
}

std::string LeerFichero(const std::filesystem::path& ruta, std::uintmax_t limite,
                        const std::string& textoExcesivo, TSello* sello) {
    TLecturaFichero fichero(ruta, limite, textoExcesivo, sello);
    std::string datos;
    // The size is only a starting capacity. The loop reads until Leer returns 0, so a file that
    // grew is still read whole, within the limit.
    datos.reserve(static_cast<std::size_t>(fichero.Tamano()));
    char buf[65536];
    while (const std::size_t n = fichero.Leer(buf, sizeof buf))
        datos.append(buf, n);
    return datos;
}

std::string CarpetaFuentes() {
    return "/usr/share/fonts/";
}

} // namespace vintara

namespace vintara {

std::error_code CopiarFicheroNuevo(const std::filesystem::path& de,
                                   const std::filesystem::path& a) {
    const auto error = [](int e) { return std::error_code(e, std::generic_category()); };
    const int origen = ::open(de.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (origen < 0)
        return error(errno);
    // O_EXCL makes the open fail if the name exists, even as a link. That failure returns without
    // unlink, because the existing file is not ours to delete.
    const int destino =
        ::open(a.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (destino < 0) {
        const int e = errno;
        ::close(origen);
        return error(e);
    }
    int fallo = 0;
    char buf[1 << 16];
    for (;;) {
        const ssize_t n = ::read(origen, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            fallo = n < 0 ? errno : 0;
            break;
        }
        // write may take only part of the block, so hecho marks where to resume. An EINTR leaves
        // both hecho and fallo alone, and the same bytes are tried again.
        for (ssize_t hecho = 0; hecho < n && fallo == 0;) {
            const ssize_t w = ::write(destino, buf + hecho, static_cast<std::size_t>(n - hecho));
            if (w < 0 && errno != EINTR)
                fallo = errno;
            else if (w > 0)
                hecho += w;
        }
        if (fallo != 0)
            break;
    }
    // A full disk may only show when the data reach it.
    if (fallo == 0 && ::fsync(destino) != 0)
        fallo = errno;
    // close can also report a late write error. It runs in every case to release the descriptor,
    // but an earlier failure keeps its code.
    if (::close(destino) != 0 && fallo == 0)
        fallo = errno;
    ::close(origen);
    if (fallo != 0) {
        ::unlink(a.c_str());
        return error(fallo);
    }
    return {};
}

} // namespace vintara
