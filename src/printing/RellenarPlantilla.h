#pragma once
// The placeholder language of the page templates: "#name#" values, repeated table rows,
// removable blocks, paragraph ranges and the embedded barcode. Every operation works on
// the page text as bytes and builds its result in one pass, so a page with thousands of
// rows costs time in proportion to its size. A missing placeholder, marker or paragraph
// leaves the page as it was.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "storage/Utilidades/Textos.h" // ReemplazarTodo

namespace vintara {

// "#name#" placeholders and their values, applied together in one pass over the page.
// Values are escaped with EscaparXML when added; a value is never searched again for
// placeholders.
class TValoresPlantilla {
public:
    void Poner(std::string_view nombre, std::string_view valor);
    // Already escaped (or markup meant to stay as it is).
    void PonerSinEscapar(std::string_view nombre, std::string valor);
    bool Vacio() const { return valores_.empty(); }
    // Replaces every occurrence (case-sensitive) of every "#name#".
    std::string Aplicar(std::string_view pagina) const;

    // The walk Aplicar makes: each literal stretch of the page (start, length) with the value
    // written after it (none after the last). A stretch answered false stops the walk.
    // Returns whether the page ends with a "#" still waiting for its pair (false when stopped).
    using Tramo = std::function<bool(std::size_t, std::size_t, const std::string*)>;
    bool Recorrer(std::string_view pagina, const Tramo& tramo) const;

private:
    std::map<std::string, std::string, std::less<>> valores_;
};

// The row template of a marker ("#factures_1#"): from the last "<tr>" before the marker's
// first occurrence (the page start when there is none) through the first "</tr>" after it.
// Empty when the page has no marker or no "</tr>" follows it.
std::string PlantillaFila(std::string_view pagina, std::string_view marcador);

// Writes one row per entry of filas (cell k-1 gives "#" + tabla + "_" + k + "#", escaped)
// in place of every occurrence of the row template of "#" + tabla + "_1#" (case-insensitive
// search). Columns beyond a row's cells are written empty; columnas bounds k.
std::string RellenarFilas(std::string_view pagina, std::string_view tabla, int columnas,
                          const std::vector<std::vector<std::string>>& filas);
// The same with explicit column numbers: cell i goes to "#" + tabla + "_" + numeros[i] + "#".
std::string RellenarFilas(std::string_view pagina, std::string_view tabla,
                          const std::vector<int>& numeros,
                          const std::vector<std::vector<std::string>>& filas);

// Removes the block from the first inicio through the end of the first fin after it
// (markers included), and every other occurrence of that same text.
std::string QuitarBloque(std::string_view pagina, std::string_view inicio, std::string_view fin);

// Removes the paragraph range "#inicio_" + nombre + "#" … "#fin_" + nombre + "#": from the
// "<p " enclosing the first marker through the "</p>" enclosing the second, plus the one
// character that follows.
std::string QuitarParrafos(std::string_view pagina, std::string_view nombre);

// Puts the Base64 content into the embedded image of that name ("name</name>" ... up to the
// next "</content>").
std::string IncrustarImagen(std::string_view pagina, std::string_view nombre,
                            std::string_view base64);

} // namespace vintara
