/*
 * Pairs a dictionary with a block of raw bytes as one value, and hands out references that are
 * good only while the stream lives.
 */
#pragma once
#include "printing/pdf/TDiccionario.h"

namespace vintara {

// A stream: its dictionary and its bytes, both owned.
class TFlujo : public TObjetoPDF {
public:
    TFlujo(std::unique_ptr<TDiccionario> diccionario, std::string bytes)
        : diccionario_(std::move(diccionario)), bytes_(std::move(bytes)) {}
    // Dereferenced without a check, so the stream needs a non-null dictionary.
    TDiccionario& Diccionario() const { return *diccionario_; }
    const std::string& Bytes() const { return bytes_; }

    void Escribir(std::string& salida) const override;
    std::unique_ptr<TObjetoPDF> Copiar(TTablaRefCru& tabla) const override;
    void Volcar(std::string& salida) const override;

private:
    std::unique_ptr<TDiccionario> diccionario_;
    std::string bytes_;
};

} // namespace vintara
