/*
 * Compresses and decompresses zlib streams piece by piece, with shortcuts for whole strings, files
 * and Base64 text. The compressor hands its output to a callback as it is produced, and needs
 * Terminar after the last Anadir. The decompressor works the other way round: the caller asks for
 * bytes with Leer until it returns 0, and the total is held to a limit. Failures are thrown as
 * ErrorVintara.
 */
#include "storage/Utilidades/Zlib.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <zlib.h>

#include "storage/Utilidades/Base64.h"
#include "storage/Utilidades/Errores.h"
#include "storage/Utilidades/Ficheros.h"

namespace vintara {
namespace {

[[noreturn]] void FalloZlib(const char* mensaje) {
    throw ErrorVintara(std::string("Error al descomprimir cadena ZLIB:") + mensaje);
}

} // namespace

// zlib keeps a pointer back to its z_stream, so once initialised this structure must stay at the
// same address.
struct TCompresionZlib::Estado {
    z_stream z{};
    bool terminado = false;
    // Compressed bytes pass through a small piece, not a zero-filled buffer of the worst
    // case: a send packs a hundred megabytes into a few.
    static constexpr std::size_t Pieza = 256 * 1024;
    std::unique_ptr<Bytef[]> pieza{new Bytef[Pieza]};
};

namespace {

ErrorVintara FalloCompresion(int r) {
    return ErrorVintara(std::string("Error al comprimir cadena ZLIB:") + zError(r));
}

} // namespace

TCompresionZlib::TCompresionZlib(SalidaTexto salida, int nivel)
    : e_(std::make_unique<Estado>()), salida_(std::move(salida)) {
    if (const int r = deflateInit(&e_->z, nivel); r != Z_OK)
        throw FalloCompresion(r);
}

TCompresionZlib::~TCompresionZlib() {
    // Only frees zlib's memory. It writes nothing, so a stream destroyed without Terminar lacks
    // its end.
    deflateEnd(&e_->z);
}

void TCompresionZlib::Anadir(std::string_view bytes) {
    Deflate(bytes, false);
}

// Writes out what zlib still holds, then the end of the stream. After this, another call to Anadir
// or Terminar throws.
void TCompresionZlib::Terminar() {
    Deflate({}, true);
    e_->terminado = true;
}

void TCompresionZlib::Deflate(std::string_view bytes, bool final) {
    if (e_->terminado)
        throw FalloCompresion(Z_STREAM_ERROR);
    z_stream& z = e_->z;
    std::size_t dado = 0;
    // No flush but at the end: where the pieces are cut does not change a byte.
    for (;;) {
        if (z.avail_in == 0 && dado < bytes.size()) {
            // avail_in is a 32-bit count, so larger input is handed over in stretches of at most 1
            // GiB.
            const std::size_t n = std::min<std::size_t>(bytes.size() - dado, 1u << 30);
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data() + dado));
            z.avail_in = static_cast<uInt>(n);
            dado += n;
        }
        // All input has been taken. zlib may still hold output, which it keeps for the next call
        // or for Terminar.
        if (z.avail_in == 0 && !final)
            return;
        z.next_out = e_->pieza.get();
        z.avail_out = static_cast<uInt>(Estado::Pieza);
        // Z_FINISH is allowed only once the last stretch has been handed over, and must then be
        // repeated until Z_STREAM_END. As dado no longer changes, each further turn asks for it
        // again.
        const int r = deflate(&z, final && dado == bytes.size() ? Z_FINISH : Z_NO_FLUSH);
        // Z_BUF_ERROR only says that this call could make no progress; it does not damage the
        // stream.
        if (r != Z_OK && r != Z_STREAM_END && r != Z_BUF_ERROR)
            throw FalloCompresion(r);
        // The view points into the shared piece, which the next turn overwrites, so the callback
        // must use or copy the bytes before it returns.
        if (const std::size_t n = Estado::Pieza - z.avail_out; n > 0)
            salida_(std::string_view(reinterpret_cast<const char*>(e_->pieza.get()), n));
        if (r == Z_STREAM_END)
            return;
    }
}

