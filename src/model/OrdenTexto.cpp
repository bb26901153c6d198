/*
 * CompararTextoSinCaso folds both texts on every call, while ClaveTextoSinCaso keeps both forms;
 * "Àrea" and "area" tie on the first form and the second decides.
 */
#include "model/OrdenTexto.h"

#include "storage/Utilidades/Textos.h"
#include "storage/Utilidades/Utf8.h"

namespace vintara {

ClaveTextoSinCaso::ClaveTextoSinCaso(std::string_view texto)
    : plegado(Minusculas(QuitarAcentos(texto))), minusculas(Minusculas(texto)) {}

int CompararTextoSinCaso(std::string_view a, std::string_view b) {
    const std::string pa = Minusculas(QuitarAcentos(a));
    const std::string pb = Minusculas(QuitarAcentos(b));
    if (const int c = pa.compare(pb); c != 0)
        return c;
    return Minusculas(a).compare(Minusculas(b));
}

} // namespace vintara
