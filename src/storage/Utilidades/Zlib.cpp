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

std::string ComprimirZlib(std::string_view bytes) {
    const auto fallo = [](int r) {
        return ErrorVintara(std::string("Error al comprimir cadena ZLIB:") + zError(r));
    };
    z_stream z{};
    if (const int r = deflateInit(&z, Z_DEFAULT_COMPRESSION); r != Z_OK)
        throw fallo(r);
    // Streamed into a small piece, not into a zero-filled buffer of the worst case: a send
    // packs a hundred megabytes into a few. The bytes are those of a single compress2 call
    // (the same level and the same flushes).
    constexpr std::size_t Pieza = 256 * 1024;
    const std::unique_ptr<Bytef[]> pieza(new Bytef[Pieza]);
    std::string out;
    out.reserve(bytes.size() / 8 + 64);
    std::size_t dado = 0;
    int r = Z_OK;
    do {
        if (z.avail_in == 0 && dado < bytes.size()) {
            const std::size_t n = std::min<std::size_t>(bytes.size() - dado, 1u << 30);
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data() + dado));
            z.avail_in = static_cast<uInt>(n);
            dado += n;
        }
        z.next_out = pieza.get();
        z.avail_out = static_cast<uInt>(Pieza);
        r = deflate(&z, dado < bytes.size() ? Z_NO_FLUSH : Z_FINISH);
        if (r != Z_OK && r != Z_STREAM_END && r != Z_BUF_ERROR) {
            deflateEnd(&z);
            throw fallo(r);
        }
        out.append(reinterpret_cast<const char*>(pieza.get()), Pieza - z.avail_out);
    } while (r != Z_STREAM_END);
    deflateEnd(&z);
    return out;
}

std::string ComprimirBase64(std::string_view bytes) {
    return CodificarBase64(ComprimirZlib(bytes));
}

std::string ComprimirFicheroBase64(const std::filesystem::path& ruta) {
    return ComprimirBase64(LeerFichero(ruta));
}

std::string DescomprimirZlib(std::string_view comprimido, std::size_t limite) {
    if (comprimido.size() > UINT32_MAX)
        FalloZlib("input too large");
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        FalloZlib(z.msg ? z.msg : "insufficient memory");
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(comprimido.data()));
    z.avail_in = static_cast<uInt>(comprimido.size());
    std::string out;
    char buf[65536];
    int r = Z_OK;
    do {
        z.next_out = reinterpret_cast<Bytef*>(buf);
        z.avail_out = sizeof buf;
        r = inflate(&z, Z_NO_FLUSH);
        if (r == Z_NEED_DICT || r == Z_DATA_ERROR || r == Z_MEM_ERROR || r == Z_STREAM_ERROR) {
            const std::string mensaje = z.msg ? z.msg : zError(r);
            inflateEnd(&z);
            FalloZlib(mensaje.c_str());
        }
        const std::size_t producido = sizeof buf - z.avail_out;
        if (out.size() + producido > limite) {
            inflateEnd(&z);
            FalloZlib("uncompressed data exceeds the size limit");
        }
        out.append(buf, producido);
        // No progress with all input consumed: the stream was cut short.
        if (r == Z_BUF_ERROR || (r == Z_OK && z.avail_in == 0 && z.avail_out != 0)) {
            inflateEnd(&z);
            FalloZlib(zError(Z_BUF_ERROR));
        }
    } while (r != Z_STREAM_END);
    inflateEnd(&z);
    return out;
}

std::string DescomprimirBase64(std::string_view texto, std::size_t limite) {
    return DescomprimirZlib(DecodificarBase64(texto), limite);
}

} // namespace vintara
