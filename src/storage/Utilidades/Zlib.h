#pragma once
// zlib-format (RFC 1950) packing of texts and files, combined with Base64. The bytes are
// packed as given: callers convert to the encoding their format needs first.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "storage/Utilidades/SalidaTexto.h"

namespace vintara {

// Decompressed data larger than this is refused: a few bytes of outside input must not be
// able to claim gigabytes of memory.
inline constexpr std::size_t LimiteDescompresion = std::size_t{256} * 1024 * 1024;

// zlib format at the default level.
std::string ComprimirZlib(std::string_view bytes);

// ComprimirZlib of bytes given piece by piece, the compressed bytes handed to salida as they
// come: the same bytes as ComprimirZlib of the pieces joined, however they are cut (the
// same level, nothing flushed before the end). Throws ErrorVintara("Error al comprimir
// cadena ZLIB:" + zlib's message), and whatever salida throws.
class TCompresionZlib {
public:
    // nivel: zlib's level, -1 its default (what ComprimirZlib uses).
    explicit TCompresionZlib(SalidaTexto salida, int nivel = -1);
    ~TCompresionZlib();
    TCompresionZlib(const TCompresionZlib&) = delete;
    TCompresionZlib& operator=(const TCompresionZlib&) = delete;
    void Anadir(std::string_view bytes);
    // Ends the stream; nothing may be added afterwards.
    void Terminar();

private:
    struct Estado;
    void Deflate(std::string_view bytes, bool final);
    std::unique_ptr<Estado> e_;
    SalidaTexto salida_;
};
// ComprimirZlib then CodificarBase64.
std::string ComprimirBase64(std::string_view bytes);
// The file's bytes, compressed and encoded the same way. Throws as LeerFichero.
std::string ComprimirFicheroBase64(const std::filesystem::path& ruta);
// Inflates a zlib stream. Throws ErrorVintara("Error al descomprimir cadena ZLIB:" + zlib's
// message) on damaged, truncated or over-limit data.
std::string DescomprimirZlib(std::string_view comprimido, std::size_t limite = LimiteDescompresion);
// DescomprimirZlib a piece at a time, for data of megabytes consumed as they come. The data
// must outlive the reader. Throws as DescomprimirZlib, from the read that meets the fault.
class TDescompresionZlib {
public:
    explicit TDescompresionZlib(std::string_view comprimido,
                                std::size_t limite = LimiteDescompresion);
    ~TDescompresionZlib();
    TDescompresionZlib(const TDescompresionZlib&) = delete;
    TDescompresionZlib& operator=(const TDescompresionZlib&) = delete;
    // Up to n inflated bytes (fewer only at the end); 0 at the end.
    std::size_t Leer(char* destino, std::size_t n);

private:
    struct Estado;
    std::unique_ptr<Estado> e_;
};
// DecodificarBase64 then DescomprimirZlib.
std::string DescomprimirBase64(std::string_view texto, std::size_t limite = LimiteDescompresion);

} // namespace vintara
