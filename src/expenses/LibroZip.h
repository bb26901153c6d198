#pragma once
// The members of a zip container held in memory (XLSX and ODS are zip files), read through
// the system's minizip with a bound on every inflated member, since the sizes a zip header
// declares can lie. minizip is loaded the first time a workbook is opened.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "storage/Utilidades/Errores.h"

namespace vintara {

class TLibroZip {
public:
    // Refused when the bytes are not a zip container.
    static Resultado<std::shared_ptr<TLibroZip>> Abrir(std::string_view bytes);
    ~TLibroZip();
    TLibroZip(const TLibroZip&) = delete;
    TLibroZip& operator=(const TLibroZip&) = delete;

    bool Contiene(const std::string& nombre);
    // The member's bytes; nothing when it is absent; refused when it is encrypted, damaged
    // or inflates beyond MaxBytesParteLibro.
    Resultado<std::optional<std::string>> Leer(const std::string& nombre);

    // The stream minizip reads from.
    struct Memoria {
        std::string_view datos;
        std::size_t pos = 0;
    };

private:
    TLibroZip() = default;
    Memoria memoria_;
    void* zip_ = nullptr;
};

} // namespace vintara
