/*
 * Holds a grid of text with its column widths and row heights, and computes line wrapping, heights
 * and column sums over it. Content writers call Cambio, which only raises flags; Version and
 * VersionColumna turn a raised flag into a fresh stamp when asked, so comparing stamps tells
 * whether something changed. FijarCelda does not refit heights: AnadirFila and ModificarFila refit
 * the row they write, and after other writes AjustarAlturaFilas does it for the whole table. The
 * cell and height vectors must keep the same length, so methods that add or remove rows touch
 * both.
 */
#include "storage/Utilidades/Rejilla.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "storage/Utilidades/Errores.h"
#include "storage/Utilidades/Numeros.h"
#include "storage/Utilidades/Utf8.h"

namespace vintara {

TTabla::TTabla(std::vector<std::string> cabecera, std::vector<int> anchos)
    : anchos_(std::move(anchos)) {
    // The widths decide the column count: a shorter header is padded with "" and a longer one is
    // cut.
    cabecera.resize(anchos_.size());
    celdas_.push_back(std::move(cabecera));
    celdas_.emplace_back(anchos_.size());
    alturas_.assign(2, AlturaLinea);
}

const std::string& TTabla::Celda(int fila, int columna) const {
    // Static, so the reference returned for a cell outside the table stays valid after the call.
    static const std::string vacia;
    if (fila < 0 || fila >= NumFilas() || columna < 0 || columna >= NumColumnas())
        return vacia;
    return celdas_[fila][columna];
}

void TTabla::FijarCelda(int fila, int columna, std::string valor) {
    if (fila < 0 || fila >= NumFilas() || columna < 0 || columna >= NumColumnas())
        throw std::out_of_range("TTabla::FijarCelda");
    std::string& celda = celdas_[fila][columna];
    // Rewriting a cell with its own value (a recomputed total, a text saved again) is no change.
    if (celda == valor)
        return;
    celda = std::move(valor);
    // Marks this column and the table as a whole; stamps of the other columns stay as they were.
    Cambio(columna);
}

void TTabla::FijarAncho(int columna, int pixeles) {
    int& ancho = anchos_.at(columna);
    if (ancho != pixeles) {
        ancho = pixeles;
        Cambio();
    }
}

namespace {
std::uint64_t NuevoSello() {
    // One counter serves all tables, so no number is handed out twice. It starts at 1, which
    // leaves 0 for a column not stamped yet. Relaxed order is enough because only uniqueness
    // matters.
    static std::atomic<std::uint64_t> sello{0};
    return sello.fetch_add(1, std::memory_order_relaxed) + 1;
}
} // namespace

void TTabla::Cambio() {
    cambiada_ = true;
    columnasCambiadas_.assign(anchos_.size(), true);
}

void TTabla::Cambio(int columna) {
    cambiada_ = true;
    // Flags that do not match the column count say nothing reliable, so all columns are taken as
    // changed.
    if (columnasCambiadas_.size() != anchos_.size())
        columnasCambiadas_.assign(anchos_.size(), true);
    columnasCambiadas_[static_cast<std::size_t>(columna)] = true;
}

std::uint64_t TTabla::Version() const {
    // The stamp is taken on reading, not on writing: a thousand writes between two calls use up
    // one number, and calls with no write between them return the same one.
    if (cambiada_) {
        version_ = NuevoSello();
        cambiada_ = false;
    }
    return version_;
}

std::uint64_t TTabla::VersionColumna(int columna) const {
    const auto c = static_cast<std::size_t>(columna);
    if (columnasCambiadas_.size() != anchos_.size())
        columnasCambiadas_.assign(anchos_.size(), true);
    if (versionesColumna_.size() != anchos_.size())
        versionesColumna_.assign(anchos_.size(), 0);
    // This clears only the column's own flag, not cambiada_, so asking for a column never hides
    // the change from Version. A column out of range makes at() throw.
    if (columnasCambiadas_.at(c)) {
        versionesColumna_[c] = NuevoSello();
        columnasCambiadas_[c] = false;
    }
    return versionesColumna_[c];
}

void TTabla::FijarAlturas(std::vector<int> alturas) {
    if (alturas.size() != celdas_.size())
        throw std::invalid_argument("TTabla::FijarAlturas");
    alturas_ = std::move(alturas);
}

void TTabla::AnadirFilaVacia() {
    celdas_.emplace_back(anchos_.size());
    alturas_.push_back(AlturaLinea);
    Cambio();
}

void TTabla::EliminarFila(int fila) {
    // Row 0 is refused here, so the header cannot be removed.
    if (fila < 1 || fila >= NumFilas())
        throw std::out_of_range("TTabla::EliminarFila");
    Cambio();
    if (NumFilas() == 2) {
        celdas_[1].assign(anchos_.size(), std::string());
        alturas_[1] = AlturaLinea;
        return;
    }
    celdas_.erase(celdas_.begin() + fila);
    alturas_.erase(alturas_.begin() + fila);
}

void TTabla::Vaciar() {
    // A default-made table has no rows; an empty header is put in first so that the new data row
    // lands at index 1.
    if (celdas_.empty())
        celdas_.emplace_back(anchos_.size());
    celdas_.resize(1);
    alturas_.resize(1);
    AnadirFilaVacia();
}

void TTabla::ReemplazarFilas(int desde, int cuantas, std::vector<std::vector<std::string>> filas,
                             std::vector<int> alturas) {
    // Both checks run before anything moves, so a throw leaves the table as it was. desde equal to
    // NumFilas() with cuantas 0 is accepted and appends.
    if (desde < 1 || cuantas < 0 || desde + cuantas > NumFilas())
        throw std::out_of_range("TTabla::ReemplazarFilas");
    if (filas.size() != alturas.size())
        throw std::invalid_argument("TTabla::ReemplazarFilas");
    // Each incoming row is padded or cut to the column count, which Celda relies on when it
    // indexes without a further check.
    for (auto& f : filas)
        f.resize(anchos_.size());
    const auto d = static_cast<std::ptrdiff_t>(desde);
    // With desde 2, cuantas 3 and one new row, rows 2 to 4 go and the new one becomes row 2; the
    // heights follow the same steps.
    celdas_.erase(celdas_.begin() + d, celdas_.begin() + d + cuantas);
    alturas_.erase(alturas_.begin() + d, alturas_.begin() + d + cuantas);
    celdas_.insert(celdas_.begin() + d, std::make_move_iterator(filas.begin()),
                   std::make_move_iterator(filas.end()));
    alturas_.insert(alturas_.begin() + d, alturas.begin(), alturas.end());
    Cambio();
    if (celdas_.size() == 1) // a grid keeps one data row
        AnadirFilaVacia();
}

bool TTabla::SinDatos() const {
    if (NumFilas() != 2)
        return false;
    return std::all_of(celdas_[1].begin(), celdas_[1].end(),
                       [](const std::string& c) { return c.empty(); });
}

namespace {

bool EsCorte(char32_t c) {
    return c == U' ' || c == U',' || c == U'-' || c == U'.';
}

// Lines of one paragraph (no line breaks inside) wrapped greedily at `maximo` characters,
// breaking only after a break character. A trailing blank may hang past the margin.
int LineasParrafo(std::string_view parrafo, std::size_t maximo) {
    // No more characters than bytes: a paragraph this short never wraps.
    if (parrafo.size() <= maximo)
        return 1;
    int lineas = 1;
    std::size_t linea = 0;    // characters on the current line
    std::size_t segmento = 0; // characters of the run since the last break point
    // Ends a run at a break point and places it whole. The final blank is left out of the fit test
    // but counted in the line: at 7 characters, "abc def ghi" keeps "abc def " on the first line
    // (4 + 3 = 7) and moves "ghi" to the second, since 8 + 3 exceeds 7.
    const auto cerrar = [&](bool blancoFinal) {
        const std::size_t visible = blancoFinal ? segmento - 1 : segmento;
        // Without linea > 0, a run longer than the margin at the start of a line would count an
        // empty line before it.
        if (linea > 0 && linea + visible > maximo) {
            ++lineas;
            linea = segmento;
        } else {
            linea += segmento;
        }
        segmento = 0;
    };
    for (std::size_t i = 0; i < parrafo.size();) {
        // The loop has no increment of its own: SiguienteCaracter moves i, and characters are
        // counted instead of bytes.
        const char32_t c = SiguienteCaracter(parrafo, i);
        ++segmento;
        if (EsCorte(c))
            cerrar(c == U' ');
    }
    // The text after the last break point still has to be placed.
    if (segmento > 0)
        cerrar(false);
    return lineas;
}

// The first line break from desde on. A plain loop: find_first_of would search the set of
// two characters once for every character of the text.
std::size_t BuscarSalto(std::string_view texto, std::size_t desde) {
    for (std::size_t i = desde; i < texto.size(); ++i)
        if (texto[i] == '\r' || texto[i] == '\n')
            return i;
    return std::string_view::npos;
}

} // namespace

int LineasCelda(std::string_view texto, int anchoPixeles) {
    // A negative width counts as 0. For 100 pixels, 100 / 7.2 = 13.8 gives 13, so maximo is 14; at
    // width 0 it is 1.
    const int capacidad = static_cast<int>(std::trunc(std::max(anchoPixeles, 0) / AnchoCaracter));
    const auto maximo = static_cast<std::size_t>(capacidad) + 1;
    // The common cell: one short paragraph (every row of a list of thousands is fitted).
    if (texto.size() <= maximo && BuscarSalto(texto, 0) == std::string_view::npos)
        return 1;
    int lineas = 0;
    std::size_t desde = 0;
    for (;;) {
        const auto salto = BuscarSalto(texto, desde);
        // With no break left, salto is npos and the length runs past the end, so substr takes the
        // whole rest. A text ending in a break adds an empty last paragraph: "a\n" gives 2 lines.
        lineas += LineasParrafo(texto.substr(desde, salto - desde), maximo);
        if (salto == std::string_view::npos)
            break;
        desde = salto + 1;
        // "\r\n" is one break; a lone "\r" or "\n" also counts as one.
        if (texto[salto] == '\r' && desde < texto.size() && texto[desde] == '\n')
            ++desde;
    }
    return lineas;
}

int CalcularAlturaFila(const TTabla& tabla, int fila, bool contarSinAncho) {
    int lineas = 1;
    for (int c = 0; c < tabla.NumColumnas(); ++c) {
        if (tabla.Ancho(c) == 0 && !contarSinAncho)
            continue;
        // A row outside the table reads as empty cells and so gets the height of one line.
        lineas = std::max(lineas, LineasCelda(tabla.Celda(fila, c), tabla.Ancho(c)));
    }
    return AlturaLinea * lineas;
}

std::vector<int> CalcularAlturasFilas(const TTabla& tabla, bool contarSinAncho) {
    std::vector<int> alturas;
    alturas.reserve(tabla.NumFilas());
    for (int f = 0; f < tabla.NumFilas(); ++f)
        alturas.push_back(CalcularAlturaFila(tabla, f, contarSinAncho));
    return alturas;
}

void AjustarAlturaFilas(TTabla& tabla) {
    tabla.FijarAlturas(CalcularAlturasFilas(tabla));
}

void AjustarAlturaFilasTodas(TTabla& tabla) {
    tabla.FijarAlturas(CalcularAlturasFilas(tabla, true));
}

bool AnadirFila(TTabla& tabla, const std::vector<std::string>& valores) {
    // A table without rows fails too, as there is no header to append under.
    if (static_cast<int>(valores.size()) > tabla.NumColumnas() || tabla.NumFilas() == 0)
        return true;
    // In a new table the first call fills row 1 and the next appends row 2. A row written with
    // only empty values still counts as free while it is the only one, so the next call reuses it.
    if (!tabla.SinDatos())
        tabla.AnadirFilaVacia();
    const int fila = tabla.NumFilas() - 1;
    for (std::size_t c = 0; c < valores.size(); ++c)
        tabla.FijarCelda(fila, static_cast<int>(c), valores[c]);
    // Heights depend only on a row's own cells: refitting the written row keeps appends linear.
    tabla.FijarAltura(fila, CalcularAlturaFila(tabla, fila));
    return false;
}

bool ModificarFila(TTabla& tabla, int fila, const std::vector<std::string>& valores) {
    // Tested before the count of values, so row 0 reports no failure even with too many of them.
    if (fila == 0)
        return false;
    if (fila < 0 || fila >= tabla.NumFilas() ||
        static_cast<int>(valores.size()) > tabla.NumColumnas())
        return true;
    for (std::size_t c = 0; c < valores.size(); ++c)
        tabla.FijarCelda(fila, static_cast<int>(c), valores[c]);
    tabla.FijarAltura(fila, CalcularAlturaFila(tabla, fila));
    return false;
}

double ImporteCelda(const TTabla& tabla, int fila, int columna) {
    const std::string& celda = tabla.Celda(fila, columna);
    // An empty cell, or one outside the table, is 0; one holding only blanks is not empty and
    // makes TextoANumero throw.
    return celda.empty() ? 0.0 : TextoANumero(celda);
}

double SumaColumnaImporte(const TTabla& tabla, int columna) {
    double suma = 0;
    for (int f = 1; f < tabla.NumFilas(); ++f)
        if (!tabla.Celda(f, columna).empty())
            suma += ImporteCelda(tabla, f, columna);
    return suma;
}

std::string SumarColumnaImporte(const TTabla& tabla, int columna) {
    // Cells "1.234,50" and "0,50" give "1.235,00"; rounding to two decimals happens once, on the
    // total.
    return NumeroAImporte(SumaColumnaImporte(tabla, columna));
}

std::string SumarColumnaEntero(const TTabla& tabla, int columna) {
    long long suma = 0;
    for (int f = 1; f < tabla.NumFilas(); ++f) {
        std::string_view celda = tabla.Celda(f, columna);
        if (celda.empty())
            continue;
        // Only leading blanks are skipped; a trailing one, or a thousands point as in "1.234",
        // stops the reading early and throws below.
        const auto ini = celda.find_first_not_of(' ');
        if (ini == std::string_view::npos)
            throw ErrorVintara("1001");
        celda = celda.substr(ini);
        // from_chars does not take a leading "+", so it is dropped first.
        if (!celda.empty() && celda[0] == '+')
            celda.remove_prefix(1);
        long long valor = 0;
        const auto r = std::from_chars(celda.data(), celda.data() + celda.size(), valor);
        // The addition comes last, so it only runs on a cell read to its end; a sum that does not
        // fit throws instead of wrapping round.
        if (r.ec != std::errc() || r.ptr != celda.data() + celda.size() ||
            __builtin_add_overflow(suma, valor, &suma))
            throw ErrorVintara("1001");
    }
    return std::to_string(suma);
}

} // namespace vintara
