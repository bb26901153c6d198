#pragma once
// The cross-reference table: entries in the order they were added and a map by key. An
// entry's key is object number x 100000 + generation (kept as the number, not its text).
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "printing/pdf/TObjetoPDF.h"

namespace vintara {

// One cross-reference entry; owns the object once it is loaded.
struct TReferencia {
    std::int64_t desplazamiento = 0;
    std::int64_t numero = 0;
    std::int64_t generacion = 0;
    std::string tipo; // "n" or "f"
    std::unique_ptr<TObjetoPDF> objeto;

    // "n g obj" + the object + "endobj", LF line ends.
    void Escribir(std::string& salida) const;
};

class TTablaRefCru {
public:
    // Every table starts with entry 0: offset 0, number 0, generation 65535, type "f".
    TTablaRefCru();
    TTablaRefCru(const TTablaRefCru&) = delete;
    TTablaRefCru& operator=(const TTablaRefCru&) = delete;

    static std::int64_t Clave(std::int64_t numero, std::int64_t generacion);

    std::size_t Cantidad() const { return entradas_.size(); }
    TReferencia& Entrada(std::size_t i) const { return *entradas_[i]; }
    void Reservar(std::size_t cantidad);
    // Appends the entry unless its type is "f" or its key is already present (so the first
    // section read, the newest, wins). True when it was added.
    bool Agregar(std::int64_t desplazamiento, std::int64_t numero, std::int64_t generacion,
                 const std::string& tipo);
    // The entry with that key, else the one under (0, 65535); nullptr when neither is mapped.
    TReferencia* Buscar(std::int64_t numero, std::int64_t generacion) const;
    // Entries after entry 0 become 1, 2, 3... with generation 0, and the map is rebuilt for
    // them only. References point at entries, so they follow.
    void Renumerar();

private:
    std::vector<std::unique_ptr<TReferencia>> entradas_;
    std::unordered_map<std::int64_t, TReferencia*> mapa_;
};

} // namespace vintara
