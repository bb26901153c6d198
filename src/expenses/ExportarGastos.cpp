/*
 * Turns invoice and payroll tables into sheets of text and writes those sheets out as CSV or XLSX.
 * HojasLinea and HojasParticipante build the sheets, taking row 0 of a table as its titles and the
 * later rows as data; ExportarHojas then picks the writer from the destination's extension.
 * Titles, numeric flags and row cells are matched by position alone, so Hoja and AnadirFilas have
 * to leave out the same columns. Cells stay text throughout: the CSV route only quotes and joins
 * them, while EscribirXlsx turns amounts and dates into typed cells as it writes.
 */
#include "expenses/ExportarGastos.h"

#include <xlsxwriter.h>

#include <unistd.h>

#include <cstdlib>

#include "expenses/ColumnasGasto.h"
#include "expenses/TextosImportacion.h"
#include "storage/EscrituraAtomica.h"
#include "storage/Utilidades/Fechas.h"
#include "storage/Utilidades/Numeros.h"

namespace vintara {
namespace {

namespace fs = std::filesystem;
namespace tx = textos_importacion;

// Relies on the order of the column constants: a column inserted between cfBase and cfPresentado
// counts as numeric too. The payroll test below works the same way.
bool NumericaFactura(int c) {
    return (c >= cfBase && c <= cfPresentado) || c == cfAltresAjuts;
}
bool NumericaNomina(int c) {
    return (c >= cnSalario && c <= cnCosteTotal) || c == cnAltresAjuts;
}

// The list's sheet; `prefijo` columns lead every row (the participant export's line).
THojaExportada Hoja(const TTabla& t, bool facturas, bool conPais,
                    const std::vector<std::string>& titulosPrefijo) {
    THojaExportada h;
    h.nombre = facturas ? "Factures" : "Nòmines";
    h.titulos = titulosPrefijo;
    h.numerica.assign(titulosPrefijo.size(), false);
    for (int c = 0; c < t.NumColumnas(); ++c) {
        // The country index means something only in the invoice table; in a payroll the same
        // number is another column, hence the test on `facturas`.
        if (facturas && c == cfPais && !conPais)
            continue;
        h.titulos.push_back(t.Celda(0, c));
        h.numerica.push_back(facturas ? NumericaFactura(c) : NumericaNomina(c));
    }
    return h;
}

void AnadirFilas(THojaExportada& h, const TTabla& t, bool facturas, bool conPais,
                 const std::vector<std::string>& prefijo) {
    if (t.SinDatos())
        return;
    // Row 0 holds the titles, which Hoja has already taken.
    for (int f = 1; f < t.NumFilas(); ++f) {
        // The prefix goes first and the country column is skipped as in Hoja, so that cell i falls
        // under titulos[i]. EscribirXlsx indexes `titulos` and `numerica` by cell position and
        // would read past their end if a row were longer.
        std::vector<std::string> fila = prefijo;
        for (int c = 0; c < t.NumColumnas(); ++c)
            if (!(facturas && c == cfPais && !conPais))
                fila.push_back(t.Celda(f, c));
        h.filas.push_back(std::move(fila));
    }
}

// Quotes a field that holds a separator, a quote or a line end, or that begins or ends with a
// space; others go out as they are. Inner quotes are doubled: a;"b" becomes "a;""b""".
std::string Citar(const std::string& s) {
    if (s.find_first_of(";\"\r\n") == std::string::npos &&
        (s.empty() || (s.front() != ' ' && s.back() != ' ')))
        return s;
    std::string r = "\"";
    for (char c : s) {
        if (c == '"')
            r += '"';
        r += c;
    }
    return r + "\"";
}

Resultado<std::vector<fs::path>> Fallo(const fs::path& p, std::string_view motivo) {
    return Resultado<std::vector<fs::path>>::Error(tx::NoEsPotEscriure(p.string(), motivo));
}

Estado EscribirXlsx(const std::vector<THojaExportada>& hojas, const fs::path& destino) {
    // The library writes to a path: a temporary name beside the destination, renamed over
    // it once complete, so a failure never leaves a half-written workbook.
    std::string plantilla = (destino.parent_path() / ".vintara-export-XXXXXX").string();
    // mkstemp creates the file and replaces the X's inside `plantilla`, so the name is taken from
    // it only afterwards. The descriptor is closed at once because the library opens the path
    // itself.
    const int fd = ::mkstemp(plantilla.data());
    if (fd < 0)
        return Estado::Error(tx::NoEsPotEscriure(destino.string(), "no es pot crear"));
    ::close(fd);
    const fs::path temporal = plantilla;
    lxw_workbook* wb = workbook_new(temporal.c_str());
    if (!wb) {
        fs::remove(temporal);
        return Estado::Error(tx::NoEsPotEscriure(destino.string(), "no es pot crear"));
    }
    lxw_format* negreta = workbook_add_format(wb);
    format_set_bold(negreta);
    lxw_format* importe = workbook_add_format(wb);
    format_set_num_format(importe, "#,##0.00");
    lxw_format* fecha = workbook_add_format(wb);
    format_set_num_format(fecha, "dd/mm/yyyy");
    for (const THojaExportada& h : hojas) {
        lxw_worksheet* ws = workbook_add_worksheet(wb, h.nombre.c_str());
        for (std::size_t c = 0; c < h.titulos.size(); ++c) {
            worksheet_write_string(ws, 0, static_cast<lxw_col_t>(c), h.titulos[c].c_str(), negreta);
            worksheet_set_column(ws, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                                 h.numerica[c] ? 14 : 18, nullptr);
        }
        for (std::size_t f = 0; f < h.filas.size(); ++f) {
            // Sheet row 0 is taken by the titles, so data row 0 goes to sheet row 1.
            const auto fila = static_cast<lxw_row_t>(f + 1);
            for (std::size_t c = 0; c < h.filas[f].size(); ++c) {
                const std::string& v = h.filas[f][c];
                const auto col = static_cast<lxw_col_t>(c);
                if (v.empty())
                    continue;
                double d = 0;
                // Starts from the column's flag and is withdrawn when the text doesn't parse, so a
                // word in an amount column is kept as text instead of stopping the export.
                bool numero = h.numerica[c];
                if (numero) {
                    try {
                        d = TextoANumero(v);
                    } catch (const std::exception&) {
                        numero = false;
                    }
                }
                // Dates as date cells, so that they sort, filter and compute in a spreadsheet.
                const auto dia = h.titulos[c].starts_with("Data ") ? LeerPartesFecha(v)
                                                                   : std::optional<TFecha>();
                // A number wins over a date, and text is the fallback. Dates before 1 March 1900
                // stay text because spreadsheets count a 29 February 1900 that did not exist,
                // which shifts the earlier serials by a day.
                if (numero)
                    worksheet_write_number(ws, fila, col, d, importe);
                else if (dia && EsFechaValida(dia->dia, dia->mes, dia->anyo) &&
                         *dia >= TFecha{1900, 3, 1})
                    worksheet_write_number(ws, fila, col, static_cast<double>(SerialFecha(*dia)),
                                           fecha);
                else
                    worksheet_write_string(ws, fila, col, v.c_str(), nullptr);
            }
        }
    }
    // Writes the whole file and frees the workbook with its sheets and formats, even on failure,
    // so none of those pointers may be used after it.
    const lxw_error e = workbook_close(wb);
    std::error_code ec;
    if (e != LXW_NO_ERROR) {
        fs::remove(temporal, ec);
        return Estado::Error(tx::NoEsPotEscriure(destino.string(), lxw_strerror(e)));
    }
    // The temporary file lies in the same directory, so the rename replaces the destination in one
    // step; if it fails, the old destination is untouched and the temporary one is removed.
    fs::rename(temporal, destino, ec);
    if (ec) {
        fs::remove(temporal, ec);
        return Estado::Error(tx::NoEsPotEscriure(destino.string(), ec.message()));
    }
    return {};
}

} // namespace

// Invoices come before payrolls. A hidden list gives no sheet, so a line with both hidden returns
// an empty vector, which ExportarHojas refuses.
std::vector<THojaExportada> HojasLinea(const TLineaGasto& l) {
    std::vector<THojaExportada> v;
    if (l.facturasVisible) {
        v.push_back(Hoja(l.facturas, true, l.paisesVisible, {}));
        AnadirFilas(v.back(), l.facturas, true, l.paisesVisible, {});
    }
    if (l.nominasVisible) {
        v.push_back(Hoja(l.nominas, false, false, {}));
        AnadirFilas(v.back(), l.nominas, false, false, {});
    }
    return v;
}

std::vector<THojaExportada> HojasParticipante(const std::vector<TLineaGasto>& lineas) {
    const std::vector<std::string> prefijo = {"Línia", "Concepte"};
    // Titles come from fresh tables, not from the lines, so both sheets exist even when no line
    // adds rows. The country column is kept for every line, shown or not, so that rows of
    // different lines share one layout.
    THojaExportada facturas = Hoja(NuevaTablaFacturas(), true, true, prefijo);
    THojaExportada nominas = Hoja(NuevaTablaNominas(), false, false, prefijo);
    for (const TLineaGasto& l : lineas) {
        // `numero` counts from zero: the line with 0 is exported as "1".
        const std::vector<std::string> p = {std::to_string(l.numero + 1), l.xmlConcepte};
        if (l.facturasVisible)
            AnadirFilas(facturas, l.facturas, true, true, p);
        if (l.nominasVisible)
            AnadirFilas(nominas, l.nominas, false, false, p);
    }
    return {std::move(facturas), std::move(nominas)};
}

std::string CsvDeHoja(const THojaExportada& h) {
    std::string s = "\xEF\xBB\xBF";
    const auto fila = [&](const std::vector<std::string>& celdas) {
        // The separator goes before each field but the first, so a row has no trailing ";".
        for (std::size_t c = 0; c < celdas.size(); ++c) {
            if (c)
                s += ';';
            s += Citar(celdas[c]);
        }
        s += "\r\n";
    };
    fila(h.titulos);
    for (const auto& f : h.filas)
        fila(f);
    return s;
}

Resultado<std::vector<fs::path>> ExportarHojas(const std::vector<THojaExportada>& hojas,
                                               const fs::path& destino) {
    std::string ext = destino.extension().string();
    // Lower-cased so that ".XLSX" and ".Csv" are accepted too; the cast to unsigned char is needed
    // because tolower is undefined for negative values.
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (hojas.empty())
        return Fallo(destino, "no hi ha cap llista per exportar");
    // Exceptions thrown by either writer end here as an error result carrying their text.
    try {
        if (ext == ".xlsx") {
            if (Estado e = EscribirXlsx(hojas, destino); !e)
                return Resultado<std::vector<fs::path>>::Error(e.error());
            return std::vector<fs::path>{destino};
        }
        if (ext != ".csv")
            return Fallo(destino, "l'extensió ha de ser .csv o .xlsx");
        if (hojas.size() == 1) {
            EscribirFicheroAtomico(destino, CsvDeHoja(hojas[0]));
            return std::vector<fs::path>{destino};
        }
        std::vector<fs::path> escritos;
        for (const THojaExportada& h : hojas) {
            // With "gener.csv" and two sheets, the files are "gener_factures.csv" and
            // "gener_nomines.csv"; "gener.csv" itself is not written. The suffix hangs on the name
            // Hoja gives the invoice sheet, so both places must change together.
            const fs::path p = destino.parent_path() /
                               (destino.stem().string() +
                                (h.nombre == "Factures" ? "_factures.csv" : "_nomines.csv"));
            EscribirFicheroAtomico(p, CsvDeHoja(h));
            escritos.push_back(p);
        }
        return escritos;
    } catch (const std::exception& e) {
        return Fallo(destino, e.what());
    }
}

} // namespace vintara
