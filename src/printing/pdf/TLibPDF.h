#pragma once
// Entry point of the PDF library: a document loaded from a file or a memory block. A file
// is a valid PDF for the application exactly when this loads it without raising.
#include <filesystem>
#include <memory>
#include <string_view>

#include "printing/pdf/TPDF.h"

namespace vintara {

class TLibPDF {
public:
    static constexpr int kRenumerar = 0;
    static constexpr int kMantenerNumeros = 1;

    // Marks a constructor argument as the PDF's bytes rather than a path.
    struct Memoria {
        std::string_view bytes;
    };

    // Any other mode raises "Modo de obtencion de PDF no valido.". Every failure raises
    // ErrorVintara with the library's message and leaves nothing behind.
    explicit TLibPDF(const std::filesystem::path& ruta, int modo = kRenumerar);
    explicit TLibPDF(Memoria bloque, int modo = kRenumerar);

    TPDF& PDF() const { return *pdf_; }

private:
    std::unique_ptr<TPDF> pdf_;
};

} // namespace vintara
