/*
 * Filters bytes on their way to another stream buffer. No put area is set, so each byte written
 * reaches overflow and then Emitir, which passes it on or escapes it. c2_ carries a held 0xC2 from
 * one byte to the next, and sync or the destructor releases it.
 */
#include "app/cli/SalidaSegura.h"

#include <cstdio>
#include <sstream>

namespace vintara::cli {

// Releases a held byte, so the destination must outlive the filter.
FiltroControles::~FiltroControles() {
    sync();
}

void FiltroControles::Escapar(const char* prefijo, unsigned valor) {
    char texto[16];
    const int n =
        std::snprintf(texto, sizeof texto, "%s%0*X", prefijo, prefijo[1] == 'u' ? 4 : 2, valor);
    destino_->sputn(texto, n);
}

void FiltroControles::Pendientes() {
    if (c2_) {
        destino_->sputc(static_cast<char>(0xC2));
        c2_ = false;
    }
}

void FiltroControles::Emitir(unsigned char c) {
    if (c2_) {
        c2_ = false;
        if (c >= 0x80 && c <= 0x9F) {
            Escapar("\\u", c);
            return;
        }
        destino_->sputc(static_cast<char>(0xC2));
    }
    if (c == 0xC2) {
        c2_ = true;
        return;
    }
    if ((c < 0x20 && c != '\n' && c != '\t' && c != '\r') || c == 0x7F) {
        Escapar("\\x", c);
        return;
    }
    destino_->sputc(static_cast<char>(c));
}

int FiltroControles::overflow(int c) {
    if (c == traits_type::eof())
        return sync() == 0 ? traits_type::not_eof(c) : traits_type::eof();
    Emitir(static_cast<unsigned char>(c));
    return c;
}

int FiltroControles::sync() {
    // A lead byte at the end of a write is flushed as it is.
    Pendientes();
    return destino_->pubsync();
}

std::string Escapado(std::string_view texto) {
    std::stringbuf destino;
    {
        // The inner scope destroys the filter, and so flushes it, before the result is read.
        FiltroControles filtro(&destino);
        filtro.sputn(texto.data(), static_cast<std::streamsize>(texto.size()));
    }
    return destino.str();
}

} // namespace vintara::cli
