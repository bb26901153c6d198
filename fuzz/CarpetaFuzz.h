#pragma once
// A private scratch folder for the targets that read their input from a file, removed when
// the fuzzer ends (through exit()).
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

#include "storage/ClaveCifrado.h"
#include "storage/TCrypto.h"

namespace vintara::fuzz {

struct CarpetaFuzz {
    std::filesystem::path raiz;
    CarpetaFuzz()
        : raiz(std::filesystem::temp_directory_path() /
               ("vintara-fuzz-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(raiz);
    }
    ~CarpetaFuzz() {
        std::error_code ec;
        std::filesystem::remove_all(raiz, ec);
    }
    CarpetaFuzz(const CarpetaFuzz&) = delete;
    CarpetaFuzz& operator=(const CarpetaFuzz&) = delete;
};

inline std::string_view Texto(const std::uint8_t* datos, std::size_t largo) {
    return {reinterpret_cast<const char*>(datos), largo};
}

inline void Escribir(const std::filesystem::path& p, std::string_view bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A side file of the workspace from the input: the first byte chooses whether the rest goes
// through the container's cipher (what the program writes) or lies as it is (damage).
inline void EscribirCifradoOPlano(const std::filesystem::path& p, std::string_view entrada) {
    const std::string_view resto = entrada.substr(1);
    if (entrada[0] & 1)
        TCrypto(ClaveCifrado()).GuardarCifrado(p, resto);
    else
        Escribir(p, resto);
}

} // namespace vintara::fuzz
