#pragma once
// The PDF values that own nothing: booleans, numbers, strings, names and null.
#include <string>
#include <string_view>

#include "printing/pdf/TObjetoPDF.h"

namespace vintara {

class TBooleano : public TObjetoPDF {
public:
    explicit TBooleano(bool valor) : valor_(valor) {}
    bool Valor() const { return valor_; }
    void Escribir(std::string& salida) const override;
    std::unique_ptr<TObjetoPDF> Copiar(TTablaRefCru& tabla) const override;
    void Volcar(std::string& salida) const override;

private:
    bool valor_;
};

// Integers and reals alike.
class TNumero : public TObjetoPDF {
public:
    explicit TNumero(double valor) : valor_(valor) {}
    double Valor() const { return valor_; }
    void Escribir(std::string& salida) const override;
    std::unique_ptr<TObjetoPDF> Copiar(TTablaRefCru& tabla) const override;
    void Volcar(std::string& salida) const override;

private:
    double valor_;
};

// The string exactly as read, delimiters included: "(...)" or "<...>".
class TCadena : public TObjetoPDF {
public:
    explicit TCadena(std::string texto) : texto_(std::move(texto)) {}
    const std::string& Texto() const { return texto_; }
    // Decoded bytes (Windows-1252); see DecodificarCadenaPDF.
    std::string Decodificada() const;
    void Escribir(std::string& salida) const override;
    std::unique_ptr<TObjetoPDF> Copiar(TTablaRefCru& tabla) const override;
    void Volcar(std::string& salida) const override;

private:
    std::string texto_;
};

// The name's text as read, without the "/" and without #-escape decoding.
class TNombre : public TObjetoPDF {
public:
    explicit TNombre(std::string texto) : texto_(std::move(texto)) {}
    const std::string& Texto() const { return texto_; }
    bool Es(std::string_view nombre) const { return texto_ == nombre; }
    void Escribir(std::string& salida) const override;
    std::unique_ptr<TObjetoPDF> Copiar(TTablaRefCru& tabla) const override;
    void Volcar(std::string& salida) const override;

private:
    std::string texto_;
};

class TNull : public TObjetoPDF {
public:
    void Escribir(std::string& salida) const override;
    std::unique_ptr<TObjetoPDF> Copiar(TTablaRefCru& tabla) const override;
    void Volcar(std::string& salida) const override;
};

// Text of a number as the writer puts it: integers without a point, reals in the shortest
// fixed form; values a PDF cannot hold (infinities, NaN) as 0.
std::string NumeroPDF(double valor);

} // namespace vintara
