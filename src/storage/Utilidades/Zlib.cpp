#include "storage/Utilidades/Zlib.h"

#include <cstdint>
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
    uLongf largo = compressBound(static_cast<uLong>(bytes.size()));
    std::string out(largo, '\0');
    const int r = compress2(reinterpret_cast<Bytef*>(out.data()), &largo,
                            reinterpret_cast<const Bytef*>(bytes.data()),
                            static_cast<uLong>(bytes.size()), Z_DEFAULT_COMPRESSION);
    if (r != Z_OK)
        throw ErrorVintara(std::string("Error al comprimir cadena ZLIB:") + zError(r));
    out.resize(largo);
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
