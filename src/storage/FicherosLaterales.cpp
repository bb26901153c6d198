#include "storage/FicherosLaterales.h"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "storage/EscrituraAtomica.h"
#include "storage/Utilidades/Errores.h"
#include "storage/Utilidades/Ficheros.h"

namespace vintara {
namespace fs = std::filesystem;

namespace {

bool Existe(const fs::path& f) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(f, ec));
}

void Borrar(const fs::path& f) {
    if (!BorrarFicheroLateral(f))
        throw ErrorVintara("No es pot esborrar " + f.string());
}

} // namespace

void MoverFicheroLateral(const fs::path& de, const fs::path& a) {
    if (!Existe(de))
        return Borrar(a);
    std::error_code ec;
    fs::rename(de, a, ec);
    if (ec)
        throw ErrorVintara("No es pot moure " + de.string() + ": " + ec.message());
}

void CopiarFicheroLateral(const fs::path& de, const fs::path& a) {
    if (!Existe(de))
        return Borrar(a);
    EscribirFicheroAtomico(a, LeerFichero(de));
}

bool BorrarFicheroLateral(const fs::path& f) {
    std::error_code ec;
    fs::remove(f, ec);
    return !Existe(f);
}

bool MoverSinReemplazar(const fs::path& de, const fs::path& a) {
    if (::renameat2(AT_FDCWD, de.c_str(), AT_FDCWD, a.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno == EEXIST)
        return false;
    throw ErrorVintara("No es pot moure " + de.string() + ": " + std::strerror(errno));
}

} // namespace vintara
