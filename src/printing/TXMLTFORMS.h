#pragma once
// The print document: the filled pages and the attached files, and its "T-FORMS" text (what
// the converter is given page by page and what the send-data request packs). Texts in memory
// are UTF-8; the T-FORMS text is Windows-1252 as its declaration says.
#include "printing/EscritorTForms.h"
#include "printing/PaginaTForms.h"
#include "printing/TrabajoConversor.h"
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vintara {

class TXMLTFORMS {
public:
    // Reads the page (UTF-8; a declaration it carries is dropped) with LeerPagina: a T-FORMS
    // page keeps only its tforms/tform element. Throws ErrorVintara("Error al abrir el XML del
    // proceso: " ...).
    void AnadirDocumento(std::string_view texto);
    // The same put at position posicion (0: in front) instead of behind the last.
    void AnadirDocumento(std::string_view texto, std::size_t posicion);
    // A page already read (LeerPagina).
    void AnadirDocumento(TDocumento documento, std::size_t posicion);
    void AnadirAnexo(std::string nombre, std::string datos, int formato);

    std::size_t NumeroDocumentos() const { return documentos_.size(); }
    const TDocumento& Documento(std::size_t i) const { return documentos_.at(i); }
    // CR LF, the page text, CR LF; empty for an index out of range.
    std::string TextoDocumento(std::size_t i) const;
    const std::vector<TAnexo>& Anexos() const { return anexos_; }

    // 0 the Windows-1252 text; 1 its Base64; 2 zlib-compressed bytes; 3 zlib + Base64.
    std::string SerializarTForms(int modo) const&;
    // The same from a print document that is not kept: its pages are let go as they are
    // written, so that the text and the pages are not held in full together.
    std::string SerializarTForms(int modo) &&;
    // The T-FORMS text (modo 0) into escritor, which is then finished.
    void EscribirTForms(TEscritorTForms& escritor) const;
    // Throws ErrorVintara("guardar:debe indicar una ruta") for an empty path.
    void GuardarTForms(const std::filesystem::path& ruta, int modo) const;

    // Runs the converter job (TrabajoConversor.cpp): java is the Java command, trabajo the
    // converter's folder, codigo the agency code stamped in the headers (empty: a draft),
    // salida the PDF to produce. Throws ErrorVintara with the text to show on any failure;
    // no job file remains either way.
    void GenerarPDF(const std::filesystem::path& java, const std::filesystem::path& trabajo,
                    bool electronico, const std::string& codigo,
                    const std::filesystem::path& salida, const EntornoConversor& entorno) const;

private:
    // soltar: the same pages, let go as they are written.
    static std::string Serializar(const std::vector<TDocumento>& documentos,
                                  const std::vector<TAnexo>& anexos,
                                  std::vector<TDocumento>* soltar, int modo);
    static void Escribir(const std::vector<TDocumento>& documentos,
                         const std::vector<TAnexo>& anexos, std::vector<TDocumento>* soltar,
                         TEscritorTForms& escritor);
    std::vector<TDocumento> documentos_;
    std::vector<TAnexo> anexos_;
};

} // namespace vintara
