/*
 * Resolves the backslash escapes of a literal string in one left-to-right pass, building the
 * result in r. Input without both outer parentheses is copied out untouched.
 */
#include "printing/pdf/DecodificarCadenaPDF.h"

#include <string>

#include "printing/pdf/MensajesPDF.h"
#include "storage/Utilidades/Codificacion.h"
#include "storage/Utilidades/Errores.h"

namespace vintara {

std::string DecodificarCadenaPDF(std::string_view texto) {
    if (texto.size() < 2 || texto.front() != '(' || texto.back() != ')')
        return std::string(texto);
    const auto error = [&] {
        throw ErrorVintara(std::string(MensajesPDF::DecodificandoCadena) +
                           std::string(MensajesPDF::CodigoCadena) + Cp1252AUtf8(texto));
    };
    // The size test above makes this cut valid: "()" leaves an empty view and an empty result.
    const std::string_view dentro = texto.substr(1, texto.size() - 2);
    std::string r;
    r.reserve(dentro.size());
    for (std::size_t i = 0; i < dentro.size(); ++i) {
        const char c = dentro[i];
        if (c != '\\') {
            r += c;
            continue;
        }
        // Steps onto the byte after the backslash. In "(a\)" the final parenthesis has been cut
        // off, so the backslash is last and raises the error.
        if (++i >= dentro.size())
            error();
        const char e = dentro[i];
        switch (e) {
        case '(':
        case ')':
        case '\\':
            r += e;
            break;
        case 't':
            r += '\t';
            break;
        case 'b':
            r += '\b';
            break;
        case 'f':
            r += '\f';
            break;
        case 'r':
            r += "\r\n";
            break;
        case 'n':
            break;
        case '\r':
            // CR LF after a backslash counts as one line end, so both bytes are dropped.
            if (i + 1 < dentro.size() && dentro[i + 1] == '\n')
                ++i;
            break;
        case '\n':
            break;
        default:
            if (e < '0' || e > '7')
                error();
            // Takes one to three octal digits: "\101" goes 1, 8, 65 and gives "A". "\777" reaches
            // 511, which the mask reduces to 255.
            unsigned valor = 0;
            std::size_t n = 0;
            while (n < 3 && i < dentro.size() && dentro[i] >= '0' && dentro[i] <= '7') {
                valor = valor * 8 + static_cast<unsigned>(dentro[i] - '0');
                ++i;
                ++n;
            }
            // The digit loop stops one past the last digit, and the outer loop will advance again.
            --i;
            r += static_cast<char>(valor & 0xFF);
            break;
        }
    }
    return r;
}

} // namespace vintara
