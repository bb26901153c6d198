/*
 * Turns the rows of a file table into rows for one list of an expense line, noting refusals on
 * their cells. The list and the file column behind each field are settled first, and a failure
 * there ends the import with one error. Then the cells of a row go through Comprobador::Campo,
 * which rewrites the text in place and returns messages, and the row goes to Calcular. That order
 * matters: Calcular looks at the errors already on the row to decide which computations it can
 * make. The expense line is read but not changed.
 */
#include "expenses/ComprobarImportacion.h"

#include <algorithm>
#include <optional>

#include "expenses/CalculosEntrada.h"
#include "expenses/CamposImportacion.h"
#include "expenses/ColumnasGasto.h"
#include "expenses/TextosImportacion.h"
#include "model/Mensajes.h"
#include "model/SalidaCampo.h"
#include "model/Validadores.h"
#include "storage/Utilidades/Codificacion.h"
#include "storage/Utilidades/Numeros.h"
#include "storage/Utilidades/Utf8.h"

namespace vintara {
namespace {

namespace tx = textos_importacion;
using T = TipoCampoImportado;

// A text of blanks alone gives an empty string; without that early return, npos would reach substr
// and throw.
std::string Recortar(std::string_view t) {
    const auto a = t.find_first_not_of(" \t\r\n");
    if (a == std::string_view::npos)
        return {};
    return std::string(t.substr(a, t.find_last_not_of(" \t\r\n") - a + 1));
}

// Comparison form for header names, countries and fixed words: outer blanks and case do not count,
// so " CIF " and "cif" match. It is used to compare, not to store.
std::string Clave(std::string_view t) {
    return Minusculas(Recortar(t));
}

// Line breaks inside a cell become blanks, as pasting into a one-line field does.
std::string UnaLinea(std::string t) {
    for (char& c : t)
        if (c == '\n' || c == '\r' || c == '\t')
            c = ' ';
    // Trimming comes after the replacement, so a line break at the end of a cell leaves no
    // trailing blank.
    return Recortar(t);
}

// Searches again from the start after each removal, so a match formed by the joined halves goes
// too. The piece to remove must not be empty: an empty one is found at 0 forever and the loop
// would not end.
void Quitar(std::string& t, std::string_view s) {
    for (auto p = t.find(s); p != std::string::npos; p = t.find(s))
        t.erase(p, s.size());
}

// An amount written with the file's conventions, in the form the field checks read. Grouping
// marks are taken out only where they group by three; anything else gives nothing (refused),
// so "12.5" under a decimal comma is never read as 125.
std::optional<std::string> NormalizarImporte(std::string t, char decimal) {
    // The longer entries are UTF-8 sequences, so they are removed as whole strings; taking out
    // single bytes could damage other characters.
    for (std::string_view s : {" ", "\xC2\xA0", "\xE2\x80\xAF", "\xE2\x82\xAC"})
        Quitar(t, s);
    const char grupo = decimal == ',' ? '.' : ',';
    const auto dec = t.find(decimal);
    // With no decimal mark dec is npos and the whole text counts as the integer part.
    const std::string entera = t.substr(0, dec);
    if (entera.find(grupo) != std::string::npos) {
        std::size_t fin = entera.size();
        // Walks the grouping marks from right to left; fin is the end of the group being measured.
        // For "1.234.567,89" with a decimal comma, fin is 9 and the mark at 5 leaves three digits,
        // then fin is 5 and the mark at 1 leaves three again, giving "1234567,89". With "12.5" the
        // group has one digit and the amount is refused. A mark at position 0 has nothing before
        // it and is refused too.
        for (auto p = entera.rfind(grupo); p != std::string::npos;
             p = p ? entera.rfind(grupo, p - 1) : std::string::npos) {
            if (fin - p - 1 != 3 || p == 0)
                return std::nullopt;
            fin = p;
        }
        std::string limpia;
        for (char c : entera)
            if (c != grupo)
                limpia += c;
        t = limpia + (dec == std::string::npos ? std::string() : t.substr(dec));
    }
    // Done last, once the grouping commas are gone; otherwise "1,234.50" would end up with two
    // commas instead of "1234,50".
    if (decimal == '.')
        std::replace(t.begin(), t.end(), '.', ',');
    return t;
}

// Reorders a date to day/month/year, the order handed to the date check. A time part is cut first:
// "2024-03-05T10:00" read as year-month-day becomes "05/03/2024". Whether the parts make a real
// date is not decided here; a text without exactly three parts goes back unordered for the date
// check to judge.
std::string NormalizarFecha(std::string t, ConvencionFecha conv) {
    if (const auto p = t.find_first_of(" T"); p != std::string::npos)
        t.resize(p);
    std::vector<std::string> partes(1);
    for (char c : t) {
        if (c == '/' || c == '-' || c == '.')
            partes.emplace_back();
        else
            partes.back() += c;
    }
    if (partes.size() != 3)
        return t;
    if (conv == ConvencionFecha::AnyoMesDia)
        return partes[2] + "/" + partes[1] + "/" + partes[0];
    if (conv == ConvencionFecha::MesDiaAnyo)
        return partes[1] + "/" + partes[0] + "/" + partes[2];
    return partes[0] + "/" + partes[1] + "/" + partes[2];
}

// Maps the accepted spellings to the three values that Campo compares against; an empty result
// means the text was not recognised.
std::string TipoDocumentoCanonico(std::string_view t) {
    const std::string k = Clave(t);
    if (k == "dni/nie" || k == "dni" || k == "nie" || k == "nif")
        return "DNI/NIE";
    if (k == "cif")
        return "CIF";
    if (k == "altres" || k == "otros" || k == "other")
        return "Altres";
    return {};
}

// Checks single cells under one set of conventions. When the table holds values in the program's
// own form, the decimal comma and day/month/year replace whatever the profile says. The line and
// the workspace path are held by reference, so both must outlive the object.
class Comprobador {
public:
    Comprobador(const TLineaGasto& l, const TPerfilImportacion& p, bool propios,
                const std::filesystem::path& raiz)
        : linea_(l), decimal_(propios ? ',' : p.decimal),
          fecha_(propios ? ConvencionFecha::DiaMesAnyo : p.fecha), raiz_(raiz) {}

