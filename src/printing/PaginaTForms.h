#pragma once
// A filled page as the print document keeps it. A T-FORMS page ("<tforms><tform>…") keeps
// its tform element exactly as the DOM serialiser writes it, with its name and label; any
// other page stays as it is once it reads as XML.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vintara {

struct TDocumento {
    std::string texto;    // page markup without XML declaration
    std::string nombre;   // tform/name, when present
    std::string etiqueta; // tform/label, when present
};

// Throws ErrorVintara("Error al abrir el XML del proceso: " + the parser's reason). A page
// filled from our templates is taken straight from its text (LeerPaginaSinArbol); anything
// that path does not accept goes through the DOM (LeerPaginaArbol), with the same result.
TDocumento LeerPagina(std::string_view texto);

// The tform of a T-FORMS page read as text, in one pass and without a tree: line ends,
// references and empty elements are written as the serialiser writes them. nullopt for
// anything it cannot vouch for (a page that is not T-FORMS or not well-formed, markup the
// serialiser would write otherwise, a character XML forbids).
std::optional<TDocumento> LeerPaginaSinArbol(std::string_view texto);

// A page read without a value it is to hold, that value too large to copy into it: the page's
// text is pagina.texto with the value, escaped as element text, put in at hueco.
struct TPaginaConHueco {
    TDocumento pagina;
    std::size_t hueco = 0;
};
// The page that has marca (a control character first, which no page that reads as XML
// holds) once in element text, read as LeerPaginaSinArbol reads it without the mark,
// keeping where it was, for a value that is not empty. nullopt as LeerPaginaSinArbol, or
// when the mark is not once in element text.
std::optional<TPaginaConHueco> LeerPaginaConHueco(std::string_view texto, std::string_view marca);
// The length of valor escaped as element text (AnadirTextoEscapado), when that is how the
// serialiser writes it; nullopt for a value it writes otherwise or not at all (a CR, a
// character XML forbids, bytes that are not UTF-8).
std::optional<std::size_t> LargoValorEscapado(std::string_view valor);
// The page whole, valor put in at its hole: the page the text with valor escaped in place of
// the mark reads as, for a value LargoValorEscapado accepts.
TDocumento PaginaConValor(TPaginaConHueco pagina, std::string_view valor);

// The page parsed into a DOM and written back.
TDocumento LeerPaginaArbol(std::string_view texto);

} // namespace vintara
