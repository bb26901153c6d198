/*
 * Turns the raw bytes of a delimited text file into rows of cells, each row kept with the number
 * of the source row it starts on. LeerCsv checks size and encoding first, converts the text to
 * UTF-8 and then settles the delimiter, because detection and splitting both work on the converted
 * text. Partir does all the splitting: detection runs it on the start of the text once per
 * candidate, and the real read runs it once with the chosen delimiter. Failures come back as the
 * text to show.
 */
#include "expenses/LeerCsv.h"

#include <algorithm>
#include <map>

#include "expenses/TextosImportacion.h"
#include "storage/Utilidades/Codificacion.h"

namespace vintara {
namespace {

namespace tx = textos_importacion;

// A line without any characters reaches this as one empty cell, and a line of bare delimiters as
// several; both count as blank.
bool EnBlanco(const std::vector<std::string>& fila) {
    return std::all_of(fila.begin(), fila.end(), [](const std::string& c) {
        return c.find_first_not_of(" \t") == std::string::npos;
    });
}

// Splits the text into records. `limite` stops after that many records (detection reads
// only the start). Returns the row where an unclosed quote starts, or 0.
int Partir(std::string_view t, char d, std::size_t limite,
           std::vector<std::vector<std::string>>& filas, std::vector<int>& numeros,
           std::string& error) {
    std::vector<std::string> fila;
    std::string celda;
    // comillas is true inside an open quote. citada stays true until the cell ends, so a further
    // quote after the closing one is plain text: "a"b" reads as ab".
    bool comillas = false, citada = false;
    int linea = 1, inicioComillas = 0, inicioFila = 1;
    const auto cerrarCelda = [&] {
        if (celda.size() > MaxBytesCeldaImportada) {
            error = tx::CelaMassaGran;
            return false;
        }
        fila.push_back(std::move(celda));
        celda.clear();
        citada = false;
        if (fila.size() > MaxColumnasImportadas) {
            error = tx::MassaColumnes;
            return false;
        }
        return true;
    };
    // linea has already moved past the line end when this runs, so inicioFila becomes the first
    // row of the next record. Blank records are dropped but still counted: with row 2 empty, the
    // numbers go 1, 3.
    const auto cerrarFila = [&] {
        if (!cerrarCelda())
            return false;
        if (!EnBlanco(fila)) {
            filas.push_back(std::move(fila));
            numeros.push_back(inicioFila);
        }
        fila.clear();
        inicioFila = linea;
        if (filas.size() > MaxFilasImportadas) {
            error = tx::MassaFiles;
            return false;
        }
        return true;
    };
    for (std::size_t i = 0; i < t.size() && filas.size() < limite; ++i) {
        const char c = t[i];
        if (comillas) {
            if (c == '"') {
                if (i + 1 < t.size() && t[i + 1] == '"') {
                    celda += '"';
                    ++i;
                } else {
                    comillas = false;
                }
            } else {
                if (c == '\n')
                    ++linea;
                celda += c;
                if (celda.size() > MaxBytesCeldaImportada) {
                    error = tx::CelaMassaGran;
                    return 0;
                }
            }
            continue;
        }
        // A quote opens a quoted cell if nothing but blanks precedes it, and those blanks are
        // dropped. In 5"x it stays as text.
        if (c == '"' && !citada && celda.find_first_not_of(" \t") == std::string::npos) {
            celda.clear();
            comillas = citada = true;
            inicioComillas = linea;
        } else if (c == d) {
            if (!cerrarCelda())
                return 0;
        } else if (c == '\r' || c == '\n') {
            // CRLF is one line end; without this skip the second character would close another,
            // empty record and shift the row numbers.
            if (c == '\r' && i + 1 < t.size() && t[i + 1] == '\n')
                ++i;
            ++linea;
            if (!cerrarFila())
                return 0;
        } else {
            celda += c;
        }
    }
    // The caller has two results to check: a positive return is the row of the open quote, while a
    // passed bound returns 0 with error filled.
    if (comillas && filas.size() < limite)
        return inicioComillas;
    // The last record may lack a line end. The result is not tested because a failure has already
    // set error.
    if (filas.size() < limite && (!celda.empty() || !fila.empty()))
        cerrarFila();
    return 0;
}

// The delimiter that splits the first rows into the same number (above one) of fields most
// often; ties go to the earlier candidate.
char DetectarDelimitador(std::string_view t) {
    char mejor = ';';
    long puntos = -1;
    for (char d : {';', ',', '\t', '|'}) {
        std::vector<std::vector<std::string>> filas;
        std::vector<int> numeros;
        std::string error;
        Partir(t, d, 50, filas, numeros, error);
        std::map<std::size_t, long> cuentas;
        for (const auto& f : filas)
            ++cuentas[f.size()];
        long p = 0;
        // The row count weighs 1000 and the field count decides between equals: three rows of 4
        // fields by ';' score 3004, the same rows cut in two by decimal commas 3002. If nothing
        // splits, each candidate scores 0 and ';' stays.
        for (const auto& [campos, veces] : cuentas)
            if (campos > 1)
                p = std::max(p, veces * 1000 + static_cast<long>(campos));
        if (p > puntos) {
            puntos = p;
            mejor = d;
        }
    }
    return mejor;
}

} // namespace

Resultado<TCsvLeido> LeerCsv(std::string_view bytes, const TOpcionesCsv& opciones) {
    if (bytes.size() > MaxBytesFicheroImportado)
        return Resultado<TCsvLeido>::Error(std::string(tx::FitxerMassaGran));
    // Comes before the zero-byte test, which UTF-16 text would usually fail with a less precise
    // message.
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
        return Resultado<TCsvLeido>::Error(std::string(tx::Utf16));
    TCsvLeido r;
    const bool bom = bytes.starts_with("\xEF\xBB\xBF");
    if (bom)
        bytes.remove_prefix(3);
    if (bytes.find('\0') != std::string_view::npos)
        return Resultado<TCsvLeido>::Error(std::string(tx::NoEsText));
    r.codificacion = opciones.codificacion;
    // Plain ASCII counts as UTF-8. Other bytes that are not valid UTF-8 are taken as Windows-1252,
    // unless a BOM announces UTF-8: then the check below refuses them.
    if (r.codificacion == CodificacionCsv::Detectar)
        r.codificacion =
            bom || EsUtf8Valido(bytes) ? CodificacionCsv::Utf8 : CodificacionCsv::Windows1252;
    std::string texto;
    if (r.codificacion == CodificacionCsv::Utf8) {
        if (!EsUtf8Valido(bytes))
            return Resultado<TCsvLeido>::Error(std::string(tx::Utf8Invalid));
        texto.assign(bytes);
    } else {
        texto = Cp1252AUtf8(bytes);
    }
    r.delimitador = opciones.delimitador ? opciones.delimitador : DetectarDelimitador(texto);
    std::string error;
    // The extra record lets Partir reach the row that sets the too-many-rows error, instead of
    // stopping quietly at the maximum.
    if (const int fila = Partir(texto, r.delimitador, MaxFilasImportadas + 1, r.tabla.filas,
                                r.tabla.numeroFila, error))
        return Resultado<TCsvLeido>::Error(tx::CometesObertes(fila));
    if (!error.empty())
        return Resultado<TCsvLeido>::Error(error);
    if (r.tabla.filas.empty())
        return Resultado<TCsvLeido>::Error(std::string(tx::FitxerBuit));
    return r;
}

} // namespace vintara
