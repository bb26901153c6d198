#pragma once
// One loaded document: version text, cross-reference table, trailer, and what the analysis
// found (catalog, form dictionary, fields, images, free signature slots).
#include <memory>
#include <string>

#include "printing/pdf/TInfoCampoPDF.h"
#include "printing/pdf/TInfoFirma.h"
#include "printing/pdf/TInfoImagenPDF.h"
#include "printing/pdf/TTablaRefCru.h"
#include "printing/pdf/TTrailer.h"

namespace vintara {

class TPDF {
public:
    TPDF(std::string version, std::unique_ptr<TTablaRefCru> tabla,
         std::unique_ptr<TTrailer> trailer);
    TPDF(const TPDF&) = delete;
    TPDF& operator=(const TPDF&) = delete;

    const std::string& Version() const { return version_; }
    TTablaRefCru& Tabla() const { return *tabla_; }
    TTrailer& Trailer() const { return *trailer_; }

    // Finds the catalog, the pages, the form and its fields, the images and the free
    // signature slots. Throws ErrorVintara with the analysis messages.
    void Analizar();

    TDiccionario* Catalogo() const { return catalogo_; }
    TDiccionario* Formulario() const { return formulario_; } // nullptr without AcroForm
    const TCamposPDF& Campos() const { return campos_; }
    const TFirmasPDF& Firmas() const { return firmas_; }
    const TImagenesPDF& Imagenes() const { return imagenes_; }

    // The whole document as a PDF file with one classic cross-reference section.
    // Raises what the objects raise (an unlinked reference nested in the trailer).
    void Escribir(std::string& salida) const;

private:
    void AnalizarCampos();
    void AnalizarImagenes();
    void AnalizarFirmas();

    std::string version_;
    std::unique_ptr<TTablaRefCru> tabla_;
    std::unique_ptr<TTrailer> trailer_;
    TDiccionario* catalogo_ = nullptr;
    TDiccionario* formulario_ = nullptr;
    TCamposPDF campos_;
    TFirmasPDF firmas_;
    TImagenesPDF imagenes_;
};

} // namespace vintara
