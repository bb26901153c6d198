#include "model/TextoParticipante.h"

#include <algorithm>
#include <cstring>

#include "storage/Utilidades/Base64.h"
#include "storage/Utilidades/Codificacion.h"

namespace vintara {

std::string CodificarMarcadoParticipante(std::string_view marcadoUtf8) {
    std::string texto(DeclaracionLatin1);
    texto += marcadoUtf8;
    return CodificarBase64(Utf8ACp1252(texto));
}

std::string CodificarTextoParticipante(const TXml& xml) {
    return CodificarMarcadoParticipante(XmlNodo(xml.Raiz()));
}

std::string TextoPlanoParticipante(std::string_view base64) {
    return Cp1252AUtf8(DecodificarBase64(base64));
}

namespace {

// The kept text as UTF-8, a piece at a time: Base64 decoded and Windows-1252 converted into
// two small reused buffers, so a text of megabytes is never held decoded.
class TLecturaTexto {
public:
    explicit TLecturaTexto(std::string_view base64) : base64_(base64) {}

    // Fills the buffer with the next piece; false at the end.
    bool Rellenar() {
        char bytes[kTrozo];
        const std::size_t n = base64_.Leer(bytes, sizeof bytes);
        utf8_.clear();
        pos_ = 0;
        AnadirCp1252AUtf8(utf8_, {bytes, n});
        return n > 0;
    }
    std::string_view Pendiente() const { return std::string_view(utf8_).substr(pos_); }
    void Saltar(std::size_t n) { pos_ += n; }

    std::size_t Leer(char* destino, std::size_t n) {
        std::size_t dado = 0;
        while (dado < n) {
            if (pos_ == utf8_.size() && !Rellenar())
                break;
            const std::size_t c = std::min(n - dado, utf8_.size() - pos_);
            std::memcpy(destino + dado, utf8_.data() + pos_, c);
            pos_ += c;
            dado += c;
        }
        return dado;
    }

private:
    static constexpr std::size_t kTrozo = 48 << 10;
    TDecodificacionBase64 base64_;
    std::string utf8_;
    std::size_t pos_ = 0;
};

} // namespace

std::optional<std::string_view> SinDeclaracion(std::string_view texto) {
    if (texto.rfind("<?xml", 0) != 0)
        return texto;
    const auto fin = texto.find("?>");
    if (fin == std::string_view::npos)
        return std::nullopt;
    return texto.substr(fin + 2);
}

std::optional<TXml> DecodificarTextoParticipante(std::string_view base64) {
    TLecturaTexto lectura(base64);
    if (!lectura.Rellenar())
        return std::nullopt;
    // The text is UTF-8 now: its declaration (which names ISO-8859-1) must not be obeyed.
    const std::string_view inicio = lectura.Pendiente();
    const auto resto = SinDeclaracion(inicio);
    if (!resto) {
        // A declaration longer than a piece: looked for in the whole text.
        const std::string plano = TextoPlanoParticipante(base64);
        const auto marcado = SinDeclaracion(plano);
        if (!marcado)
            return std::nullopt;
        try {
            return TXml::Leer(*marcado);
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    lectura.Saltar(inicio.size() - resto->size());
    try {
        return TXml::Leer([&](char* destino, std::size_t n) { return lectura.Leer(destino, n); });
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace vintara
