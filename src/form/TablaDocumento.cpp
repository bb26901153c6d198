/*
 * Turns a grid into the document's filas and back. Grid row 0 is left out, so fila i stands for
 * row i + 1, and writing adds a fila and a columna past the grid's last ones. EscribirTabla lets
 * the document read the cells in place, while CodificarTabla builds a copy.
 */
#include "form/TablaDocumento.h"

#include <algorithm>
#include <type_traits>

namespace vintara {

FilasTabla CodificarTabla(const TTabla& tabla) {
    FilasTabla filas;
    const int c = tabla.NumColumnas();
    for (int i = 0; i < tabla.NumFilas(); ++i) {
        FilaTabla fila;
        for (int k = 0; k <= c; ++k)
            fila.push_back(tabla.Celda(i + 1, k));
        filas.push_back(std::move(fila));
    }
    return filas;
}

// Reads tabla by reference but takes its counts now, so the grid must outlive the result and keep
// its size.
TTablaExterna TablaExterna(std::string_view id, const TTabla& tabla) {
    const auto columnas = static_cast<std::size_t>(tabla.NumColumnas());
    return {id, static_cast<std::size_t>(tabla.NumFilas()),
            [&tabla, columnas](std::size_t fila, std::size_t columna) -> const std::string* {
                if (columna > columnas)
                    return nullptr;
                return &tabla.Celda(static_cast<int>(fila) + 1, static_cast<int>(columna));
            }};
}

void EscribirTabla(TSolicitud& doc, std::string_view id, const TTabla& tabla) {
    const TTablaExterna t = TablaExterna(id, tabla);
    doc.PonerTabla(id, t.filas, t.celda);
}

namespace {
template <typename Filas> void Decodificar(Filas&& filas, TTabla& tabla) {
    tabla.Vaciar();
    // Three filas give three rows: the first two fill rows 1 and 2 and the third is dropped. A
    // single fila is kept as row 1.
    const int filasRejilla = std::max(2, static_cast<int>(filas.size()));
    while (tabla.NumFilas() < filasRejilla)
        tabla.AnadirFilaVacia();
    for (std::size_t i = 0; i < filas.size(); ++i) {
        const int fila = static_cast<int>(i) + 1;
        if (fila >= tabla.NumFilas())
            break;
        for (std::size_t k = 0; k < filas[i].size() && static_cast<int>(k) < tabla.NumColumnas();
             ++k) {
            if constexpr (std::is_const_v<std::remove_reference_t<Filas>>)
                tabla.FijarCelda(fila, static_cast<int>(k), filas[i][k]);
            else
                tabla.FijarCelda(fila, static_cast<int>(k), std::move(filas[i][k]));
        }
    }
}
} // namespace

void DecodificarTabla(const FilasTabla& filas, TTabla& tabla) {
    Decodificar(filas, tabla);
}

void DecodificarTabla(FilasTabla&& filas, TTabla& tabla) {
    // filas has a name, so it is an lvalue and Filas deduces to a non-const reference, which
    // selects the moving branch.
    Decodificar(filas, tabla);
}

bool TablaReversible(const FilasTabla& filas, int columnas) {
    // The last fila and the extra columna are not read back: they must be empty.
    if (filas.size() < 2)
        return false;
    const auto ancho = static_cast<std::size_t>(columnas) + 1;
    // With 11 columnas each fila needs 12 cells. The size is compared first, so back() is not
    // reached on an empty fila.
    for (const FilaTabla& f : filas)
        if (f.size() != ancho || !f.back().empty())
            return false;
    for (const std::string& c : filas.back())
        if (!c.empty())
            return false;
    return true;
}

} // namespace vintara
