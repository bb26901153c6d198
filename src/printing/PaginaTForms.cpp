#include "printing/PaginaTForms.h"

#include <array>
#include <vector>

#include "printing/TextosImpresion.h"
#include "storage/Utilidades/Errores.h"
#include "storage/Xml.h"

namespace vintara {
namespace {

// The text without a leading XML declaration (and the blanks around it).
std::size_t InicioSinDeclaracion(std::string_view t) {
    std::size_t i = 0;
    if (t.substr(0, 3) == "\xEF\xBB\xBF")
        i = 3;
    while (i < t.size() && (t[i] == ' ' || t[i] == '\t' || t[i] == '\r' || t[i] == '\n'))
        ++i;
    if (t.substr(i, 5) != "<?xml")
        return 0;
    const auto fin = t.find("?>", i);
    if (fin == std::string_view::npos)
        return 0;
    std::size_t j = fin + 2;
    while (j < t.size() && (t[j] == '\r' || t[j] == '\n'))
        ++j;
    return j;
}

bool Blanco(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool LetraNombre(char c, bool primera) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_')
        return true;
    return !primera && ((c >= '0' && c <= '9') || c == '-' || c == '.');
}

// Bytes of text that the serialiser writes as they are and that need no further look.
constexpr std::array<bool, 256> TablaLlanos() {
    std::array<bool, 256> t{};
    for (int c = 0x20; c < 0x80; ++c)
        t[static_cast<std::size_t>(c)] = c != '<' && c != '&' && c != '>';
    t['\t'] = t['\n'] = true;
    return t;
}
constexpr std::array<bool, 256> Llanos = TablaLlanos();

// The length of the valid UTF-8 character at i that XML allows (from 0x80 on), else 0.
std::size_t LargoUtf8(std::string_view t, std::size_t i) {
    const auto b = [&](std::size_t k) {
        return i + k < t.size() ? static_cast<unsigned char>(t[i + k]) : 0u;
    };
    const unsigned c = b(0);
    const auto cont = [&](std::size_t k) { return (b(k) & 0xC0) == 0x80; };
    if (c < 0xC2)
        return 0;
    if (c < 0xE0)
        return cont(1) ? 2 : 0;
    if (c < 0xF0) {
        if (!cont(1) || !cont(2) || (c == 0xE0 && b(1) < 0xA0) || (c == 0xED && b(1) >= 0xA0))
            return 0;
        if (c == 0xEF && b(1) == 0xBF && b(2) >= 0xBE) // U+FFFE, U+FFFF
            return 0;
        return 3;
    }
    if (c < 0xF5) {
        if (!cont(1) || !cont(2) || !cont(3) || (c == 0xF0 && b(1) < 0x90) ||
            (c == 0xF4 && b(1) >= 0x90))
            return 0;
        return 4;
    }
    return 0;
}

// One pass over the tform, writing it anew as the serialiser would; the page read is left
// as it was, for the DOM to read when the pass gives up.
class Lector {
public:
    Lector(std::string_view t, std::string_view marca) : t_(t), marca_(marca) {}

    bool Leer(std::size_t inicio) {
        r_ = inicio;
        if (!Literal("<tforms>"))
            return false;
        SaltarBlancos();
        if (t_.substr(r_, 6) != "<tform" || r_ + 6 >= t_.size() || LetraNombre(t_[r_ + 6], false))
            return false;
        out_.reserve(t_.size() - r_);
        if (!Elemento())
            return false;
        SaltarBlancos();
        if (!Literal("</tforms>"))
            return false;
        SaltarBlancos();
        return r_ == t_.size() && puesto_ == !marca_.empty();
    }

    std::string out_;
    std::optional<std::string> nombre_, etiqueta_;
    std::size_t hueco_ = 0; // where the mark was, in out_

private:
    std::string_view t_, marca_;
    std::size_t r_ = 0;
    bool puesto_ = false;
    std::vector<std::string_view> vistos_;

