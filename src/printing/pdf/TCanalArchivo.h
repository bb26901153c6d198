#pragma once
#include <cstdio>
#include <filesystem>
#include <vector>

#include "printing/pdf/TCanal.h"

namespace vintara {

// A channel over a regular file opened for reading, read in aligned blocks. The file stays
// open as long as the channel lives.
class TCanalArchivo : public TCanal {
public:
    // Throws ErrorVintara when the path is not a regular file that can be read.
    explicit TCanalArchivo(const std::filesystem::path& ruta);
    ~TCanalArchivo() override;

protected:
    std::int64_t Ventana(std::int64_t posicion, const unsigned char*& inicio,
                         const unsigned char*& fin) override;

private:
    std::FILE* fichero_ = nullptr;
    std::vector<unsigned char> bloque_;
};

} // namespace vintara
