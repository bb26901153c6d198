#include "storage/LectorXml.h"

#include <array>

#include "storage/Utilidades/Codificacion.h"
#include "storage/Utilidades/Utf8.h"

namespace vintara {
namespace {

// Well inside libxml2's own limits for outside input (depth 256, a text node of 10 MB, a
// name of 50 000 bytes, a dictionary of 10 MB), so that a text read here never holds
// anything that TXml::Leer would refuse. The whole text is bounded too: the dictionary holds
// short texts, and its share of a text never exceeds the text.
constexpr std::size_t kProfundidadMaxima = 200;
constexpr std::size_t kTramoMaximo = 1'000'000;
constexpr std::size_t kNombreMaximo = 1'000;
constexpr std::size_t kTextoMaximo = 16'000'000;

// Bytes that end a plain stretch of text: markup, references, "]" (of a forbidden "]]>"),
// carriage returns (line ends are normalised), the controls XML does not allow, and the
// non-ASCII bytes (converted from Windows-1252).
constexpr std::array<bool, 256> TablaEspeciales() {
    std::array<bool, 256> t{};
    for (int b = 0; b < 0x20; ++b)
        t[static_cast<std::size_t>(b)] = b != '\t' && b != '\n';
    for (int b = 0x80; b < 0x100; ++b)
        t[static_cast<std::size_t>(b)] = true;
    t['<'] = t['&'] = t[']'] = true;
    return t;
}
constexpr auto kEspecial = TablaEspeciales();

bool EsBlanco(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Names of ASCII letters, digits, "_", "-" and ".", starting with a letter or "_": 1 may
// start a name, 2 only continue it.
constexpr std::array<unsigned char, 256> TablaNombres() {
    std::array<unsigned char, 256> t{};
    for (int c = 'a'; c <= 'z'; ++c)
        t[static_cast<std::size_t>(c)] = t[static_cast<std::size_t>(c - 'a' + 'A')] = 1;
    t['_'] = 1;
    for (int c = '0'; c <= '9'; ++c)
        t[static_cast<std::size_t>(c)] = 2;
    t['-'] = t['.'] = 2;
    return t;
}
constexpr auto kNombre = TablaNombres();

bool EsInicioNombre(char c) {
    return kNombre[static_cast<unsigned char>(c)] == 1;
}

bool EsNombre(char c) {
    return kNombre[static_cast<unsigned char>(c)] != 0;
}

bool EsCaracterXml(unsigned long c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

} // namespace

TLectorXml::Paso TLectorXml::Incierto() {
    incierto_ = true;
    return Paso::Incierto;
}

// A reference at pos_ ("&" included); its character goes to destino when there is one.
bool TLectorXml::LeerReferencia(std::string* destino) {
    const std::size_t fin = texto_.find(';', pos_);
    if (fin == std::string_view::npos || fin - pos_ > 12)
        return false;
    const std::string_view ref = texto_.substr(pos_ + 1, fin - pos_ - 1);
    unsigned long c = 0;
    if (ref == "amp") {
        c = '&';
    } else if (ref == "lt") {
        c = '<';
    } else if (ref == "gt") {
        c = '>';
    } else if (ref == "quot") {
        c = '"';
    } else if (ref == "apos") {
        c = '\'';
    } else if (ref.size() >= 2 && ref[0] == '#') {
        const bool hex = ref[1] == 'x';
        const std::string_view cifras = ref.substr(hex ? 2 : 1);
        if (cifras.empty())
            return false;
        for (char d : cifras) {
            unsigned v = 0;
            if (d >= '0' && d <= '9')
                v = static_cast<unsigned>(d - '0');
            else if (hex && d >= 'a' && d <= 'f')
                v = static_cast<unsigned>(d - 'a' + 10);
            else if (hex && d >= 'A' && d <= 'F')
                v = static_cast<unsigned>(d - 'A' + 10);
            else
                return false;
            c = c * (hex ? 16 : 10) + v; // at most 10 digits: no overflow
        }
        if (!EsCaracterXml(c))
            return false;
    } else {
        return false; // an entity of a DTD, or none
    }
    if (destino != nullptr)
        AnadirCaracter(*destino, static_cast<char32_t>(c));
    pos_ = fin + 1;
    return true;
}

// Character data from pos_ up to the next "<" (or the end), checked; decoded into destino
// when given. Line ends are normalised as an XML parser does; a reference keeps its character.
bool TLectorXml::PasarTexto(std::string* destino) {
    const std::size_t inicio = pos_;
    const char* const datos = texto_.data();
    const std::size_t largo = texto_.size();
    for (;;) {
        std::size_t i = pos_;
        while (i < largo && !kEspecial[static_cast<unsigned char>(datos[i])])
            ++i;
        if (destino != nullptr)
            destino->append(datos + pos_, i - pos_);
        pos_ = i;
        if (pos_ - inicio > kTramoMaximo)
            return false;
        if (pos_ == largo || datos[pos_] == '<')
            return true;
        const auto b = static_cast<unsigned char>(datos[pos_]);
        if (b == '&') {
            if (!LeerReferencia(destino))
                return false;
        } else if (b == ']') {
            if (texto_.substr(pos_, 3) == "]]>")
                return false;
            if (destino != nullptr)
                *destino += ']';
            ++pos_;
        } else if (b == '\r') {
            if (destino != nullptr)
                *destino += '\n';
            ++pos_;
            if (pos_ < largo && datos[pos_] == '\n')
                ++pos_;
        } else if (b >= 0x80) {
            std::size_t j = pos_ + 1;
            while (j < largo && static_cast<unsigned char>(datos[j]) >= 0x80)
                ++j;
            if (destino != nullptr)
                AnadirCp1252AUtf8(*destino, texto_.substr(pos_, j - pos_));
            pos_ = j;
        } else {
            return false; // a control character
        }
    }
}

bool TLectorXml::Texto(std::string& destino) {
    if (!textoLibre_ || incierto_)
        return false;
    textoLibre_ = false;
    if (vacio_)
        return true;
    if (!PasarTexto(&destino)) {
        incierto_ = true;
        return false;
    }
    return true;
}

TLectorXml::Paso TLectorXml::Siguiente() {
    if (incierto_)
        return Paso::Incierto;
    if (fin_)
        return Paso::Fin;
    textoLibre_ = false;
    if (pos_ == 0 && texto_.size() > kTextoMaximo)
        return Incierto();
    if (vacio_) {
        vacio_ = false;
        pila_.pop_back();
        return Paso::Cierra;
    }
    const std::size_t largo = texto_.size();
    if (pila_.empty()) {
        // Before and after the document element only blanks are taken here.
        while (pos_ < largo && EsBlanco(texto_[pos_]))
            ++pos_;
        if (pos_ == largo) {
            if (!raiz_)
                return Incierto();
            fin_ = true;
            return Paso::Fin;
        }
        if (raiz_ || texto_[pos_] != '<')
            return Incierto();
    } else if (!PasarTexto(nullptr) || pos_ == largo) {
        return Incierto();
    }
    ++pos_; // "<"
    const bool cierre = pos_ < largo && texto_[pos_] == '/';
    if (cierre) {
        ++pos_;
        if (pila_.empty())
            return Incierto();
        // Mostly the end of the element open: its name, then ">".
        const std::string_view abierto = pila_.back();
        const std::size_t tras = pos_ + abierto.size();
        if (tras < largo && texto_[tras] == '>' &&
            texto_.compare(pos_, abierto.size(), abierto) == 0) {
            pos_ = tras + 1;
            pila_.pop_back();
            return Paso::Cierra;
        }
    }
    const std::size_t inicioNombre = pos_;
    if (pos_ >= largo || !EsInicioNombre(texto_[pos_]))
        return Incierto();
    while (pos_ < largo && EsNombre(texto_[pos_]))
        ++pos_;
    const std::string_view nombre = texto_.substr(inicioNombre, pos_ - inicioNombre);
    if (nombre.size() > kNombreMaximo)
        return Incierto();
    while (pos_ < largo && EsBlanco(texto_[pos_]))
        ++pos_;
    if (pos_ >= largo)
        return Incierto();
    if (cierre) {
        if (texto_[pos_] != '>' || pila_.back() != nombre)
            return Incierto();
        ++pos_;
        pila_.pop_back();
        return Paso::Cierra;
    }
    if (texto_[pos_] == '/') {
        if (pos_ + 1 >= largo || texto_[pos_ + 1] != '>')
            return Incierto();
        vacio_ = true;
        pos_ += 2;
    } else if (texto_[pos_] == '>') {
        ++pos_;
    } else {
        return Incierto(); // an attribute, or a character a name may not hold
    }
    pila_.push_back(nombre);
    if (pila_.size() > kProfundidadMaxima)
        return Incierto();
    raiz_ = true;
    textoLibre_ = true;
    return Paso::Abre;
}

bool TLectorXml::Saltar() {
    for (std::size_t profundidad = 1; profundidad > 0;) {
        switch (Siguiente()) {
        case Paso::Abre:
            ++profundidad;
            break;
        case Paso::Cierra:
            --profundidad;
            break;
        default:
            return false;
        }
    }
    return true;
}

} // namespace vintara
