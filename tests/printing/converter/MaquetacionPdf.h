#pragma once
// Word boxes of a PDF as poppler reads them (pdftotext -bbox-layout), and the checks that
// tell a sheet whose cells spill into their neighbours.
#include <filesystem>
#include <string>
#include <vector>

namespace vintara::test {

struct PalabraPdf {
    std::string texto;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0; // points, origin top left
};
struct PaginaPdf {
    double ancho = 0, alto = 0;
    std::vector<PalabraPdf> palabras;
};

std::vector<PaginaPdf> PalabrasPdf(const std::filesystem::path& pdf);
// Parses the XHTML that pdftotext -bbox-layout writes.
std::vector<PaginaPdf> LeerCajas(const std::string& xhtml);

// Pairs of words whose boxes cover each other (more than the rounding of the boxes).
std::vector<std::string> Solapamientos(const PaginaPdf& pagina);
// Words that run past the page's edge.
std::vector<std::string> FueraDePagina(const PaginaPdf& pagina);

} // namespace vintara::test
