/*
 * Keeps the pages and attached files of a print document and turns them into one T-FORMS text. The
 * AnadirDocumento overloads all end in the one that inserts a page already read. Both
 * SerializarTForms overloads go through Serializar, which collects in a string what Escribir sends
 * to its writer; EscribirTForms gives Escribir the caller's writer instead. Escribir alone thus
 * fixes the order: pages, attached files, finish.
 */
#include "printing/TXMLTFORMS.h"

#include <algorithm>

#include "printing/TextosImpresion.h"
#include "storage/EscrituraAtomica.h"
#include "storage/Utilidades/Base64.h"
#include "storage/Utilidades/Codificacion.h"
#include "storage/Utilidades/Errores.h"
#include "storage/Utilidades/Zlib.h"
#include "storage/Xml.h"

namespace vintara {

namespace {

constexpr std::string_view CRLF = "\r\n";

} // namespace
void TXMLTFORMS::AnadirDocumento(std::string_view texto) {
    AnadirDocumento(texto, documentos_.size());
}

void TXMLTFORMS::AnadirDocumento(std::string_view texto, std::size_t posicion) {
    AnadirDocumento(LeerPagina(texto), posicion);
}

void TXMLTFORMS::AnadirDocumento(TDocumento d, std::size_t posicion) {
    // A position past the end is cut to the end, since an iterator beyond end() is undefined: with
    // 3 pages, posicion 9 inserts at index 3.
    documentos_.insert(documentos_.begin() +
                           static_cast<std::ptrdiff_t>(std::min(posicion, documentos_.size())),
                       std::move(d));
}

void TXMLTFORMS::AnadirAnexo(std::string nombre, std::string datos, int formato) {
    anexos_.push_back({std::move(nombre), formato, std::move(datos)});
}

std::string TXMLTFORMS::TextoDocumento(std::size_t i) const {
    // Documento throws for the same index, because it uses at().
    if (i >= documentos_.size())
        return {};
    std::string r(CRLF);
    r += documentos_[i].texto;
    r += CRLF;
    return r;
}

std::string TXMLTFORMS::SerializarTForms(int modo) const& {
    return Serializar(documentos_, anexos_, nullptr, modo);
}

std::string TXMLTFORMS::SerializarTForms(int modo) && {
    // The vector is both source and soltar, so afterwards NumeroDocumentos is unchanged but the
    // page texts are empty.
    return Serializar(documentos_, anexos_, &documentos_, modo);
}

void TXMLTFORMS::EscribirTForms(TEscritorTForms& escritor) const {
    Escribir(documentos_, anexos_, nullptr, escritor);
}

void TXMLTFORMS::Escribir(const std::vector<TDocumento>& documentos,
                          const std::vector<TAnexo>& anexos, std::vector<TDocumento>* soltar,
                          TEscritorTForms& escritor) {
    for (std::size_t i = 0; i < documentos.size(); ++i) {
        escritor.Pagina(documentos[i].texto);
        // A print document on its way out gives each page's memory back once it is written.
        if (soltar)
            std::string().swap((*soltar)[i].texto);
    }
    for (const auto& a : anexos)
        escritor.Anexo(a);
    escritor.Terminar();
}

std::string TXMLTFORMS::Serializar(const std::vector<TDocumento>& documentos,
                                   const std::vector<TAnexo>& anexos,
                                   std::vector<TDocumento>* soltar, int modo) {
    // Checked before Escribir runs, so an unknown mode throws while the pages still have their
    // texts.
    if (modo < 0 || modo > 3)
        throw ErrorVintara("Mode de serialització desconegut: " + std::to_string(modo));
    std::string t;
    // Only a size estimate to spare reallocations: one page of 1000 bytes and no attached files
    // reserves 512 + 1004 = 1516 bytes.
    std::size_t total = 512;
    for (const auto& d : documentos)
        total += d.texto.size() + 4;
    for (const auto& a : anexos)
        total += a.nombre.size() + a.datos.size() + 96;
    t.reserve(total);
    TEscritorTForms escritor([&t](std::string_view p) { t += p; });
    Escribir(documentos, anexos, soltar, escritor);
    switch (modo) {
    case 1:
        return CodificarBase64(t);
    case 2:
        return ComprimirZlib(t);
    case 3:
        return ComprimirBase64(t);
    default:
        return t;
    }
}

void TXMLTFORMS::GuardarTForms(const std::filesystem::path& ruta, int modo) const {
    if (ruta.empty())
        throw ErrorVintara(std::string(TextosImpresion::ErrorGuardarSinRuta));
    // In this const method the const& overload is chosen, so the pages are kept after saving.
    EscribirFicheroAtomico(ruta, SerializarTForms(modo));
}

} // namespace vintara
