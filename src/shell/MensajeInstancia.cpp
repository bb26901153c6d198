/*
 * Writes and reads the one-line message that passes between two starts, both directions sharing
 * the same two constants. Reading tests the length and form first, then the bytes of the path, and
 * asks the file system last.
 */
#include "shell/MensajeInstancia.h"

#include <system_error>

#include "storage/Utilidades/Codificacion.h"

namespace vintara {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kMostrar = "MOSTRA\n";
constexpr std::string_view kAbrir = "OBRE ";

} // namespace

std::string MensajeInstancia(const std::optional<fs::path>& documento) {
    if (!documento)
        return std::string(kMostrar);
    std::error_code ec;
    fs::path ruta = fs::absolute(*documento, ec);
    // Without an absolute form the path goes out as given, and the reader refuses it if it is
    // relative.
    if (ec)
        ruta = *documento;
    return std::string(kAbrir) + ruta.lexically_normal().string() + "\n";
}

Resultado<std::optional<fs::path>> LeerMensajeInstancia(std::string_view linea) {
    using R = Resultado<std::optional<fs::path>>;
    if (linea == kMostrar)
        return R(std::optional<fs::path>());
    // An empty line already fails the prefix test, so back() has a character to read.
    if (linea.size() > kMaximoMensajeInstancia || linea.substr(0, kAbrir.size()) != kAbrir ||
        linea.back() != '\n')
        return R::Error("missatge desconegut");
    // "OBRE /a/b\n" has 10 characters: less 5 for the prefix and 1 for the line end, "/a/b" is
    // left.
    const std::string_view texto = linea.substr(kAbrir.size(), linea.size() - kAbrir.size() - 1);
    for (const char c : texto)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            return R::Error("camí amb caràcters de control");
    if (texto.empty() || !EsUtf8Valido(texto))
        return R::Error("camí il·legible");
    const fs::path ruta(texto);
    if (!ruta.is_absolute())
        return R::Error("camí relatiu");
    std::error_code ec;
    if (!fs::is_regular_file(ruta, ec))
        return R::Error("no és un fitxer");
    return R(std::optional<fs::path>(ruta.lexically_normal()));
}

} // namespace vintara
