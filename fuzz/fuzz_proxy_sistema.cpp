// The system's proxy settings as the desktop's tools and the environment give them: the
// input is split at NUL bytes into the answers, in the order asked, of gsettings,
// kreadconfig and the *_proxy variables (a missing piece: the tool or variable is absent).
// Whatever they say, a host and a port in range come out, or none.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "CarpetaFuzz.h"
#include "server/ProxySistema.h"

namespace {

class SistemaFuzz : public vintara::TSistema {
public:
    explicit SistemaFuzz(std::string_view texto) {
        std::size_t i = 0;
        while (i <= texto.size()) {
            const std::size_t fin = std::min(texto.find('\0', i), texto.size());
            piezas_.emplace_back(texto.substr(i, fin - i));
            i = fin + 1;
        }
    }
    std::optional<std::string> VariableEntorno(const std::string&) const override {
        return Siguiente();
    }
    std::optional<std::filesystem::path> BuscarPrograma(const std::string& n) const override {
        return std::filesystem::path("/usr/bin") / n;
    }
    std::vector<std::string> ListarSubcarpetas(const std::filesystem::path&) const override {
        return {};
    }
    bool ExisteFichero(const std::filesystem::path&) const override { return false; }
    std::optional<std::string> AplicacionPorDefecto(const std::string&) const override {
        return std::nullopt;
    }
    std::optional<std::string> EjecutarCapturando(const std::string&,
                                                  const std::vector<std::string>&) const override {
        return Siguiente();
    }
    std::optional<unsigned long long> MemoriaFisicaKB() const override { return std::nullopt; }

private:
    std::optional<std::string> Siguiente() const {
        if (siguiente_ >= piezas_.size())
            return std::nullopt;
        return piezas_[siguiente_++];
    }
    std::vector<std::string> piezas_;
    mutable std::size_t siguiente_ = 0;
};

void Comprobar(const vintara::ProxyHostPuerto& p) {
    if (p.puerto < 0 || p.puerto > 65535)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    const auto texto = vintara::fuzz::Texto(datos, largo);
    for (const char* esquema : {"http", "https"}) {
        const SistemaFuzz sistema(texto);
        Comprobar(vintara::ProxySistema(esquema, sistema));
        Comprobar(vintara::InterpretarListaProxy(texto, esquema));
    }
    return 0;
}
