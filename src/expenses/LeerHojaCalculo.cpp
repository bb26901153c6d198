/*
 * Reads a sheet of an XLSX or ODS workbook, held in memory as a zip, into a table of texts.
 * LeerHojaLibro picks the route by whether the zip holds xl/workbook.xml. For XLSX, AbrirXlsx
 * first gathers the sheet list, shared strings and date styles that LeerHojaXlsx needs to make
 * sense of the cells; for ODS, RecorrerOds does it all in one pass over content.xml. Both routes
 * pull nodes from Lector and hand finished cells to Constructor, which enforces the limits on
 * rows, columns and cell size. HojasLibro opens the workbook the same way but returns only the
 * sheet names.
 */
#include "expenses/LeerHojaCalculo.h"

#include <libxml/xmlreader.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>

#include "expenses/LibroZip.h"
#include "expenses/TextosImportacion.h"
#include "storage/Utilidades/Fechas.h"

namespace vintara {
namespace {

namespace tx = textos_importacion;

std::string Error(std::string_view t) {
    return std::string(t);
}

// A streaming reader over one XML member: no network, no DTD, no entity expansion, and
// memory bounded by the member, which is bounded already.
class Lector {
public:
    // Keep the string alive as long as the Lector, since the reader may go on reading from that
    // buffer. If the reader can't be created, r_ stays null and the first Siguiente reports it
    // through `roto`.
    explicit Lector(const std::string& xml)
        : r_(xmlReaderForMemory(xml.data(), static_cast<int>(xml.size()), nullptr, nullptr,
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING)) {}
    ~Lector() {
        if (r_)
            xmlFreeTextReader(r_);
    }
    // The destructor frees r_, so a copy would free it twice.
    Lector(const Lector&) = delete;
    Lector& operator=(const Lector&) = delete;
    // False at the end; `roto` tells an end caused by a malformed document.
    bool Siguiente() {
        if (!r_) {
            roto = true;
            return false;
        }
        // The library returns 1 for a node, 0 at the end and a negative value on error. `roto`
        // stays set once raised, so callers test it after their loop, before using what they
        // gathered.
        const int k = xmlTextReaderRead(r_);
        roto = roto || k < 0;
        return k == 1;
    }
    int Tipo() const { return xmlTextReaderNodeType(r_); }
    bool Abre(std::string_view local) const {
        return Tipo() == XML_READER_TYPE_ELEMENT && Local() == local;
    }
    // An empty element such as <c/> has no end node, so it counts as opening and closing at once.
    // In the else-if chains the Abre branch comes first and takes it, which is why those branches
    // have to ask Vacio themselves.
    bool Cierra(std::string_view local) const {
        return (Tipo() == XML_READER_TYPE_END_ELEMENT ||
                (Tipo() == XML_READER_TYPE_ELEMENT && xmlTextReaderIsEmptyElement(r_))) &&
               Local() == local;
    }
    bool Vacio() const { return xmlTextReaderIsEmptyElement(r_) == 1; }
    // The name without its prefix: "table:table-cell" gives "table-cell".
    std::string_view Local() const {
        const xmlChar* n = xmlTextReaderConstLocalName(r_);
        return n ? reinterpret_cast<const char*>(n) : "";
    }
    bool EsTexto() const {
        const int t = Tipo();
        return t == XML_READER_TYPE_TEXT || t == XML_READER_TYPE_CDATA ||
               t == XML_READER_TYPE_SIGNIFICANT_WHITESPACE || t == XML_READER_TYPE_WHITESPACE;
    }
    std::string Valor() const {
        const xmlChar* v = xmlTextReaderConstValue(r_);
        return v ? reinterpret_cast<const char*>(v) : "";
    }
    // The attribute with this local name, whatever its prefix (files use several).
    std::string Atributo(std::string_view local) {
        std::string v;
        if (xmlTextReaderMoveToFirstAttribute(r_) != 1)
            return v;
        do {
            if (Local() == local) {
                v = Valor();
                break;
            }
        } while (xmlTextReaderMoveToNextAttribute(r_) == 1);
        // Back to the element: otherwise Tipo, Local and Vacio would go on describing the
        // attribute. A missing attribute and an empty one both come back as "".
        xmlTextReaderMoveToElement(r_);
        return v;
    }
    bool roto = false;

private:
    xmlTextReaderPtr r_;
};

// Independent of the locale, with a point for decimals. The whole text must be used up, so "12,5"
// fails at the comma; from_chars refuses a leading blank or "+", hence their removal, and accepts
// "inf" and "nan", hence the last test.
bool LeerDouble(std::string_view t, double& v) {
    while (!t.empty() && t.front() == ' ')
        t.remove_prefix(1);
    if (!t.empty() && t.front() == '+')
        t.remove_prefix(1);
    const auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    return ec == std::errc() && p == t.data() + t.size() && std::isfinite(v);
}

// Lays cells out at their row and column, keeping every bound.
class Constructor {
public:
    // On false the reason is left in `error`. Empty values are dropped before the limits are
    // tested, so blank cells far to the right or below don't make a sheet too big.
    bool Poner(std::size_t fila, std::size_t col, std::string valor) {
        if (valor.empty())
            return true;
        if (fila >= MaxFilasImportadas) {
            error = tx::MassaFiles;
            return false;
        }
        if (col >= MaxColumnasImportadas) {
            error = tx::MassaColumnes;
            return false;
        }
        if (valor.size() > MaxBytesCeldaImportada) {
            error = tx::CelaMassaGran;
            return false;
        }
        // A change of row opens a new entry, so rows with no content leave none: cells in rows 0
        // and 4 give two entries, numbered 1 and 5 by Tabla.
        if (filas_.empty() || filas_.back().first != fila) {
            // Rows out of order each open a new entry: their number is bounded as well.
            if (filas_.size() >= MaxFilasImportadas) {
                error = tx::MassaFiles;
                return false;
            }
            filas_.push_back({fila, {}});
        }
        auto& celdas = filas_.back().second;
        // Skipped columns are filled with empty texts. Rows end at their last cell with content,
        // so they may differ in length.
        if (celdas.size() <= col)
            celdas.resize(col + 1);
        celdas[col] = std::move(valor);
        return true;
    }
    // Moves the cells out, so it is meant to be called once, after the last Poner. Row numbers are
    // given from 1, as a spreadsheet shows them.
    TTablaImportada Tabla() {
        TTablaImportada t;
        t.valoresPropios = true;
        for (auto& [f, celdas] : filas_) {
            t.filas.push_back(std::move(celdas));
            t.numeroFila.push_back(static_cast<int>(f) + 1);
        }
        return t;
    }
    std::string error;

private:
    // Rows holding something, in sheet order (a sheet lists its rows in order).
    std::vector<std::pair<std::size_t, std::vector<std::string>>> filas_;
};

// ---- XLSX ----

std::size_t ColumnaDeReferencia(std::string_view ref, bool& ok) {
    // Letters count in base 26 with A as 1, and the result is zero-based: "AB12" gives 1*26+2 =
    // 28, returned as 27. The digits are ignored; without leading letters `ok` is false and the
    // caller works out the column.
    std::size_t c = 0, i = 0;
    for (; i < ref.size() && std::isalpha(static_cast<unsigned char>(ref[i])); ++i) {
        c = c * 26 +
            static_cast<std::size_t>(std::toupper(static_cast<unsigned char>(ref[i])) - 'A' + 1);
        // Stops before a long run of letters can overflow. What is returned is then already past
        // the limit, so Poner refuses a cell with content there.
        if (c > MaxColumnasImportadas + 1)
            break;
    }
    ok = i > 0;
    return c - (ok ? 1 : 0);
}

// A date cell's ISO text ("2012-03-15", a time after it aside) as the forms write dates.
std::string FechaIso(const std::string& iso) {
    int a = 0, m = 0, d = 0;
    // Reading stops after the day, so "2012-03-15T10:30:00" passes as well. A text that is no
    // valid date is returned unchanged.
    if (std::sscanf(iso.c_str(), "%d-%d-%d", &a, &m, &d) == 3 && EsFechaValida(d, m, a))
        return FechaATexto(TFecha{a, m, d});
    return iso;
}

bool EsFormatoFecha(int id, const std::string& codigo) {
    if ((id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) ||
        (id >= 50 && id <= 58))
        return true;
    // Some writers declare their own codes under ids of the built-in range: the code decides.
    if (id < 164 && codigo.empty())
        return false;
    // Looks for a day or year letter outside quoted text and brackets: "dd/mm/yyyy" is a date at
    // its first letter, while the "d" in "[Red]0.00" doesn't count. A custom code with hours and
    // minutes alone is not taken for a date.
    bool cita = false, corchete = false;
    for (char c : codigo) {
        if (c == '"')
            cita = !cita;
        else if (!cita && c == '[')
            corchete = true;
        else if (!cita && c == ']')
            corchete = false;
        else if (!cita && !corchete && (c == 'd' || c == 'D' || c == 'y' || c == 'Y'))
            return true;
    }
    return false;
}

// What the cells need from the rest of the workbook. The zip is shared because the sheet's own
// member is read later, in LeerHojaXlsx; the last two fields are filled only when cells are going
// to be read.
struct LibroXlsx {
    std::shared_ptr<TLibroZip> zip;
    std::vector<std::pair<std::string, std::string>> hojas; // name, member
    // A cell of type "s" holds a position in this list, so its order must match the file.
    std::vector<std::string> compartidas;
    std::vector<bool> estiloFecha; // by cellXfs index
};

// A failed read is an error in either case; an absent member is one only if it is required. An
// absent optional member gives an empty text, which callers treat as nothing to read.
Resultado<std::string> Miembro(TLibroZip& zip, const std::string& nombre, bool obligatorio) {
    auto r = zip.Leer(nombre);
    if (!r)
        return Resultado<std::string>::Error(r.error());
    if (!r.valor()) {
        if (obligatorio)
            return Resultado<std::string>::Error(Error(tx::LlibreIllegible));
        return std::string();
    }
    return std::move(*r.valor());
}

// Relationship targets are relative to xl/ unless they start with "/": "worksheets/sheet1.xml" and
// "/xl/worksheets/sheet1.xml" both give "xl/worksheets/sheet1.xml".
std::string RutaRelacion(std::string destino) {
    if (destino.starts_with("/"))
        return destino.substr(1);
    return "xl/" + destino;
}

Resultado<LibroXlsx> AbrirXlsx(std::shared_ptr<TLibroZip> zip, bool conCeldas) {
    using R = Resultado<LibroXlsx>;
    LibroXlsx l;
    l.zip = zip;
    auto wb = Miembro(*zip, "xl/workbook.xml", true);
    if (!wb)
        return R::Error(wb.error());
    auto rels = Miembro(*zip, "xl/_rels/workbook.xml.rels", true);
    if (!rels)
        return R::Error(rels.error());
    // Relationship id to target. It is filled first because the workbook part names its sheets'
    // members only through these ids.
    std::map<std::string, std::string> destinos;
    {
        Lector x(rels.valor());
        while (x.Siguiente())
            if (x.Abre("Relationship"))
                destinos[x.Atributo("Id")] = x.Atributo("Target");
        if (x.roto)
            return R::Error(Error(tx::LlibreIllegible));
    }
    {
        Lector x(wb.valor());
        while (x.Siguiente())
            if (x.Abre("sheet")) {
                // This is the prefixed r:id, found by its local name; "sheetId" is another
                // attribute. A sheet whose id has no relationship is left out of the list.
                auto it = destinos.find(x.Atributo("id"));
                if (it != destinos.end())
                    l.hojas.push_back({x.Atributo("name"), RutaRelacion(it->second)});
            }
        if (x.roto || l.hojas.empty())
            return R::Error(Error(tx::LlibreIllegible));
    }
    // Listing the sheets needs nothing more, so the shared strings and styles are not even
    // unpacked.
    if (!conCeldas)
        return l;
    auto ss = Miembro(*zip, "xl/sharedStrings.xml", false);
    if (!ss)
        return R::Error(ss.error());
    if (!ss.valor().empty()) {
        Lector x(ss.valor());
        std::string actual;
        bool dentro = false, enT = false;
        // Depth inside phonetic hints (rPh), whose text is a reading aid and not part of the
        // string. The other <t> texts in one <si> are joined, so a string split into formatted
        // runs comes out whole.
        int fonetica = 0;
        std::size_t total = 0;
        while (x.Siguiente()) {
            if (x.Abre("si")) {
                actual.clear();
                dentro = true;
                // An empty string still takes its place in the list; skipping it would shift the
                // index of those after it.
                if (x.Vacio()) {
                    l.compartidas.push_back({});
                    dentro = false;
                }
            } else if (x.Cierra("si") && dentro) {
                // The running total bounds the memory of all strings together, and the count
                // bounds a flood of tiny ones; both are tested before the string is stored.
                total += actual.size();
                if (total > MaxBytesParteLibro || l.compartidas.size() > 4 * MaxFilasImportadas)
                    return R::Error(Error(tx::ParteMassaGran));
                l.compartidas.push_back(std::move(actual));
                dentro = false;
            } else if (x.Abre("rPh")) {
                // An empty rPh isn't counted, since no end node will come to take it off again.
                fonetica += x.Vacio() ? 0 : 1;
            } else if (x.Cierra("rPh") && !x.Vacio()) {
                --fonetica;
            } else if (x.Abre("t")) {
                enT = !x.Vacio();
            } else if (x.Cierra("t")) {
                enT = false;
            } else if (enT && dentro && fonetica == 0 && x.EsTexto()) {
                actual += x.Valor();
            }
        }
        if (x.roto)
            return R::Error(Error(tx::LlibreIllegible));
    }
    auto st = Miembro(*zip, "xl/styles.xml", false);
    if (!st)
        return R::Error(st.error());
    if (!st.valor().empty()) {
        Lector x(st.valor());
        std::map<int, std::string> formatos;
        // Only the xf elements inside cellXfs are counted. The cellStyleXfs list uses the same
        // element name, and mixing it in would shift the index that cells carry in their "s"
        // attribute.
        bool enXfs = false;
        while (x.Siguiente()) {
            if (x.Abre("numFmt")) {
                int id = 0;
                const std::string s = x.Atributo("numFmtId");
                std::from_chars(s.data(), s.data() + s.size(), id);
                formatos[id] = x.Atributo("formatCode");
            } else if (x.Abre("cellXfs")) {
                enXfs = !x.Vacio();
            } else if (x.Cierra("cellXfs")) {
                enXfs = false;
            } else if (enXfs && x.Abre("xf")) {
                int id = 0;
                const std::string s = x.Atributo("numFmtId");
                std::from_chars(s.data(), s.data() + s.size(), id);
                // An id with no declared code gets an empty one from the map, and EsFormatoFecha
                // then decides by the id alone. This works in one pass because the styles part
                // declares its number formats ahead of cellXfs.
                l.estiloFecha.push_back(EsFormatoFecha(id, formatos[id]));
                if (l.estiloFecha.size() > 100000)
                    return R::Error(Error(tx::LlibreIllegible));
            }
        }
        if (x.roto)
            return R::Error(Error(tx::LlibreIllegible));
    }
    return l;
}

// Gives a cell's text according to its "t" attribute; a type not listed here, or none at all, is
// read as a number.
std::string ValorCeldaXlsx(const LibroXlsx& l, const std::string& tipo, const std::string& estilo,
                           const std::string& v, const std::string& enLinea) {
    if (tipo == "s") {
        std::size_t i = 0;
        const auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), i);
        // An index that is unreadable or beyond the list gives an empty text, which Poner then
        // ignores.
        return ec == std::errc() && i < l.compartidas.size() ? l.compartidas[i] : std::string();
    }
    if (tipo == "inlineStr")
        return enLinea;
    if (tipo == "str" || tipo == "e")
        return v;
    if (tipo == "b")
        return v == "1" ? "1" : "0";
    if (tipo == "d")
        return FechaIso(v);
    double d = 0;
    // Content that isn't a number is kept as it stands rather than lost.
    if (!LeerDouble(v, d))
        return v;
    // A cell without a style keeps 0, the first entry, as the format defines. With a date style,
    // 41000.75 loses its time of day through floor and becomes 1 April 2012; serials outside the
    // range stay numbers.
    std::size_t s = 0;
    std::from_chars(estilo.data(), estilo.data() + estilo.size(), s);
    if (s < l.estiloFecha.size() && l.estiloFecha[s] && d >= 1 && d < 2958466)
        return FechaATexto(FechaDeSerial(static_cast<long>(std::floor(d))));
    return TextoNumeroHoja(d);
}

