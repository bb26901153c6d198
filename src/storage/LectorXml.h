#pragma once
// A streamed reading of the plain XML this system writes itself, held as Windows-1252 bytes:
// elements without attributes, text, and the predefined and numeric character references.
// No tree is built, so a text of megabytes is read at the speed of a scan.
//
// It only vouches for what it fully understands: anything else (a comment, CDATA, a
// processing instruction, a DOCTYPE, an attribute, a name outside ASCII, malformed markup,
// a depth or a text run near libxml2's limits) ends the reading with Incierto, and the
// caller reads the text with TXml instead, which decides and words the error. A text read to
// Fin is one that TXml::Leer reads into the same elements with the same texts.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vintara {

class TLectorXml {
public:
    enum class Paso { Abre, Cierra, Fin, Incierto };

    // The bytes after the XML declaration, if there was one. They must outlive the reader.
    explicit TLectorXml(std::string_view cp1252) : texto_(cp1252) {}

    // The next start or end of an element. Text between is checked and passed over, except
    // what Texto took. Once Fin or Incierto, always the same.
    Paso Siguiente();
    // After Abre: the element's name.
    std::string_view Nombre() const { return pila_.empty() ? std::string_view() : pila_.back(); }
    // Right after Abre only: appends in UTF-8 the text the element starts with, up to its
    // first child or its end (what TextoNodo gives for it). False when the reader cannot
    // vouch for it (the next step is then Incierto).
    bool Texto(std::string& destino);
    // Passes over the rest of the element just opened, up to and with its end. False when
    // the reading ended otherwise.
    bool Saltar();

private:
    Paso Incierto();
    bool PasarTexto(std::string* destino);
    bool LeerReferencia(std::string* destino);
    std::string_view texto_;
    std::size_t pos_ = 0;
    std::vector<std::string_view> pila_;
    bool vacio_ = false;      // the element just opened was written <name/>
    bool textoLibre_ = false; // Texto may still be asked (right after Abre)
    bool raiz_ = false;       // the document element was opened
    bool incierto_ = false, fin_ = false;
};

} // namespace vintara