    bool Literal(std::string_view s) {
        if (t_.substr(r_, s.size()) != s)
            return false;
        r_ += s.size();
        return true;
    }
    void SaltarBlancos() {
        while (r_ < t_.size() && Blanco(t_[r_]))
            ++r_;
    }
    void Copiar(std::size_t n) {
        out_.append(t_, r_, n);
        r_ += n;
    }
    void Escribir(char c) { out_ += c; }

    // A name at r_ (ASCII, no prefix); its length, 0 when there is none.
    std::size_t Nombre() const {
        std::size_t n = 0;
        while (r_ + n < t_.size() && LetraNombre(t_[r_ + n], n == 0))
            ++n;
        return n;
    }

    // The element at r_ ("<" name ...) with all it holds.
    bool Elemento() {
        struct Abierto {
            std::size_t nombre, largo; // in what is written
            std::size_t finEtiqueta;   // written length just after its ">"
            bool hoja;                 // name or label of the tform: text only
        };
        std::vector<Abierto> pila;
        for (;;) {
            // Start tag: "<name( attr=\"value\")*" then ">" or "/>".
            if (!Literal("<"))
                return false;
            const std::size_t n = Nombre();
            if (n == 0 || pila.size() > 200)
                return false;
            const std::size_t nombreEscrito = out_.size() + 1;
            const std::string_view nombre = t_.substr(r_, n);
            Escribir('<');
            Copiar(n);
            if (!Atributos())
                return false;
            if (Literal("/>")) {
                Escribir('/');
                Escribir('>');
                if (pila.size() == 1)
                    Hoja(nombre, "");
                if (pila.empty())
                    return true;
            } else if (Literal(">")) {
                Escribir('>');
                const bool hoja = pila.size() == 1 && (nombre == "name" || nombre == "label");
                pila.push_back({nombreEscrito, n, out_.size(), hoja});
            } else {
                return false;
            }
            // Content up to the next start tag, or end tags closing what is open.
            for (;;) {
                if (!Texto(pila.back().hoja))
                    return false;
                if (r_ + 1 < t_.size() && t_[r_ + 1] == '/') {
                    const Abierto a = pila.back();
                    const std::string_view nombre =
                        std::string_view(out_).substr(a.nombre, a.largo);
                    r_ += 2;
                    if (t_.substr(r_, a.largo) != nombre || r_ + a.largo >= t_.size() ||
                        t_[r_ + a.largo] != '>')
                        return false;
                    r_ += a.largo + 1;
                    if (a.hoja)
                        Hoja(nombre, std::string_view(out_).substr(a.finEtiqueta));
                    // The hole holds a value: an element with only the hole is not empty.
                    if (out_.size() == a.finEtiqueta && !(puesto_ && hueco_ == out_.size())) {
                        // Nothing inside: the serialiser writes it as an empty element.
                        out_.back() = '/';
                        Escribir('>');
                    } else {
                        // From the page read, not from out_, which the append may move.
                        out_ += "</";
                        out_.append(t_, r_ - a.largo - 1, a.largo);
                        out_ += '>';
                    }
                    pila.pop_back();
                    if (pila.empty())
                        return true;
                    continue;
                }
                if (pila.back().hoja)
                    return false;
                break;
            }
        }
    }

    // The first name and label of the tform, as its readers take them.
    void Hoja(std::string_view nombre, std::string_view texto) {
        if (nombre != "name" && nombre != "label")
            return;
        std::optional<std::string>& destino = nombre == "name" ? nombre_ : etiqueta_;
        if (!destino)
            destino = std::string(texto);
    }

