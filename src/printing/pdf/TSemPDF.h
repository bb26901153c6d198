#pragma once
// The reader: builds a document from a channel holding a PDF with classic cross-reference
// tables. It lives only while one document loads.
#include <cstdint>
#include <memory>
#include <string>

#include "printing/pdf/TALexPDF.h"
#include "printing/pdf/TPDF.h"

namespace vintara {

class TSemPDF {
public:
    explicit TSemPDF(TCanal& canal);

    // modo 0 renumbers the entries 1, 2, 3...; 1 keeps the numbers of the file. Throws
    // ErrorVintara (TEEof at the end of the input); nothing read survives a failure.
    std::unique_ptr<TPDF> Cargar(int modo);

private:
    void Avanzar();
    [[noreturn]] void Error(std::string_view mensaje) const { lex_.Error(mensaje); }

    void LeerCabecera();
    std::int64_t DesplazamientoFinal();
    void LeerSeccion(std::int64_t desplazamiento);
    void LeerSubsecciones();
    void LeerTrailer();
    void ReservarTabla();
    void SeguirPrev(std::int64_t primera);
    void EnlazarTrailer();
    void CargarObjetos();

    std::unique_ptr<TObjetoPDF> LeerObjetoIndirecto(const TReferencia& entrada);
    std::unique_ptr<TObjetoPDF> LeerObjeto(int profundidad);
    std::unique_ptr<TObjetoPDF> LeerDiccionario(int profundidad);
    void FijarLongitud(const TObjetoPDF& valor);

    TCanal& canal_;
    TALexPDF lex_;
    std::unique_ptr<TTablaRefCru> tabla_;
    std::unique_ptr<TTrailer> trailer_;
    TToken actual_;
    std::string version_;
    bool modoTrailer_ = false;
};

} // namespace vintara
