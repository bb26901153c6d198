/*
 * Opens a channel over a file or a memory block and runs the parser on it to build the document.
 * The channel lasts only as long as the constructor.
 */
#include "printing/pdf/TLibPDF.h"

#include <string>

#include "printing/pdf/MensajesPDF.h"
#include "printing/pdf/TCanalArchivo.h"
#include "printing/pdf/TCanalMemoria.h"
#include "printing/pdf/TSemPDF.h"
#include "storage/Utilidades/Errores.h"

namespace vintara {
namespace {

void ComprobarModo(int modo) {
    if (modo != TLibPDF::kRenumerar && modo != TLibPDF::kMantenerNumeros)
        throw ErrorVintara(std::string(MensajesPDF::ModoNoValido));
}

} // namespace

TLibPDF::TLibPDF(const std::filesystem::path& ruta, int modo) {
    // Checked first, so a bad mode raises before the file is opened.
    ComprobarModo(modo);
    TCanalArchivo canal(ruta);
    pdf_ = TSemPDF(canal).Cargar(modo);
}

TLibPDF::TLibPDF(Memoria bloque, int modo) {
    ComprobarModo(modo);
    TCanalMemoria canal(bloque.bytes);
    pdf_ = TSemPDF(canal).Cargar(modo);
}

} // namespace vintara
