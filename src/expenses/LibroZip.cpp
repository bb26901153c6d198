/*
 * Reads the named members of a zip container straight from bytes in memory, by giving minizip
 * stream callbacks that work on a view instead of a file. Abrir checks the size, obtains the table
 * of loaded functions and opens the container; Contiene and Leer then work through that table and
 * one handle. The handle has a single current member and memoria_ a single read position, so even
 * Contiene changes state, and calls on one object must not overlap. The bytes are viewed, not
 * copied, so they must outlive the object.
 */
#include "expenses/LibroZip.h"

#include <minizip/unzip.h>

#include <algorithm>
#include <cstring>

#include "expenses/TablaImportada.h"
#include "expenses/TextosImportacion.h"
#include "storage/Utilidades/BibliotecaDinamica.h"

namespace vintara {

// The pointer types come from minizip's own header through decltype, so a signature cannot drift
// from the declared one and nothing here calls the library by name.
struct TLibroZip::Funciones {
    decltype(&unzOpen2_64) open2_64;
    decltype(&unzLocateFile) locate_file;
    decltype(&unzGetCurrentFileInfo64) get_current_file_info64;
    decltype(&unzOpenCurrentFile) open_current_file;
    decltype(&unzReadCurrentFile) read_current_file;
    decltype(&unzCloseCurrentFile) close_current_file;
    decltype(&unzClose) close;
};

namespace {

constexpr TBibliotecaSistema kMinizip{"libminizip.so.1", "libminizip1"};

// Pairs each exported name with the field that receives its address; a function added to the table
// needs an entry here too.
Estado CargarMinizip(TLibroZip::Funciones& f) {
    return AbrirBiblioteca(kMinizip, {Simbolo("unzOpen2_64", f.open2_64),
                                      Simbolo("unzLocateFile", f.locate_file),
                                      Simbolo("unzGetCurrentFileInfo64", f.get_current_file_info64),
                                      Simbolo("unzOpenCurrentFile", f.open_current_file),
                                      Simbolo("unzReadCurrentFile", f.read_current_file),
                                      Simbolo("unzCloseCurrentFile", f.close_current_file),
                                      Simbolo("unzClose", f.close)});
}

namespace tx = textos_importacion;

using Flujo = TLibroZip::Memoria;

// The "path" minizip hands over is the address of memoria_ given in Abrir, and returning it makes
// it the stream of the other callbacks. The const is cast away because reading and seeking move
// pos.
voidpf ZCALLBACK AbrirMem(voidpf, const void* ruta, int) {
    return const_cast<void*>(ruta);
}
// A read past the end is shortened: with 10 bytes, pos 8 and n 4, it copies 2, returns 2 and
// leaves pos at 10.
uLong ZCALLBACK LeerMem(voidpf, voidpf s, void* buf, uLong n) {
    auto* f = static_cast<Flujo*>(s);
    const std::size_t quedan = f->pos < f->datos.size() ? f->datos.size() - f->pos : 0;
    const std::size_t k = std::min<std::size_t>(n, quedan);
    if (k)
        std::memcpy(buf, f->datos.data() + f->pos, k);
    f->pos += k;
    return static_cast<uLong>(k);
}
// The container is only read, so a write reports zero bytes written.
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
    // desp is checked alone first, so that the unsigned sum cannot wrap round to a small,
    // valid-looking position. With 100 bytes and base 40, desp 60 lands on the end and is
    // accepted, while 61 is refused and pos stays put.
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
    const auto funciones = BibliotecaCargada<Funciones, kMinizip, CargarMinizip>();
    if (!funciones)
        return R::Error(tx::LlibresNoDisponibles(funciones.error()));
    // Created on the heap before opening, because minizip keeps the address of memoria_ for as
    // long as the handle lives. The constructor is private, which rules out std::make_shared.
    std::shared_ptr<TLibroZip> l(new TLibroZip());
    l->f_ = funciones.valor();
    l->memoria_.datos = bytes;
    zlib_filefunc64_def f{AbrirMem,  LeerMem,   EscribirMem, PosicionMem,
                          SaltarMem, CerrarMem, ErrorMem,    nullptr};
    // minizip copies the callback table, so f may be local. On failure zip_ stays null and the
    // destructor closes nothing.
    l->zip_ = l->f_->open2_64(&l->memoria_, &f);
    if (!l->zip_)
        return R::Error(std::string(tx::LlibreIllegible));
    return l;
}

bool TLibroZip::Disponible() {
    return BibliotecaCargada<Funciones, kMinizip, CargarMinizip>().ok();
}

TLibroZip::~TLibroZip() {
    if (zip_)
        f_->close(static_cast<unzFile>(zip_));
}

bool TLibroZip::Contiene(const std::string& nombre) {
    // The 1 asks for a case-sensitive match of the member's name.
    return f_->locate_file(static_cast<unzFile>(zip_), nombre.c_str(), 1) == UNZ_OK;
}

Resultado<std::optional<std::string>> TLibroZip::Leer(const std::string& nombre) {
    using R = Resultado<std::optional<std::string>>;
    auto* z = static_cast<unzFile>(zip_);
    if (f_->locate_file(z, nombre.c_str(), 1) != UNZ_OK)
        return std::optional<std::string>();
    unz_file_info64 info{};
    if (f_->get_current_file_info64(z, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
        return R::Error(std::string(tx::LlibreIllegible));
    // Bit 0 of the zip flags marks an encrypted member.
    if (info.flag & 1u)
        return R::Error(std::string(tx::LlibreXifrat));
    // Checked before reserve, so a huge declared size cannot cause a huge allocation.
    if (info.uncompressed_size > MaxBytesParteLibro)
        return R::Error(std::string(tx::ParteMassaGran));
    if (f_->open_current_file(z) != UNZ_OK)
        return R::Error(std::string(tx::LlibreIllegible));
    std::string out;
    out.reserve(static_cast<std::size_t>(info.uncompressed_size));
    char buf[1 << 16];
    for (;;) {
        const int n = f_->read_current_file(z, buf, sizeof buf);
        if (n < 0) {
            f_->close_current_file(z);
            return R::Error(std::string(tx::LlibreIllegible));
        }
        if (n == 0)
            break;
        // The declared size may lie: the bound holds on what actually inflates.
        if (out.size() + static_cast<std::size_t>(n) > MaxBytesParteLibro) {
            f_->close_current_file(z);
            return R::Error(std::string(tx::ParteMassaGran));
        }
        out.append(buf, static_cast<std::size_t>(n));
    }
    // minizip compares the checksum when a fully read member is closed, so corrupt content that
    // still inflates is noticed only here.
    if (f_->close_current_file(z) != UNZ_OK)
        return R::Error(std::string(tx::LlibreIllegible));
    return std::optional<std::string>(std::move(out));
}

} // namespace vintara
