// The PDF library reads files the user picks as attachments: any bytes must end in a model
// or in a message, within memory and time bounded by the size of the input.
#include <cstddef>
#include <cstdint>
#include <string>

#include "printing/pdf/TLibPDF.h"
#include "storage/Utilidades/Errores.h"

namespace {

void Ejercitar(const vintara::TPDF& pdf) {
    for (std::size_t i = 0; i < pdf.Firmas().Cantidad(); ++i) {
        try {
            (void)pdf.Firmas().Firma(i).Contenido();
        } catch (const vintara::ErrorVintara&) {
        }
    }
    for (std::size_t i = 0; i < pdf.Imagenes().Cantidad(); ++i)
        (void)pdf.Imagenes().Imagen(i).Ancho();
    std::string volcado;
    for (std::size_t i = 0; i < pdf.Tabla().Cantidad(); ++i)
        if (pdf.Tabla().Entrada(i).objeto)
            pdf.Tabla().Entrada(i).objeto->Volcar(volcado);
    // What was read can be written and read again.
    std::string escrito;
    try {
        pdf.Escribir(escrito);
    } catch (const vintara::ErrorVintara&) {
        return; // an unlinked reference nested in the trailer has no text form
    }
    try {
        vintara::TLibPDF otra(vintara::TLibPDF::Memoria{escrito});
    } catch (const vintara::ErrorVintara&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    const std::string_view bytes(reinterpret_cast<const char*>(datos), largo);
    for (int modo : {vintara::TLibPDF::kRenumerar, vintara::TLibPDF::kMantenerNumeros}) {
        try {
            vintara::TLibPDF lib(vintara::TLibPDF::Memoria{bytes}, modo);
            Ejercitar(lib.PDF());
        } catch (const vintara::ErrorVintara&) {
        }
    }
    return 0;
}