Resultado<TTablaImportada> LeerHojaXlsx(const LibroXlsx& l, std::string_view hoja) {
    using R = Resultado<TTablaImportada>;
    // An empty name takes the first sheet. The pointer refers into l.hojas, so it is good only
    // while `l` lives.
    const std::string* miembro = nullptr;
    for (const auto& [nombre, m] : l.hojas)
        if (hoja.empty() || nombre == hoja) {
            miembro = &m;
            break;
        }
    if (!miembro)
        return R::Error(tx::FullInexistent(hoja));
    auto xml = Miembro(*l.zip, *miembro, true);
    if (!xml)
        return R::Error(xml.error());
    Lector x(xml.valor());
    Constructor c;
    std::size_t fila = 0, col = 0;
    bool hayFila = false;
    std::string tipo, estilo, v, enLinea;
    bool enV = false, enT = false, enCelda = false;
    // Shared by cells that close with an end node and by empty ones that have none. The value can
    // be worked out only here, once the type from the opening tag and the text from the children
    // are both known.
    const auto cerrarCelda = [&] {
        enCelda = false;
        return c.Poner(fila, col, ValorCeldaXlsx(l, tipo, estilo, v, enLinea));
    };
    while (x.Siguiente()) {
        if (x.Abre("row")) {
            const std::string r = x.Atributo("r");
            std::size_t n = 0;
            const auto [p, ec] = std::from_chars(r.data(), r.data() + r.size(), n);
            // Row numbers count from 1 in the file. A row without a usable number follows the one
            // before it, or is row 0 if it is the first.
            fila = ec == std::errc() && n >= 1 ? n - 1 : (hayFila ? fila + 1 : 0);
            hayFila = true;
            // The largest value stands for "before the first column": adding 1 wraps to 0, so a
            // first cell without a reference lands in column 0.
            col = static_cast<std::size_t>(-1);
        } else if (x.Abre("c")) {
            bool ok = false;
            const std::size_t k = ColumnaDeReferencia(x.Atributo("r"), ok);
            col = ok ? k : col + 1;
            tipo = x.Atributo("t");
            estilo = x.Atributo("s");
            v.clear();
            enLinea.clear();
            enCelda = true;
            if (x.Vacio() && !cerrarCelda())
                return R::Error(c.error);
        } else if (enCelda && x.Cierra("c")) {
            if (!cerrarCelda())
                return R::Error(c.error);
        } else if (enCelda && x.Abre("v")) {
            enV = !x.Vacio();
        } else if (x.Cierra("v")) {
            enV = false;
        } else if (enCelda && x.Abre("t")) {
            enT = !x.Vacio();
        } else if (x.Cierra("t")) {
            enT = false;
        } else if (x.EsTexto() && (enV || enT)) {
            (enV ? v : enLinea) += x.Valor();
            if (v.size() + enLinea.size() > MaxBytesCeldaImportada)
                return R::Error(Error(tx::CelaMassaGran));
        }
    }
    if (x.roto)
        return R::Error(Error(tx::LlibreIllegible));
    return c.Tabla();
}

