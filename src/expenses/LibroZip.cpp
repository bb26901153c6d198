/*
 * Opens a zip container that lies in memory and inflates its members one at a time through
 * minizip. Abrir hands minizip a table of callbacks that treat a Memoria (a view of the bytes and
 * a position) as the file; Contiene and Leer then locate members by name on that handle, and the
 * destructor closes it. The bytes are viewed, not copied, so the caller must keep them alive as
 * long as the TLibroZip.
 */
#include "expenses/LibroZip.h"

#include <minizip/unzip.h>

#include <algorithm>
#include <cstring>

#include "expenses/TablaImportada.h"
#include "expenses/TextosImportacion.h"

namespace vintara {

namespace {

namespace tx = textos_importacion;

using Flujo = TLibroZip::Memoria;

// The "path" is the address of the Memoria given to unzOpen2_64; returned as the stream, it comes
// back as s in the callbacks below.
voidpf ZCALLBACK AbrirMem(voidpf, const void* ruta, int) {
    return const_cast<void*>(ruta);
}
// A read past the end is cut short, not refused: with 10 bytes and pos 8, a request for 4 copies 2
// and leaves pos at 10, and the next returns 0.
uLong ZCALLBACK LeerMem(voidpf, voidpf s, void* buf, uLong n) {
    auto* f = static_cast<Flujo*>(s);
    const std::size_t quedan = f->pos < f->datos.size() ? f->datos.size() - f->pos : 0;
    const std::size_t k = std::min<std::size_t>(n, quedan);
    if (k)
        std::memcpy(buf, f->datos.data() + f->pos, k);
    f->pos += k;
    return static_cast<uLong>(k);
}
uLong ZCALLBACK EscribirMem(voidpf, voidpf, const void*, uLong) {
    return 0;
}
ZPOS64_T ZCALLBACK PosicionMem(voidpf, voidpf s) {
    return static_cast<Flujo*>(s)->pos;
}
long ZCALLBACK SaltarMem(voidpf, voidpf s, ZPOS64_T desp, int origen) {
    auto* f = static_cast<Flujo*>(s);
    ZPOS64_T base = 0;
    if (origen == ZLIB_FILEFUNC_SEEK_CUR)
        base = f->pos;
    else if (origen == ZLIB_FILEFUNC_SEEK_END)
        base = f->datos.size();
    // Testing desp alone first keeps base + desp from wrapping round. Position size itself is
    // allowed: in 100 bytes, SEEK_END with 0 gives 100, while SEEK_END with 1 returns -1 and
    // leaves pos as it was.
    if (desp > f->datos.size() || base + desp > f->datos.size())
        return -1;
    f->pos = static_cast<std::size_t>(base + desp);
    return 0;
}
int ZCALLBACK CerrarMem(voidpf, voidpf) {
    return 0;
}
int ZCALLBACK ErrorMem(voidpf, voidpf) {
    return 0;
}

} // namespace

Resultado<std::shared_ptr<TLibroZip>> TLibroZip::Abrir(std::string_view bytes) {
    using R = Resultado<std::shared_ptr<TLibroZip>>;
    if (bytes.size() > MaxBytesFicheroImportado)
        return R::Error(std::string(tx::FitxerMassaGran));
    // minizip keeps the address of memoria_, so the object is built on the heap before opening and
    // cannot be copied.
    std::shared_ptr<TLibroZip> l(new TLibroZip());
    l->memoria_.datos = bytes;
    zlib_filefunc64_def f{AbrirMem,  LeerMem,   EscribirMem, PosicionMem,
                          SaltarMem, CerrarMem, ErrorMem,    nullptr};
    l->zip_ = unzOpen2_64(&l->memoria_, &f);
    if (!l->zip_)
        return R::Error(std::string(tx::LlibreIllegible));
    return l;
}

// zip_ is still null when Abrir fails to open the container and drops the object.
TLibroZip::~TLibroZip() {
    if (zip_)
        unzClose(static_cast<unzFile>(zip_));
}

bool TLibroZip::Contiene(const std::string& nombre) {
    return unzLocateFile(static_cast<unzFile>(zip_), nombre.c_str(), 1) == UNZ_OK;
}

Resultado<std::optional<std::string>> TLibroZip::Leer(const std::string& nombre) {
    using R = Resultado<std::optional<std::string>>;
    auto* z = static_cast<unzFile>(zip_);
    // The 1 asks for a case-sensitive match. An absent member is an empty optional, not an error,
    // so callers can tell optional parts from damage.
    if (unzLocateFile(z, nombre.c_str(), 1) != UNZ_OK)
        return std::optional<std::string>();
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(z, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return R::Error(std::string(tx::LlibreIllegible));
    // Bit 0 of a zip entry's general flags marks it as encrypted.
    if (info.flag & 1u)
        return R::Error(std::string(tx::LlibreXifrat));
    if (info.uncompressed_size > MaxBytesParteLibro)
        return R::Error(std::string(tx::ParteMassaGran));
    if (unzOpenCurrentFile(z) != UNZ_OK)
        return R::Error(std::string(tx::LlibreIllegible));
    std::string out;
    // The check above keeps this reservation within MaxBytesParteLibro.
    out.reserve(static_cast<std::size_t>(info.uncompressed_size));
    char buf[1 << 16];
    for (;;) {
        const int n = unzReadCurrentFile(z, buf, sizeof buf);
        if (n < 0) {
            unzCloseCurrentFile(z);
            return R::Error(std::string(tx::LlibreIllegible));
        }
        if (n == 0)
            break;
        // The declared size may lie: the bound holds on what actually inflates.
        if (out.size() + static_cast<std::size_t>(n) > MaxBytesParteLibro) {
            unzCloseCurrentFile(z);
            return R::Error(std::string(tx::ParteMassaGran));
        }
        out.append(buf, static_cast<std::size_t>(n));
    }
    // After a full read, closing is where minizip reports a CRC mismatch, so its result decides
    // whether the text is returned.
    if (unzCloseCurrentFile(z) != UNZ_OK)
        return R::Error(std::string(tx::LlibreIllegible));
    return std::optional<std::string>(std::move(out));
}

} // namespace vintara
