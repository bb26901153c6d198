/*
 * Puts the window state's code on a label as a Code 128 barcode, drawn on a grey image and handed
 * to Qt as PNG bytes in memory, or leaves the label hidden or empty.
 */
#include "form/gui/EtiquetaCodigoBarras.h"

#include <QLabel>
#include <QPixmap>

#include "form/EstadoVentana.h"
#include "printing/CodBarras/Code128.h"
#include "printing/CodBarras/DibujarCodigoBarras.h"
#include "printing/CodBarras/ImagenJpeg.h"
#include "shell/gui/Avisos.h"

namespace vintara {

void MostrarCodigoBarras(QLabel* etiqueta, const TEstadoVentana& estado) {
    if (!etiqueta)
        return;
    etiqueta->setVisible(estado.codigoBarrasVisible);
    // Cleared before the return below, so an empty code leaves no picture of an earlier one.
    etiqueta->clear();
    if (!estado.codigoBarrasVisible || estado.codigoBarras.empty())
        return;
    try {
        const std::string& texto = estado.codigoBarras;
        // One pixel per module plus both margins: 90 modules make it 90 + 2 * MargenBarras wide.
        TImagenGris imagen(static_cast<int>(ModulosCode128A(texto).size()) + 2 * MargenBarras,
                           AltoBarras + 2 * MargenBarras);
        DibujarCodigoBarras(imagen, texto);
        const std::string png = CodificarPng(imagen);
        QPixmap dibujo;
        dibujo.loadFromData(reinterpret_cast<const uchar*>(png.data()),
                            static_cast<uint>(png.size()), "PNG");
        etiqueta->setPixmap(dibujo.scaled(dibujo.width() * 2, dibujo.height() * 2));
        etiqueta->setToolTip(QTexto(texto));
    } catch (const std::exception&) {
        // A code the barcode cannot encode is still shown as text.
        etiqueta->setText(QTexto(estado.codigoBarras));
    }
}

} // namespace vintara