    std::string Mensaje(const std::string& codigo) const {
        return ObtenerMensaje(codigo, "cat", raiz_);
    }

    // The field's text as the dialog would keep it, or the messages it would show.
    std::vector<std::string> Campo(const TCampoImportado& c, std::string& t,
                                   const std::string& tipoDoc) const {
        std::vector<std::string> m;
        std::string codigo, mensaje;
        t = UnaLinea(t);
        if (t.empty()) {
            // The country is mandatory exactly when the line shows countries, whatever the field
            // table says. An empty optional cell leaves here with no message and no further check.
            const bool obligado = c.tipo == T::Pais ? linea_.paisesVisible : c.obligado;
            if (obligado)
                m.push_back(MensajeObligatorio(c.nombreCampo, "cat"));
            return m;
        }
        switch (c.tipo) {
        case T::Texto:
            break;
        case T::Pais: {
            // A line without countries drops the cell's country instead of refusing the row.
            if (!linea_.paisesVisible) {
                t.clear();
                return m;
            }
            const auto paises = NombresPaises(linea_);
            const auto it = std::find_if(paises.begin(), paises.end(), [&](const std::string& p) {
                return Clave(p) == Clave(t);
            });
            if (it == paises.end())
                m.push_back(tx::PaisDesconegut(t));
            else
                t = Recortar(*it);
            return m;
        }
        case T::Documento: {
            t = Mayusculas(t);
            // The validators work on a copy, so a refused document keeps the typed text, in upper
            // case. With "Altres" none of the branches below applies and the text goes straight to
            // the encoding and length checks.
            std::string leido = t;
            if (tipoDoc == "DNI/NIE") {
                if (!vNIF(leido, codigo))
                    m.push_back(Mensaje(codigo));
            } else if (tipoDoc == "CIF") {
                if (!vCIF(leido, codigo))
                    m.push_back(Mensaje(codigo));
            } else if (tipoDoc.empty()) {
                // No document type given: a valid NIF (or, for suppliers, tax number) is
                // normalised; one shaped like either must pass its check, or a wrong check
                // character would reach the agency; anything else stays as typed, as the
                // dialog's "Altres" keeps it. Only an explicit "Altres" skips the checks.
                const bool proveedor = c.clave == "NIFproveidor";
                // The tax number check gets a fresh copy, because vNIF has already been handed
                // leido and may have altered it.
                std::string cif = t;
                if (!vNIF(leido, codigo)) {
                    if (proveedor && vCIF(cif, codigo))
                        leido = cif;
                    else if (FormaNIF(t))
                        m.push_back(Mensaje("2005"));
                    else if (proveedor && FormaCIF(t))
                        m.push_back(Mensaje("2004"));
                    else
                        leido = t;
                }
            }
            if (m.empty())
                t = leido;
            break;
        }
        case T::Fecha: {
            TSalidaCampo s = SalirFechaAyuda(NormalizarFecha(t, fecha_), raiz_);
            if (!s.mensajes.empty())
                return s.mensajes;
            t = s.texto;
            return m;
        }
        case T::Importe:
        case T::Horas: {
            // An ambiguous amount stops here with a message; the field's own exit check then sees
            // the normalised text, so its length limit does not count grouping marks.
            const auto n = NormalizarImporte(t, decimal_);
            if (!n)
                return {Mensaje("2013")};
            TSalidaCampo s = SalirImporteAyuda(*n, c.longitud, raiz_);
            if (!s.mensajes.empty())
                return s.mensajes;
            t = s.texto;
            // Tested on the rewritten text, so "0", "0,00" and similar spellings are all caught as
            // zero.
            if (c.tipo == T::Horas && TextoANumero(t) == 0)
                m.push_back(std::string(c.mensajeCero));
            return m;
        }
        case T::ImporteSigno: {
            const auto n = NormalizarImporte(t, decimal_);
            if (!n)
                return {Mensaje("2013")};
            t = *n;
            if (!vImporte(t, codigo))
                m.push_back(Mensaje(codigo));
            else if (!vLongitudMaxima(t, c.longitud, mensaje))
                m.push_back(mensaje);
            return m;
        }
        case T::Porcentaje: {
            const auto n = NormalizarImporte(t, decimal_);
            if (!n)
                return {Mensaje("2011")};
            t = *n;
            if (!vPorcentaje(t, codigo))
                m.push_back(Mensaje(codigo));
            else
                t = NumeroAImporte(TextoANumero(t));
            return m;
        }
        case T::Anyo:
            // Digits are tested before length, so "20a4" gets the digits message and "202" the
            // length one.
            if (!std::all_of(t.begin(), t.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
                m.push_back(Mensaje("2002"));
            else if (!vCuatroCaracteres(t, codigo))
                m.push_back(Mensaje(codigo));
            return m;
        case T::Pagat: {
            const std::string k = Clave(t);
            if (k == "si" || k == "sí" || k == "s")
                t = "SI";
            else if (k == "no" || k == "n")
                t = "NO";
            else if (k == "leasing")
                t = "Leasing";
            else
                m.push_back(tx::ValorNoAdmes(c.nombreCampo, "SI, NO o Leasing"));
            return m;
        }
        case T::TipoDocumento:
            t = TipoDocumentoCanonico(t);
            if (t.empty())
                m.push_back(tx::ValorNoAdmes(c.nombreCampo, "DNI/NIE, CIF o Altres"));
            return m;
        }
        // Reached by the free text and document cases; the others have returned. The length is
        // counted in characters, not bytes, so an accented letter takes one place, and a limit of
        // 0 means no limit.
        if (!CabeEnCp1252(t))
            m.push_back(tx::CaractersNoAdmesos(c.nombreCampo));
        else if (c.longitud > 0 && ContarCaracteres(t) > static_cast<std::size_t>(c.longitud))
            m.push_back(tx::MassaLlarg(c.nombreCampo, c.longitud));
        return m;
    }

private:
    const TLineaGasto& linea_;
    char decimal_;
    ConvencionFecha fecha_;
    const std::filesystem::path& raiz_;
};

bool Visible(const TLineaGasto& l, ListaGasto lista) {
    return lista == ListaGasto::Facturas ? l.facturasVisible : l.nominasVisible;
}

// Translates the field name of a refusal into the list column that will carry the error. Payroll
// refusals go to hours worked; an invoice field not named here falls to the VAT column.
int ColumnaRechazo(ListaGasto lista, const std::string& campo) {
    if (lista == ListaGasto::Nominas)
        return cnHorasTrabajadas;
    if (campo == "importbase")
        return cfBase;
    if (campo == "importdezere")
        return cfImputadoIva;
    return cfIva;
}

// The dialog's computed columns and its checks across fields, each made when the fields it
// reads passed: a row shows every error it has at once.
void Calcular(const TImportacionComprobada& r, const TLineaGasto& linea, TFilaImportada& fila) {
    auto& v = fila.valores;
    // True when none of the given columns has an error on this row.
    const auto bien = [&](std::initializer_list<int> columnas) {
        for (int c : columnas)
            for (const TErrorCelda& e : fila.errores)
                if (e.columnaLista == c)
                    return false;
        return true;
    };
    // Held back until the end: adding it at once would make bien fail for its column and suppress
    // computations that can still be made. Hours charged above hours worked thus still get a cost
    // per hour.
    std::optional<TRechazo> rechazo;
    if (r.lista == ListaGasto::Facturas) {
        if (bien({cfBase, cfImputado, cfIva, cfImputadoIva}))
            rechazo =
                ComprobarImportesFactura(v[cfBase], v[cfImputado], v[cfIva], v[cfImputadoIva]);
        if (bien({cfImputado, cfImputadoIva}))
            v[cfPresentado] = ImportePresentadoFactura(v[cfImputado], v[cfImputadoIva]);
        if (bien({cfFecha}))
            v[cfForaTermini] =
                ForaTerminiFactura(v[cfFecha], linea.xmlIniciinv, linea.xmlFiinv).value_or("");
    } else {
        if (bien({cnHorasTrabajadas, cnHorasImputadas}))
            rechazo = ComprobarHorasNomina(v[cnHorasTrabajadas], v[cnHorasImputadas]);
        if (bien({cnSalario, cnContingencias, cnBonificaciones, cnCuota, cnHorasTrabajadas})) {
            v[cnCosteHora] = CosteHoraNomina(v[cnSalario], v[cnContingencias], v[cnBonificaciones],
                                             v[cnCuota], v[cnHorasTrabajadas]);
            // The total reads the cost per hour stored just above, so it is nested here and must
            // follow it.
            if (bien({cnHorasImputadas}))
                v[cnCosteTotal] = CostePresentadoNomina(v[cnCosteHora], v[cnHorasImputadas]);
        }
    }
    if (rechazo) {
        const int col = ColumnaRechazo(r.lista, rechazo->campo);
        fila.errores.push_back({r.columnaDeCampo[col], col, rechazo->mensaje});
    }
}

} // namespace

int TImportacionComprobada::Rechazadas() const {
    return static_cast<int>(
        std::count_if(filas.begin(), filas.end(), [](const auto& f) { return !f.Valida(); }));
}

Resultado<TImportacionComprobada> ComprobarImportacion(const TTablaImportada& tabla,
                                                       const TPerfilImportacion& perfil,
                                                       const TLineaGasto& linea,
                                                       const std::filesystem::path& raiz) {
    using R = Resultado<TImportacionComprobada>;
    const int cabecera = perfil.filaCabecera;
    // The header row counts from 1, and 0 means there is none. With 3, names come from filas[2]
    // and data starts at filas[3]. A header on the last row is accepted and gives a result with no
    // rows.
    if (tabla.filas.empty() || cabecera < 0 || cabecera > static_cast<int>(tabla.filas.size()))
        return R::Error(std::string(tx::FitxerBuit));
    const std::vector<std::string> vacia;
    const std::vector<std::string>& nombres = cabecera > 0 ? tabla.filas[cabecera - 1] : vacia;

    // Returns the first column whose header matches, so with repeated headers the leftmost wins;
    // -1 when none does.
    const auto buscar = [&](std::string_view nombre) {
        for (std::size_t i = 0; i < nombres.size(); ++i)
            if (!nombre.empty() && Clave(nombres[i]) == Clave(nombre))
                return static_cast<int>(i);
        return -1;
    };
    // Finds the file column of a field. Without a header, columns are taken in list order and the
    // document type, having no list column, gets -1. A column named by the profile is final: if
    // absent, no other name is tried, so the mistake is reported. Otherwise the list title, the
    // key and the dialog name are tried in turn.
    const auto columnaCampo = [&](ListaGasto lista, const TCampoImportado& c) {
        if (cabecera == 0)
            return c.columna;
        if (auto it = perfil.columnas.find(std::string(c.clave)); it != perfil.columnas.end())
            return buscar(it->second);
        for (std::string_view n : {TituloCampo(lista, c.clave), c.clave, c.nombreCampo})
            if (const int k = buscar(n); k >= 0)
                return k;
        return -1;
    };

    TImportacionComprobada r;
    if (perfil.lista) {
        r.lista = *perfil.lista;
    } else if (linea.facturasVisible != linea.nominasVisible) {
        r.lista = linea.facturasVisible ? ListaGasto::Facturas : ListaGasto::Nominas;
    } else {
        // With both lists possible, the one with more recognised columns wins: 3 for invoices and
        // 6 for payrolls picks payrolls, and a tie picks invoices. The three skipped keys say
        // nothing about which list is meant. When the line shows neither list this also runs, and
        // the visibility test below refuses the result.
        int puntos[2] = {0, 0};
        for (ListaGasto l : {ListaGasto::Facturas, ListaGasto::Nominas})
            for (const TCampoImportado& c : CamposImportables(l))
                if (c.clave != "tipusdoc" && c.clave != "observacions" &&
                    c.clave != "altresajuts" && columnaCampo(l, c) >= 0)
                    ++puntos[l == ListaGasto::Nominas];
        r.lista = puntos[1] > puntos[0] ? ListaGasto::Nominas : ListaGasto::Facturas;
    }
    if (!Visible(linea, r.lista))
        return R::Error(std::string(tx::LlistaNoAdmesa));

    const auto campos = CamposImportables(r.lista);
    const int numColumnas = r.lista == ListaGasto::Facturas ? NuevaTablaFacturas().NumColumnas()
                                                            : NuevaTablaNominas().NumColumnas();
    r.columnaDeCampo.assign(numColumnas, -1);
    // Indexed by field, unlike columnaDeCampo, which is indexed by list column and so has no place
    // for the document type. Computed columns keep -1 there.
    std::vector<int> fuente(campos.size(), -1);
    for (std::size_t i = 0; i < campos.size(); ++i) {
        const TCampoImportado& c = campos[i];
        fuente[i] = columnaCampo(r.lista, c);
        if (cabecera > 0 && fuente[i] < 0) {
            if (auto it = perfil.columnas.find(std::string(c.clave)); it != perfil.columnas.end())
                return R::Error(tx::ColumnaInexistent(it->second));
            const bool obligado = c.tipo == T::Pais ? linea.paisesVisible : c.obligado;
            if (obligado)
                return R::Error(tx::CampSenseColumna(TituloCampo(r.lista, c.clave)));
        }
        if (c.columna >= 0)
            r.columnaDeCampo[c.columna] = fuente[i];
    }

    const Comprobador comprobador(linea, perfil, tabla.valoresPropios, raiz);
    r.filas.reserve(tabla.filas.size() - cabecera);
    for (std::size_t f = cabecera; f < tabla.filas.size(); ++f) {
        const auto& celdas = tabla.filas[f];
        TFilaImportada fila;
        fila.filaFichero =
            f < tabla.numeroFila.size() ? tabla.numeroFila[f] : static_cast<int>(f) + 1;
        fila.valores.assign(numColumnas, std::string());
        const auto texto = [&](std::size_t i) {
            const int k = fuente[i];
            // A row shorter than the header reads as empty in its missing cells, so mandatory
            // fields are reported instead of reading past the end.
            return k >= 0 && static_cast<std::size_t>(k) < celdas.size() ? celdas[k]
                                                                         : std::string();
        };
        // Starts empty on each row and is filled when the document type field is reached. That
        // field must therefore come before the document in CamposImportables, or the document is
        // checked as if no type were given.
        std::string tipoDoc;
        for (std::size_t i = 0; i < campos.size(); ++i) {
            const TCampoImportado& c = campos[i];
            std::string t = texto(i);
            for (std::string& m : comprobador.Campo(c, t, tipoDoc))
                fila.errores.push_back({fuente[i], c.columna, std::move(m)});
            if (c.columna < 0)
                tipoDoc = t;
            else
                fila.valores[c.columna] = t;
        }
        // The computations read the project's dates too: one that cannot be read refuses
        // the row instead of the whole import.
        try {
            Calcular(r, linea, fila);
        } catch (const std::exception& e) {
            const std::string w = e.what();
            // An exception text made up of digits alone is taken as a message code and looked up;
            // other text is shown as it is.
            const bool codigo =
                !w.empty() && w.find_first_not_of("0123456789") == std::string::npos;
            // Such a failure belongs to no single cell, so it is placed on the invoice date or the
            // cost per hour. The latter is computed, so its file column is -1.
            const int col = r.lista == ListaGasto::Facturas ? static_cast<int>(cfFecha)
                                                            : static_cast<int>(cnCosteHora);
            fila.errores.push_back(
                {r.columnaDeCampo[col], col, codigo ? ObtenerMensaje(w, "cat", raiz) : w});
        }
        r.filas.push_back(std::move(fila));
    }
    return r;
}

std::string DescribirError(const TImportacionComprobada& c, const TFilaImportada& f,
                           const TErrorCelda& e) {
    // An empty table is built just for its titles, which are in row 0. The document type has no
    // list column and gets a fixed name.
    const TTabla titulos =
        c.lista == ListaGasto::Facturas ? NuevaTablaFacturas() : NuevaTablaNominas();
    const std::string campo =
        e.columnaLista >= 0 ? titulos.Celda(0, e.columnaLista) : std::string("Tipus document");
    return "Fila " + std::to_string(f.filaFichero) + ", " + campo + ": " + e.mensaje;
}

} // namespace vintara
