/*
 * Turns named import profiles into text and back, keeps them in one workspace file, and parses
 * column mappings given inline. The text has a "[name]" line per profile, followed by key=value
 * lines. Saving reads the whole file, replaces or appends one profile and writes everything back,
 * so SerializarPerfiles and AplicarOpcionPerfil must agree on the keys and value words.
 * LeerPerfiles skips what it cannot use, while LeerMapeo stops at the first unknown field.
 */
#include "expenses/PerfilImportacion.h"

#include <algorithm>

#include "expenses/CamposImportacion.h"
#include "storage/EscrituraAtomica.h"
#include "storage/Utilidades/Ficheros.h"
#include "storage/Utilidades/Utf8.h"

namespace vintara {
namespace {

// Line breaks become spaces because the profile file is read line by line, and a break inside a
// name would split it in two. Blanks at both ends go, inner ones stay: "  a\nb " has its first
// non-blank at 2 and its last at 4, which gives "a b".
std::string Limpio(std::string_view t) {
    std::string s;
    for (char c : t)
        s += (c == '\n' || c == '\r') ? ' ' : c;
    const auto a = s.find_first_not_of(' ');
    if (a == std::string::npos)
        return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// Words stand for 0 and the tab, which are hard to see in a text file; AplicarOpcionPerfil turns
// both back.
std::string NombreDelimitador(char d) {
    switch (d) {
    case 0:
        return "auto";
    case '\t':
        return "tab";
    default:
        return std::string(1, d);
    }
}

} // namespace

std::string SerializarPerfiles(const std::vector<TPerfilImportacion>& perfiles) {
    std::string s;
    for (const auto& p : perfiles) {
        s += "[" + Limpio(p.nombre) + "]\n";
        s += "codificacio=";
        s += p.codificacion == CodificacionCsv::Utf8          ? "utf-8"
             : p.codificacion == CodificacionCsv::Windows1252 ? "windows-1252"
                                                              : "auto";
        s += "\nseparador=" + NombreDelimitador(p.delimitador);
        s += "\ndecimal=" + std::string(1, p.decimal);
        s += "\ndata=";
        s += p.fecha == ConvencionFecha::AnyoMesDia   ? "aaaa-mm-dd"
             : p.fecha == ConvencionFecha::MesDiaAnyo ? "mm/dd/aaaa"
                                                      : "dd/mm/aaaa";
        s += "\ncapcalera=" + std::to_string(p.filaCabecera);
        if (p.lista)
            s += std::string("\nllista=") +
                 (*p.lista == ListaGasto::Nominas ? "nomines" : "factures");
        if (!p.hoja.empty())
            s += "\nfull=" + Limpio(p.hoja);
        // Nothing is escaped: the reader splits at the first '=', so a column called "a=b" comes
        // back whole.
        for (const auto& [campo, columna] : p.columnas)
            s += "\ncamp." + Limpio(campo) + "=" + Limpio(columna);
        s += "\n\n";
    }
    return s;
}

// Key and value are tested together, so a known key with a bad value falls to the final else and p
// stays as it was. The double quote is refused as a delimiter because CSV encloses cells in it.
bool AplicarOpcionPerfil(TPerfilImportacion& p, std::string_view k, std::string_view val) {
    // Six digits at most, so std::stoi below cannot overflow: the largest value is 999999. A sign
    // or a blank is refused.
    const auto digitos = [](std::string_view t) {
        return !t.empty() && t.size() < 7 &&
               std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (k == "codificacio" && (val == "utf-8" || val == "windows-1252" || val == "auto"))
        p.codificacion = val == "utf-8"          ? CodificacionCsv::Utf8
                         : val == "windows-1252" ? CodificacionCsv::Windows1252
                                                 : CodificacionCsv::Detectar;
    else if (k == "separador" && (val == "tab" || val == "auto" || val.size() == 1) &&
             val != "\"" && val != "\n" && val != "\r")
        p.delimitador = val == "tab" ? '\t' : val == "auto" ? '\0' : val[0];
    else if (k == "decimal" && (val == "," || val == "."))
        p.decimal = val[0];
    else if (k == "data" && (val == "dd/mm/aaaa" || val == "aaaa-mm-dd" || val == "mm/dd/aaaa"))
        p.fecha = val == "aaaa-mm-dd"   ? ConvencionFecha::AnyoMesDia
                  : val == "mm/dd/aaaa" ? ConvencionFecha::MesDiaAnyo
                                        : ConvencionFecha::DiaMesAnyo;
    else if (k == "capcalera" && digitos(val))
        p.filaCabecera = std::stoi(std::string(val));
    else if (k == "llista" && (val == "factures" || val == "nomines"))
        p.lista = val == "nomines" ? ListaGasto::Nominas : ListaGasto::Facturas;
    else if (k == "full")
        p.hoja = Limpio(val);
    else if (k.starts_with("camp.") && k.size() > 5)
        p.columnas[std::string(k.substr(5))] = Limpio(val);
    else
        return false;
    return true;
}

// Settings go to the last profile opened, so lines before the first "[name]" are dropped. Two
// profiles of one name are both kept, and CargarPerfil and GuardarPerfil use the first.
std::vector<TPerfilImportacion> LeerPerfiles(std::string_view texto) {
    std::vector<TPerfilImportacion> v;
    std::size_t i = 0;
    while (i < texto.size()) {
        std::size_t fin = texto.find('\n', i);
        if (fin == std::string_view::npos)
            fin = texto.size();
        std::string_view l = texto.substr(i, fin - i);
        i = fin + 1;
        // With CRLF line ends, the '\r' would make the ']' test fail and stay in the values.
        if (!l.empty() && l.back() == '\r')
            l.remove_suffix(1);
        if (l.size() >= 2 && l.front() == '[' && l.back() == ']') {
            v.push_back({});
            v.back().nombre = std::string(l.substr(1, l.size() - 2));
            continue;
        }
        const auto eq = l.find('=');
        if (v.empty() || eq == std::string_view::npos)
            continue;
        AplicarOpcionPerfil(v.back(), l.substr(0, eq), l.substr(eq + 1));
    }
    return v;
}

std::vector<TPerfilImportacion> CargarPerfiles(const std::filesystem::path& raiz) {
    const auto f = raiz / FicheroPerfilesImportacion;
    std::error_code ec;
    if (!std::filesystem::exists(f, ec))
        return {};
    return LeerPerfiles(LeerFichero(f));
}

std::optional<TPerfilImportacion> CargarPerfil(const std::filesystem::path& raiz,
                                               std::string_view nombre) {
    for (auto& p : CargarPerfiles(raiz))
        if (p.nombre == nombre)
            return std::move(p);
    return std::nullopt;
}

void GuardarPerfil(const std::filesystem::path& raiz, const TPerfilImportacion& perfil) {
    auto v = CargarPerfiles(raiz);
    TPerfilImportacion nuevo = perfil;
    // Stored names went through Limpio when written, so a raw "A " would miss "A" and add a second
    // profile.
    nuevo.nombre = Limpio(nuevo.nombre);
    auto it = std::find_if(v.begin(), v.end(),
                           [&](const TPerfilImportacion& p) { return p.nombre == nuevo.nombre; });
    if (it != v.end())
        *it = nuevo;
    else
        v.push_back(nuevo);
    // The file is rebuilt from the parsed profiles, so lines that LeerPerfiles skipped are gone
    // after a save.
    EscribirFicheroAtomico(raiz / FicheroPerfilesImportacion, SerializarPerfiles(v));
}

Resultado<std::map<std::string, std::string>> LeerMapeo(std::string_view texto) {
    std::map<std::string, std::string> m;
    while (!texto.empty()) {
        const auto fin = std::min(texto.find(';'), texto.size());
        const std::string_view par = texto.substr(0, fin);
        // Clamped because a last pair without ';' leaves no separator to remove.
        texto.remove_prefix(std::min(fin + 1, texto.size()));
        if (Limpio(par).empty())
            continue;
        const auto eq = par.find('=');
        // Without '=' campo is empty, so the error return below is taken before eq + 1 is used.
        const std::string campo = Limpio(par.substr(0, eq == std::string_view::npos ? 0 : eq));
        // Both lists are searched to the end, so a title they share resolves to the key found
        // last.
        std::string clave;
        for (ListaGasto l : {ListaGasto::Facturas, ListaGasto::Nominas})
            for (const TCampoImportado& c : CamposImportables(l))
                if (!campo.empty() &&
                    (campo == c.clave || Minusculas(campo) == Minusculas(TituloCampo(l, c.clave))))
                    clave = c.clave;
        if (clave.empty())
            return Resultado<std::map<std::string, std::string>>::Error(
                "El camp \"" + (campo.empty() ? std::string(par) : campo) +
                "\" de la correspondència de columnes no existeix.");
        // A field given twice keeps its last column.
        m[clave] = Limpio(par.substr(eq + 1));
    }
    return m;
}

} // namespace vintara