std::string ComprimirZlib(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() / 8 + 64);
    TCompresionZlib z([&out](std::string_view p) { out += p; });
    z.Anadir(bytes);
    // Must come before out is returned, since the tail of the compressed data arrives only here.
    z.Terminar();
    return out;
}

std::string ComprimirBase64(std::string_view bytes) {
    return CodificarBase64(ComprimirZlib(bytes));
}

std::string ComprimirFicheroBase64(const std::filesystem::path& ruta) {
    return ComprimirBase64(LeerFichero(ruta));
}

struct TDescompresionZlib::Estado {
    z_stream z{};
    std::size_t limite = 0, total = 0;
    bool fin = false;
};

// The compressed bytes are not copied: zlib reads them in place, so they must stay alive and
// unchanged until the last Leer.
TDescompresionZlib::TDescompresionZlib(std::string_view comprimido, std::size_t limite)
    : e_(std::make_unique<Estado>()) {
    // avail_in holds 32 bits; a longer input would be silently shortened by the cast below.
    if (comprimido.size() > UINT32_MAX)
        FalloZlib("input too large");
    z_stream& z = e_->z;
    if (inflateInit(&z) != Z_OK)
        FalloZlib(z.msg ? z.msg : "insufficient memory");
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(comprimido.data()));
    z.avail_in = static_cast<uInt>(comprimido.size());
    e_->limite = limite;
}

TDescompresionZlib::~TDescompresionZlib() {
    inflateEnd(&e_->z);
}

// Fills destino with up to n bytes and returns how many were written. Fewer than n means that the
// stream has ended or that n was above 1 GiB; 0 comes at the end or when n is 0. Truncated or
// damaged input throws instead of looking like an end.
std::size_t TDescompresionZlib::Leer(char* destino, std::size_t n) {
    z_stream& z = e_->z;
    n = std::min<std::size_t>(n, 1u << 30);
    if (e_->fin || n == 0)
        return 0;
    z.next_out = reinterpret_cast<Bytef*>(destino);
    z.avail_out = static_cast<uInt>(n);
    // One inflate call may stop before the buffer is full, so it is repeated until there is no
    // room left or the stream ends.
    while (z.avail_out > 0) {
        const int r = inflate(&z, Z_NO_FLUSH);
        if (r == Z_NEED_DICT || r == Z_DATA_ERROR || r == Z_MEM_ERROR || r == Z_STREAM_ERROR)
            FalloZlib(z.msg ? z.msg : zError(r));
        if (r == Z_STREAM_END) {
            e_->fin = true;
            break;
        }
        // No progress with all input consumed: the stream was cut short.
        if (r == Z_BUF_ERROR || (z.avail_in == 0 && z.avail_out != 0))
            FalloZlib(zError(Z_BUF_ERROR));
    }
    const std::size_t producido = n - z.avail_out;
    e_->total += producido;
    // Checked after each read, so at most one buffer beyond the limit is produced before the
    // throw. Output of exactly the limit is accepted.
    if (e_->total > e_->limite)
        FalloZlib("uncompressed data exceeds the size limit");
    return producido;
}

std::string DescomprimirZlib(std::string_view comprimido, std::size_t limite) {
    TDescompresionZlib d(comprimido, limite);
    std::string out;
    char buf[65536];
    while (const std::size_t n = d.Leer(buf, sizeof buf))
        out.append(buf, n);
    return out;
}

std::string DescomprimirBase64(std::string_view texto, std::size_t limite) {
    // The decoded temporary lives until this whole expression is done, which covers the
    // decompression that reads from it.
    return DescomprimirZlib(DecodificarBase64(texto), limite);
}

} // namespace vintara
