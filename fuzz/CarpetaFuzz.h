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

} // namespace vintara::fuzz
