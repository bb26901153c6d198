/*
 * Fills page templates by plain text search, without parsing the markup. Recorrer is the one
 * scanner of "#name#" placeholders: Aplicar uses it to write a page, and RellenarFilas uses it
 * once on the row template to learn which cell goes where before writing the rows. The other
 * functions cut or replace a stretch found by its markers and return a new string, leaving the
 * input untouched. Nothing is shared between calls except the values held in a TValoresPlantilla.
 */
#include "printing/RellenarPlantilla.h"

#include <algorithm>
#include <functional>

#include "storage/Utilidades/Textos.h"

namespace vintara {
namespace {

char Minuscula(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Must agree with IgualSinCaso: characters that compare equal need the same hash, or the searcher
// would skip over matches.
struct HashSinCaso {
    std::size_t operator()(char c) const { return std::hash<char>()(Minuscula(c)); }
};
struct IgualSinCaso {
    bool operator()(char a, char b) const { return Minuscula(a) == Minuscula(b); }
};

// Every occurrence of que replaced by por, found without regard to ASCII letter case.
std::string ReemplazarSinCaso(std::string_view texto, std::string_view que, std::string_view por) {
    // An empty pattern matches without advancing, so the loop below would never end.
    if (que.empty())
        return std::string(texto);
    const std::boyer_moore_horspool_searcher buscador(que.begin(), que.end(), HashSinCaso(),
                                                      IgualSinCaso());
    std::string r;
    r.reserve(texto.size() + por.size());
    auto desde = texto.begin();
    for (;;) {
        const auto [ini, fin] = buscador(desde, texto.end());
        if (ini == texto.end())
            break;
        r.append(desde, ini);
        r += por;
        // The search resumes in the source text after the match, so inserted text is never
        // searched.
        desde = fin;
    }
    r.append(desde, texto.end());
    return r;
}

std::string Marcador(std::string_view tabla, int k) {
    return "#" + std::string(tabla) + "_" + std::to_string(k) + "#";
}

} // namespace

void TValoresPlantilla::Poner(std::string_view nombre, std::string_view valor) {
    // Setting a name again replaces its earlier value.
    valores_.insert_or_assign(std::string(nombre), EscaparXML(valor));
}

void TValoresPlantilla::PonerSinEscapar(std::string_view nombre, std::string valor) {
    valores_.insert_or_assign(std::string(nombre), std::move(valor));
}

std::string TValoresPlantilla::Aplicar(std::string_view pagina) const {
    std::string r;
    r.reserve(pagina.size() + pagina.size() / 4);
    // The callback always answers true, so the walk reaches the end of the page.
    Recorrer(pagina, [&](std::size_t desde, std::size_t largo, const std::string* v) {
        r.append(pagina, desde, largo);
        if (v)
            r += *v;
        return true;
    });
    return r;
}

// Takes "#" signs in pairs and looks up the text between them. With only "x" known, "a#b#x#" first
// tries "b", then reuses the second "#" as an opener and finds "x"; the callback gets the literal
// "a#b" with the value of x, then an empty last stretch.
bool TValoresPlantilla::Recorrer(std::string_view pagina, const Tramo& tramo) const {
    std::size_t maximo = 0;
    // No name is longer than this, so longer stretches between two "#" are passed over without a
    // lookup.
    for (const auto& [n, v] : valores_)
        maximo = std::max(maximo, n.size());
    std::size_t desde = 0;
    std::size_t p = pagina.find('#');
    bool abierto = false;
    while (p != std::string_view::npos) {
        const std::size_t q = pagina.find('#', p + 1);
        if (q == std::string_view::npos) {
            abierto = true;
            break;
        }
        const std::size_t largo = q - p - 1;
        if (largo > 0 && largo <= maximo) {
            const auto it = valores_.find(pagina.substr(p + 1, largo));
            if (it != valores_.end()) {
                if (!tramo(desde, p - desde, &it->second))
                    return false;
                // Both "#" of a matched placeholder are consumed; its closing one cannot open
                // another.
                desde = q + 1;
                p = pagina.find('#', desde);
                continue;
            }
        }
        // Not a placeholder: the closing "#" may open the next one.
        p = q;
    }
    // The last stretch is handed over even when empty, and its answer is ignored.
    tramo(desde, pagina.size() - desde, nullptr);
    return abierto;
}

std::string PlantillaFila(std::string_view pagina, std::string_view marcador) {
    const std::size_t m = pagina.find(marcador);
    if (m == std::string_view::npos)
        return {};
    const std::size_t fin = pagina.find("</tr>", m);
    if (fin == std::string_view::npos)
        return {};
    const std::size_t ini = pagina.rfind("<tr>", m);
    const std::size_t desde = ini == std::string_view::npos ? 0 : ini;
    // The 5 is the length of "</tr>", which belongs to the row.
    return std::string(pagina.substr(desde, fin + 5 - desde));
}

// The row is located by column 1 even when numeros does not list it. With numeros {1, 3}, cell 1
// of each row goes to the "_3#" placeholder. An empty filas removes the template row from the
// page.
std::string RellenarFilas(std::string_view pagina, std::string_view tabla,
                          const std::vector<int>& numeros,
                          const std::vector<std::vector<std::string>>& filas) {
    const std::string plantilla = PlantillaFila(pagina, Marcador(tabla, 1));
    if (plantilla.empty())
        return std::string(pagina);
    // Which placeholder of the row template takes which cell depends only on the template
    // and the names, not on the values: found once (as Aplicar finds them), written per row.
    TValoresPlantilla columnas;
    // The value stored for each name is not text but the cell's index packed into one byte, so
    // indexes must stay below 256.
    for (std::size_t i = 0; i < numeros.size(); ++i)
        columnas.PonerSinEscapar(std::string(tabla) + "_" + std::to_string(numeros[i]),
                                 std::string(1, static_cast<char>(i)));
    struct Trozo {
        std::size_t desde, largo; // literal text of the template
        int celda;                // -1 after the last literal
    };
    std::vector<Trozo> tramos;
    columnas.Recorrer(plantilla, [&](std::size_t desde, std::size_t largo, const std::string* v) {
        // Read back as unsigned: where char is signed, index 200 would otherwise become -56 and
        // pass for "no cell".
        tramos.push_back({desde, largo, v ? static_cast<unsigned char>((*v)[0]) : -1});
        return true;
    });
    std::string filasTexto;
    filasTexto.reserve(filas.size() * (plantilla.size() + 64));
    for (const auto& fila : filas)
        for (const Trozo& t : tramos) {
            // The literal goes in before the cell check, so a short row still gets its full
            // markup.
            filasTexto.append(plantilla, t.desde, t.largo);
            if (t.celda < 0 || static_cast<std::size_t>(t.celda) >= fila.size())
                continue;
            // Most cells need no escaping: they are not copied through it.
            const std::string& celda = fila[static_cast<std::size_t>(t.celda)];
            if (std::none_of(celda.begin(), celda.end(), [](char c) {
                    return c == '&' || c == '<' || c == '>' || c == '"' || c == '\'';
                }))
                filasTexto += celda;
            else
                filasTexto += EscaparXML(celda);
        }
    // The search is for the whole row text, so copies of it that differ only in letter case are
    // replaced too.
    return ReemplazarSinCaso(pagina, plantilla, filasTexto);
}

std::string RellenarFilas(std::string_view pagina, std::string_view tabla, int columnas,
                          const std::vector<std::vector<std::string>>& filas) {
    std::vector<int> numeros;
    for (int k = 1; k <= columnas; ++k)
        numeros.push_back(k);
    return RellenarFilas(pagina, tabla, numeros, filas);
}

std::string QuitarBloque(std::string_view pagina, std::string_view inicio, std::string_view fin) {
    const std::size_t i = pagina.find(inicio);
    if (i == std::string_view::npos)
        return std::string(pagina);
    // Searching past inicio keeps the opening marker from serving as its own end when both markers
    // are the same text.
    const std::size_t f = pagina.find(fin, i + inicio.size());
    if (f == std::string_view::npos)
        return std::string(pagina);
    const std::string bloque(pagina.substr(i, f + fin.size() - i));
    return ReemplazarTodo(pagina, bloque, "");
}

std::string QuitarParrafos(std::string_view pagina, std::string_view nombre) {
    struct Parrafo {
        std::size_t ini = std::string_view::npos, fin = std::string_view::npos;
    };
    // Finds the paragraph around a marker as start and one-past-end offsets; both stay npos if any
    // part is missing. Only "<p " with a space counts as an opening.
    auto parrafo = [&](const std::string& marca) {
        Parrafo r;
        const std::size_t m = pagina.find(marca);
        if (m == std::string_view::npos)
            return r;
        const std::size_t p = pagina.rfind("<p ", m);
        if (p == std::string_view::npos)
            return r;
        const std::size_t f = pagina.find("</p>", p);
        if (f == std::string_view::npos)
            return r;
        return Parrafo{p, f + 4};
    };
    const Parrafo a = parrafo("#inicio_" + std::string(nombre) + "#");
    const Parrafo b = parrafo("#fin_" + std::string(nombre) + "#");
    // Markers in reverse order leave the page unchanged, since the range would run backwards.
    if (a.ini == std::string_view::npos || b.ini == std::string_view::npos || b.fin < a.ini)
        return std::string(pagina);
    // When the paragraph ends the page there is no following character: with size 50 and b.fin 50,
    // 51 is clamped to 50, as substr throws past the end.
    const std::size_t hasta = std::min(pagina.size(), b.fin + 1);
    std::string r(pagina.substr(0, a.ini));
    r.append(pagina.substr(hasta));
    return r;
}

// Everything between the name and the next "</content>" is replaced, including the old "<content>"
// tag, which is written anew. The data goes in unescaped, which suits Base64 because its alphabet
// has no markup characters.
std::string IncrustarImagen(std::string_view pagina, std::string_view nombre,
                            std::string_view base64) {
    const std::string clave = std::string(nombre) + "</name>";
    const std::size_t n = pagina.find(clave);
    if (n == std::string_view::npos)
        return std::string(pagina);
    const std::size_t c = pagina.find("</content>", n);
    if (c == std::string_view::npos)
        return std::string(pagina);
    std::string r;
    r.reserve(pagina.size() + base64.size());
    r.append(pagina.substr(0, n));
    r += clave;
    r += "\r\n<content>";
    r += base64;
    r.append(pagina.substr(c));
    return r;
}

} // namespace vintara
