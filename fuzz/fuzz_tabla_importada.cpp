// Readers of imported files (CSV, XLSX, ODS): no input crashes them, and every table they
// give keeps the bounds, so no file can exhaust memory further down the import.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "expenses/LeerCsv.h"
#include "expenses/LeerHojaCalculo.h"
#include "storage/Utilidades/Codificacion.h"

namespace {

void Comprobar(const vintara::TTablaImportada& t, bool utf8) {
    if (t.filas.size() > vintara::MaxFilasImportadas || t.numeroFila.size() != t.filas.size())
        std::abort();
    for (const auto& f : t.filas) {
        if (f.size() > vintara::MaxColumnasImportadas)
            std::abort();
        for (const auto& c : f)
            if (c.size() > vintara::MaxBytesCeldaImportada || (utf8 && !vintara::EsUtf8Valido(c)))
                std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t largo) {
    if (largo == 0)
        return 0;
    // The first byte chooses the CSV options; the rest is the file.
    const std::uint8_t o = datos[0];
    const std::string_view bytes(reinterpret_cast<const char*>(datos + 1), largo - 1);
    vintara::TOpcionesCsv opciones;
    opciones.codificacion = static_cast<vintara::CodificacionCsv>(o % 3);
    constexpr char kDelimitadores[] = {0, ';', ',', '\t'};
    opciones.delimitador = kDelimitadores[(o / 3) % 4];
    if (const auto r = vintara::LeerCsv(bytes, opciones))
        Comprobar(r.valor().tabla, true);
    if (bytes.starts_with("PK")) {
        if (const auto hojas = vintara::HojasLibro(bytes); hojas && !hojas.valor().empty())
            if (const auto t = vintara::LeerHojaLibro(bytes, hojas.valor().back()))
                Comprobar(t.valor(), false);
        if (const auto t = vintara::LeerHojaLibro(bytes))
            Comprobar(t.valor(), false);
    }
    return 0;
}