    bool Atributos() {
        // Kept between elements: a table cell with its class must not cost an allocation.
        std::vector<std::string_view>& vistos = vistos_;
        vistos.clear();
        while (r_ < t_.size() && t_[r_] == ' ') {
            Copiar(1);
            const std::size_t n = Nombre();
            if (n == 0)
                return false;
            const std::string_view nombre = t_.substr(r_, n);
            // Namespace declarations are written before the other attributes.
            if (nombre == "xmlns" && !vistos.empty())
                return false;
            for (const auto& v : vistos)
                if (v == nombre)
                    return false;
            Copiar(n);
            vistos.push_back(nombre);
            if (!Literal("=\""))
                return false;
            Escribir('=');
            Escribir('"');
            for (;;) {
                if (r_ >= t_.size())
                    return false;
                const unsigned char c = static_cast<unsigned char>(t_[r_]);
                if (c == '"') {
                    Copiar(1);
                    break;
                }
                if (c == '&') {
                    bool vale = false;
                    for (std::string_view ref :
                         {"&amp;", "&lt;", "&gt;", "&quot;", "&#10;", "&#13;", "&#9;"})
                        if (t_.substr(r_, ref.size()) == ref) {
                            Copiar(ref.size());
                            vale = true;
                            break;
                        }
                    if (!vale)
                        return false;
                } else if (c >= 0x80) {
                    const std::size_t largo = LargoUtf8(t_, r_);
                    if (largo == 0)
                        return false;
                    Copiar(largo);
                } else if (c < 0x20 || c == '<' || c == '>') {
                    return false;
                } else {
                    Copiar(1);
                }
            }
        }
        return true;
    }

    // Text and comments up to the next tag ("<" not opening a comment); false for anything
    // the serialiser would write otherwise. soloTexto: no comment either.
    // A line end or a non-ASCII character, as the serialiser writes them; false for bytes
    // that are not UTF-8.
    bool FinOCaracter(unsigned char c) {
        if (c == '\r') {
            FinDeLinea();
            return true;
        }
        const std::size_t largo = LargoUtf8(t_, r_);
        if (largo == 0)
            return false;
        Copiar(largo);
        return true;
    }

    bool Texto(bool soloTexto) {
        for (;;) {
            std::size_t s = r_;
            while (s < t_.size() && Llanos[static_cast<unsigned char>(t_[s])])
                ++s;
            Copiar(s - r_);
            if (r_ >= t_.size())
                return false;
            const unsigned char c = static_cast<unsigned char>(t_[r_]);
            if (c == '<') {
                if (t_.substr(r_, 4) == "<!--") {
                    if (soloTexto || !Comentario())
                        return false;
                    continue;
                }
                const char sig = r_ + 1 < t_.size() ? t_[r_ + 1] : '\0';
                return sig == '/' || LetraNombre(sig, true);
            }
            if (c == '&') {
                if (!Referencia(soloTexto))
                    return false;
            } else if (c == '\r' || c >= 0x80) {
                if (!FinOCaracter(c))
                    return false;
            } else if (!marca_.empty() && !puesto_ && !soloTexto &&
                       t_.substr(r_, marca_.size()) == marca_) {
                r_ += marca_.size();
                hueco_ = out_.size();
                puesto_ = true;
            } else {
                return false; // a raw ">" or a control character
            }
        }
    }

    // CR LF and a lone CR read as LF.
    void FinDeLinea() {
        ++r_;
        if (r_ < t_.size() && t_[r_] == '\n')
            ++r_;
        Escribir('\n');
    }

    bool Referencia(bool soloTexto) {
        const std::string_view resto = t_.substr(r_, 6);
        if (!soloTexto)
            for (std::string_view ref : {"&amp;", "&lt;", "&gt;", "&#13;"})
                if (resto.substr(0, ref.size()) == ref) {
                    Copiar(ref.size());
                    return true;
                }
        // Quotes need no reference in text: the serialiser writes them as they are.
        if (resto == "&quot;" || resto == "&apos;") {
            r_ += 6;
            Escribir(resto[1] == 'q' ? '"' : '\'');
            return true;
        }
        return false;
    }

