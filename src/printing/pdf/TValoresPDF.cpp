/*
 * Writes, copies and dumps the PDF values that hold no other object. Escribir appends PDF syntax,
 * Volcar a readable line ended by CR LF, and Copiar builds a new object from the stored value
 * alone, leaving its table argument unused because there are no references to carry over. Stored
 * text goes out byte for byte when written and is converted to UTF-8 just for the dump.
 */
#include "printing/pdf/TValoresPDF.h"

#include <charconv>
#include <cmath>

#include "printing/pdf/DecodificarCadenaPDF.h"
#include "storage/Utilidades/Codificacion.h"

namespace vintara {

std::string NumeroPDF(double valor) {
    if (!std::isfinite(valor))
        return "0";
    // Below 1e15 a whole double converts to long long exactly, so 12.0 gives "12" and -0.0 gives
    // "0".
    if (valor == std::trunc(valor) && std::fabs(valor) < 1e15)
        return std::to_string(static_cast<long long>(valor));
    // PDF numbers have no exponent form, so very small values need many digits: 1e-300 takes 302
    // characters, which the buffer must hold.
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, valor, std::chars_format::fixed);
    return r.ec == std::errc{} ? std::string(buf, r.ptr) : std::string("0");
}

void TBooleano::Escribir(std::string& salida) const {
    salida += valor_ ? "true" : "false";
}
std::unique_ptr<TObjetoPDF> TBooleano::Copiar(TTablaRefCru&) const {
    return std::make_unique<TBooleano>(valor_);
}
void TBooleano::Volcar(std::string& salida) const {
    salida += valor_ ? "Booleano: true\r\n" : "Booleano: false\r\n";
}

void TNumero::Escribir(std::string& salida) const {
    salida += NumeroPDF(valor_);
}
std::unique_ptr<TObjetoPDF> TNumero::Copiar(TTablaRefCru&) const {
    return std::make_unique<TNumero>(valor_);
}
void TNumero::Volcar(std::string& salida) const {
    salida += "Numero: " + NumeroPDF(valor_) + "\r\n";
}

std::string TCadena::Decodificada() const {
    return DecodificarCadenaPDF(texto_);
}
void TCadena::Escribir(std::string& salida) const {
    salida += texto_;
}
std::unique_ptr<TObjetoPDF> TCadena::Copiar(TTablaRefCru&) const {
    return std::make_unique<TCadena>(texto_);
}
void TCadena::Volcar(std::string& salida) const {
    salida += "Cadena: " + Cp1252AUtf8(texto_) + "\r\n";
}

void TNombre::Escribir(std::string& salida) const {
    salida += '/';
    salida += texto_;
}
std::unique_ptr<TObjetoPDF> TNombre::Copiar(TTablaRefCru&) const {
    return std::make_unique<TNombre>(texto_);
}
void TNombre::Volcar(std::string& salida) const {
    salida += "Nombre: " + Cp1252AUtf8(texto_) + "\r\n";
}

void TNull::Escribir(std::string& salida) const {
    salida += "null";
}
std::unique_ptr<TObjetoPDF> TNull::Copiar(TTablaRefCru&) const {
    return std::make_unique<TNull>();
}
void TNull::Volcar(std::string& salida) const {
    salida += "Null\r\n";
}

} // namespace vintara
