#pragma once
#include <cstdint>
#include <memory>

#include "printing/pdf/TDiccionario.h"

namespace vintara {

// The trailer dictionary (owned) and the value read after "startxref".
class TTrailer {
public:
    TTrailer(std::unique_ptr<TDiccionario> diccionario, double startxref)
        : diccionario_(std::move(diccionario)), startxref_(startxref) {}
    TDiccionario& Diccionario() const { return *diccionario_; }
    double Startxref() const { return startxref_; }

private:
    std::unique_ptr<TDiccionario> diccionario_;
    double startxref_;
};

} // namespace vintara