    bool Comentario() {
        Copiar(4);
        for (;;) {
            if (r_ >= t_.size())
                return false;
            const unsigned char c = static_cast<unsigned char>(t_[r_]);
            if (c == '-') {
                if (r_ + 1 < t_.size() && t_[r_ + 1] == '-') {
                    if (r_ + 2 >= t_.size() || t_[r_ + 2] != '>')
                        return false;
                    Copiar(3);
                    return true;
                }
                Copiar(1);
            } else if (c == '\r' || c >= 0x80) {
                if (!FinOCaracter(c))
                    return false;
            } else if (c < 0x20 && c != '\t' && c != '\n') {
                return false;
            } else {
                Copiar(1);
            }
        }
    }
};

std::optional<TPaginaConHueco> SinArbol(std::string_view texto, std::string_view marca = {}) {
    Lector l(texto, marca);
    if (!l.Leer(InicioSinDeclaracion(texto)))
        return std::nullopt;
    return TPaginaConHueco{
        TDocumento{std::move(l.out_), l.nombre_.value_or(""), l.etiqueta_.value_or("")}, l.hueco_};
}

} // namespace

std::optional<TDocumento> LeerPaginaSinArbol(std::string_view texto) {
    if (auto p = SinArbol(texto))
        return std::move(p->pagina);
    return std::nullopt;
}

std::optional<TPaginaConHueco> LeerPaginaConHueco(std::string_view texto, std::string_view marca) {
    if (marca.empty() || static_cast<unsigned char>(marca[0]) >= 0x20)
        return std::nullopt;
    return SinArbol(texto, marca);
}

std::optional<std::size_t> LargoValorEscapado(std::string_view v) {
    std::size_t largo = v.size();
    for (std::size_t i = 0; i < v.size();) {
        const unsigned char c = static_cast<unsigned char>(v[i]);
        if (Llanos[c]) {
            ++i;
        } else if (c == '&') {
            largo += 4;
            ++i;
        } else if (c == '<' || c == '>') {
            largo += 3;
            ++i;
        } else if (c >= 0x80) {
            const std::size_t n = LargoUtf8(v, i);
            if (n == 0)
                return std::nullopt;
            i += n;
        } else {
            return std::nullopt;
        }
    }
    return largo;
}

TDocumento PaginaConValor(TPaginaConHueco p, std::string_view valor) {
    const std::string_view t = p.pagina.texto;
    std::string r;
    r.reserve(t.size() + LargoValorEscapado(valor).value_or(valor.size()));
    r.append(t.substr(0, p.hueco));
    AnadirTextoEscapado(r, valor);
    r.append(t.substr(p.hueco));
    p.pagina.texto = std::move(r);
    return std::move(p.pagina);
}

TDocumento LeerPaginaArbol(std::string_view texto) {
    const std::string_view cuerpo = texto.substr(InicioSinDeclaracion(texto));
    TDocumento d;
    try {
        // The text is UTF-8 in memory whatever its own declaration said.
        const TXml xml =
            TXml::Leer("<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + std::string(cuerpo));
        const NodoXml raiz = xml.Raiz();
        const NodoXml tform = NombreNodo(raiz) == "tforms" ? BuscarHijo(raiz, "tform") : nullptr;
        if (tform) {
            d.texto.reserve(cuerpo.size());
            AnadirXmlNodo(d.texto, tform);
            d.nombre = TextoNodo(BuscarHijo(tform, "name"));
            d.etiqueta = TextoNodo(BuscarHijo(tform, "label"));
        } else {
            d.texto = std::string(cuerpo);
        }
    } catch (const ErrorVintara& e) {
        throw ErrorVintara(std::string(TextosImpresion::ErrorAbrirXml) + e.what());
    }
    return d;
}

TDocumento LeerPagina(std::string_view texto) {
    if (auto p = SinArbol(texto))
        return std::move(p->pagina);
    return LeerPaginaArbol(texto);
}

} // namespace vintara