// ---- ODS ----

std::size_t Repeticiones(const std::string& t) {
    // An absent, unreadable or zero count means a single cell or row.
    std::size_t n = 1;
    if (!t.empty()) {
        const auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
        if (ec != std::errc() || n == 0)
            n = 1;
    }
    return n;
}

// Reads the named sheet (or the first), or only lists the sheets when `nombres` is given.
Resultado<TTablaImportada> RecorrerOds(const std::string& xml, std::string_view hoja,
                                       std::vector<std::string>* nombres) {
    using R = Resultado<TTablaImportada>;
    Lector x(xml);
    Constructor c;
    // Tables may be nested inside cells, so only depth 1 is a sheet. `anotacion` is likewise a
    // depth, for cell notes, whose paragraphs must not mix with the cell's text.
    int profundidad = 0, anotacion = 0;
    bool dentroHoja = false, encontrada = false, enCelda = false, enParrafo = false;
    std::size_t fila = 0, col = 0, repFila = 1, repCol = 1;
    std::string tipo, valor, texto;
    // The row's cells wait here until it closes, because a repeated row is laid out several times
    // from the same list.
    std::vector<std::pair<std::size_t, std::string>> celdasFila;
    int parrafos = 0;
    const auto cerrarCelda = [&] {
        enCelda = false;
        std::string v;
        if (tipo == "float" || tipo == "currency" || tipo == "percentage") {
            double d = 0;
            // Takes the stored value, not the rounded or formatted text on display; that text
            // serves only when the value can't be read.
            v = LeerDouble(valor, d) ? TextoNumeroHoja(d) : texto;
        } else if (tipo == "date") {
            v = FechaIso(valor);
        } else if (tipo == "boolean") {
            v = valor == "true" ? "1" : "0";
        } else {
            v = texto;
        }
        if (!v.empty()) {
            // Tested before the copies are made, so a huge repeat count is refused without being
            // expanded. An empty cell skips this and only moves `col` on, since sheets often end
            // in a long blank run.
            if (col + repCol > MaxColumnasImportadas) {
                c.error = tx::MassaColumnes;
                return false;
            }
            for (std::size_t k = 0; k < repCol; ++k)
                celdasFila.push_back({col + k, v});
        }
        col += repCol;
        return true;
    };
    while (x.Siguiente()) {
        if (x.Abre("table")) {
            ++profundidad;
            if (profundidad == 1) {
                const std::string n = x.Atributo("name");
                if (nombres)
                    nombres->push_back(n);
                // `encontrada` stays set after the first match, so a later sheet can't be taken
                // too. When only names are asked for, this is false for every sheet and the
                // contents are passed over.
                dentroHoja = !nombres && !encontrada && (hoja.empty() || n == hoja);
                encontrada = encontrada || dentroHoja;
                fila = 0;
            }
            if (x.Vacio())
                --profundidad;
        } else if (x.Cierra("table")) {
            // The wanted sheet is complete, so the rest of the document is not read.
            if (profundidad == 1 && dentroHoja)
                break;
            --profundidad;
        } else if (!dentroHoja || profundidad != 1) {
            continue;
        } else if (x.Abre("table-row")) {
            repFila = Repeticiones(x.Atributo("number-rows-repeated"));
            col = 0;
            celdasFila.clear();
            if (x.Vacio())
                fila += repFila;
        } else if (x.Cierra("table-row")) {
            if (!celdasFila.empty()) {
                // As with columns, the limit is tested before expanding. A row at index 10
                // repeated 3 times fills rows 10, 11 and 12; blank rows only advance `fila`,
                // whatever their count.
                if (fila + repFila > MaxFilasImportadas)
                    return R::Error(Error(tx::MassaFiles));
                for (std::size_t k = 0; k < repFila; ++k)
                    for (const auto& [cc, v] : celdasFila)
                        if (!c.Poner(fila + k, cc, v))
                            return R::Error(c.error);
            }
            fila += repFila;
        } else if (x.Abre("table-cell") || x.Abre("covered-table-cell")) {
            // Cells covered by a merged one still take up their columns, so they are handled alike
            // to keep later cells in place.
            repCol = Repeticiones(x.Atributo("number-columns-repeated"));
            tipo = x.Atributo("value-type");
            valor = tipo == "date"      ? x.Atributo("date-value")
                    : tipo == "boolean" ? x.Atributo("boolean-value")
                                        : x.Atributo("value");
            texto.clear();
            parrafos = 0;
            enCelda = true;
            if (x.Vacio() && !cerrarCelda())
                return R::Error(c.error);
        } else if (enCelda && (x.Cierra("table-cell") || x.Cierra("covered-table-cell"))) {
            if (!cerrarCelda())
                return R::Error(c.error);
        } else if (x.Abre("annotation")) {
            anotacion += x.Vacio() ? 0 : 1;
        } else if (x.Cierra("annotation") && !x.Vacio()) {
            --anotacion;
        } else if (enCelda && anotacion == 0 && x.Abre("p")) {
            // A line break goes between paragraphs, not before the first or after the last.
            if (parrafos++ > 0)
                texto += '\n';
            enParrafo = !x.Vacio();
        } else if (x.Cierra("p")) {
            enParrafo = false;
        } else if (enCelda && enParrafo && anotacion == 0) {
            if (x.Abre("s")) {
                // ODF writes a run of spaces as one element with a count. The cap keeps a single
                // element from adding a huge text before the size test below.
                texto.append(std::min<std::size_t>(Repeticiones(x.Atributo("c")), 1000), ' ');
            } else if (x.Abre("tab")) {
                texto += '\t';
            } else if (x.Abre("line-break")) {
                texto += '\n';
            } else if (x.EsTexto()) {
                texto += x.Valor();
            }
            if (texto.size() > MaxBytesCeldaImportada)
                return R::Error(Error(tx::CelaMassaGran));
        }
    }
    if (x.roto)
        return R::Error(Error(tx::LlibreIllegible));
    // When listing, the result is in `nombres` and the returned table is empty.
    if (nombres) {
        if (nombres->empty())
            return R::Error(Error(tx::LlibreIllegible));
        return TTablaImportada{};
    }
    if (!encontrada)
        return R::Error(hoja.empty() ? Error(tx::LlibreIllegible) : tx::FullInexistent(hoja));
    return c.Tabla();
}

