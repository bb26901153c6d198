#pragma once
// One image XObject stream found by the analysis, and the list of them.
#include <memory>
#include <vector>

#include "printing/pdf/TFlujo.h"

namespace vintara {

struct TReferencia;

class TInfoImagenPDF : public TObjetoPDF {
public:
    TInfoImagenPDF(TFlujo* flujo, TReferencia* entrada) : flujo_(flujo), entrada_(entrada) {}

    TFlujo& Flujo() const { return *flujo_; }
    TReferencia& Entrada() const { return *entrada_; }
    // Width and Height, read on first use; -1 while they are not numbers.
    double Ancho() const;
    double Alto() const;

    // The record is not a PDF value: both raise.
    void Escribir(std::string& salida) const override;
    std::unique_ptr<TObjetoPDF> Copiar(TTablaRefCru& tabla) const override;

private:
    double Medida(const char* clave, double& cache) const;

    TFlujo* flujo_;
    TReferencia* entrada_;
    mutable double ancho_ = -1;
    mutable double alto_ = -1;
};

class TImagenesPDF {
public:
    std::size_t Cantidad() const { return lista_.size(); }
    const TInfoImagenPDF& Imagen(std::size_t i) const { return *lista_[i]; }
    void Agregar(std::unique_ptr<TInfoImagenPDF> imagen) { lista_.push_back(std::move(imagen)); }

private:
    std::vector<std::unique_ptr<TInfoImagenPDF>> lista_;
};

} // namespace vintara
