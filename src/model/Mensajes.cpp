/*
 * Turns a numeric message code into text by searching a tab-separated table in the program's
 * folder. ObtenerMensaje first checks that the language's table exists, then parses the code,
 * loads the file and lets BuscarEnTabla scan it line by line. Nothing is cached: each Catalan
 * lookup that gets past those checks reads the file again.
 */
#include "model/Mensajes.h"

#include <cstdint>
#include <optional>

#include "model/EnteroXml.h"
#include "storage/Utilidades/Errores.h"
#include "storage/Utilidades/Ficheros.h"

namespace vintara {
namespace {

std::optional<std::int32_t> LeerCodigo(std::string_view t) {
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t'))
        t.remove_prefix(1);
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t'))
        t.remove_suffix(1);
    return LeerEntero32(t);
}

// The text of the first line `code<TAB>text` whose code is the wanted one.
std::optional<std::string> BuscarEnTabla(std::string_view tabla, std::int32_t codigo) {
    // A UTF-8 byte order mark would otherwise stick to the first line and keep its code from being
    // read.
    if (tabla.substr(0, 3) == "\xEF\xBB\xBF")
        tabla.remove_prefix(3);
    while (!tabla.empty()) {
        const auto fin = tabla.find('\n');
        std::string_view linea = tabla.substr(0, fin);
        // The last line may lack a newline; npos is handled apart because adding 1 to it would
        // wrap to 0 and the loop would never end.
        tabla.remove_prefix(fin == std::string_view::npos ? tabla.size() : fin + 1);
        if (!linea.empty() && linea.back() == '\r')
            linea.remove_suffix(1);
        if (linea.empty() || linea[0] == '#')
            continue;
        const auto tab = linea.find('\t');
        if (tab == std::string_view::npos)
            continue;
        // Codes are compared as numbers, and a line whose code does not parse gives nullopt, which
        // equals no number. With a repeated code the first line wins; later tabs stay in the text,
        // and "1001" followed by a tab alone gives an empty text, not a missing one.
        if (LeerCodigo(linea.substr(0, tab)) == codigo)
            return std::string(linea.substr(tab + 1));
    }
    return std::nullopt;
}

bool Existe(const std::filesystem::path& ruta) {
    // The error_code form reports a failed query as false instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(ruta, ec);
}

} // namespace

std::string ObtenerMensaje(std::string_view codigo, std::string_view idioma,
                           const std::filesystem::path& carpetaPrograma) {
    const auto tablaCa = carpetaPrograma / FicheroMensajesCatalan;
    if (idioma == "es") {
        if (!Existe(carpetaPrograma / FicheroMensajesCastellano))
            return "No se encuentra la libreria Zuldor_sp.msg";
    } else if (idioma == "cat") {
        if (!Existe(tablaCa))
            return "No es troba la llibrería Zuldor_ca.msg";
    } else {
        return "Idioma no definido.";
    }
    std::string resultado = "No Definido";
    if (idioma == "cat") {
        // Parsed before the table is read, so a malformed code throws even when the file turns out
        // unreadable; a missing table has already returned above.
        const auto numero = LeerCodigo(codigo);
        if (!numero)
            throw ErrorVintara("El código de mensaje \"" + std::string(codigo) +
                               "\" no es un número entero.");
        std::string tabla;
        try {
            tabla = LeerFichero(tablaCa);
        } catch (const ErrorVintara&) {
            // Present but unreadable is, to the user, the same as missing.
            return "No es troba la llibrería Zuldor_ca.msg";
        }
        if (auto texto = BuscarEnTabla(tabla, *numero))
            resultado = std::move(*texto);
    }
    return resultado;
}

} // namespace vintara