Resultado<std::string> ContenidoOds(TLibroZip& zip) {
    return Miembro(zip, "content.xml", true);
}

} // namespace

// Whole numbers below 1e15 are written without decimals or exponent; the rest get up to 15
// significant digits, which hides binary noise: 0.1 + 0.2 gives "0,3". The decimal sign becomes a
// comma, as in 1234.5 to "1234,5", and a negative zero loses its sign.
std::string TextoNumeroHoja(double v) {
    char buf[64];
    if (std::fabs(v) < 1e15 && v == std::floor(v))
        std::snprintf(buf, sizeof buf, "%.0f", v);
    else
        std::snprintf(buf, sizeof buf, "%.15g", v);
    std::string s = buf;
    for (char& ch : s)
        if (ch == '.')
            ch = ',';
    if (s == "-0")
        s = "0";
    return s;
}

// The content decides for zips, whatever the file is called. The name matters only for other
// content, where a workbook extension means it can't be read; anything else is taken as CSV.
FormatoImportado DetectarFormato(std::string_view bytes, std::string_view nombre) {
    if (bytes.starts_with("PK\x03\x04")) {
        auto z = TLibroZip::Abrir(bytes);
        if (!z)
            return FormatoImportado::Desconocido;
        if (z.valor()->Contiene("xl/workbook.xml"))
            return FormatoImportado::Xlsx;
        if (z.valor()->Contiene("content.xml"))
            return FormatoImportado::Ods;
        return FormatoImportado::Desconocido;
    }
    std::string ext;
    if (const auto p = nombre.rfind('.'); p != std::string_view::npos)
        for (char ch : nombre.substr(p + 1))
            ext += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (ext == "xlsx" || ext == "ods" || ext == "xls")
        return FormatoImportado::Desconocido; // not a readable workbook after all
    return FormatoImportado::Csv;
}

Resultado<std::vector<std::string>> HojasLibro(std::string_view bytes) {
    using R = Resultado<std::vector<std::string>>;
    auto z = TLibroZip::Abrir(bytes);
    if (!z)
        return R::Error(z.error());
    if (z.valor()->Contiene("xl/workbook.xml")) {
        auto l = AbrirXlsx(z.valor(), false);
        if (!l)
            return R::Error(l.error());
        std::vector<std::string> v;
        for (const auto& h : l.valor().hojas)
            v.push_back(h.first);
        return v;
    }
    // A zip without xl/workbook.xml is read as ODS, and the absence of content.xml then comes back
    // as an error.
    auto xml = ContenidoOds(*z.valor());
    if (!xml)
        return R::Error(xml.error());
    std::vector<std::string> v;
    auto r = RecorrerOds(xml.valor(), {}, &v);
    if (!r)
        return R::Error(r.error());
    return v;
}

// An empty `hoja` reads the first sheet; a name that isn't in the workbook is an error. Date
// styles and shared strings are loaded here, unlike when listing.
Resultado<TTablaImportada> LeerHojaLibro(std::string_view bytes, std::string_view hoja) {
    using R = Resultado<TTablaImportada>;
    auto z = TLibroZip::Abrir(bytes);
    if (!z)
        return R::Error(z.error());
    if (z.valor()->Contiene("xl/workbook.xml")) {
        auto l = AbrirXlsx(z.valor(), true);
        if (!l)
            return R::Error(l.error());
        return LeerHojaXlsx(l.valor(), hoja);
    }
    auto xml = ContenidoOds(*z.valor());
    if (!xml)
        return R::Error(xml.error());
    return RecorrerOds(xml.valor(), hoja, nullptr);
}

} // namespace vintara
