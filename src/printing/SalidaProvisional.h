#pragma once
// A PDF is made under a temporary name beside its target and put in place only when whole:
// a converter that fails, dies or finds the disk full leaves an earlier PDF of that name as
// it was, and a reader of the folder never sees half a file.
#include <filesystem>
#include <string_view>

namespace vintara {

class TSalidaProvisional {
public:
    // Creates the temporary file (0600) in destino's folder. Throws ErrorVintara when it
    // cannot be made (the folder is missing, read-only or full).
    explicit TSalidaProvisional(const std::filesystem::path& destino);
    ~TSalidaProvisional(); // removes the temporary file unless it was put in place
    TSalidaProvisional(const TSalidaProvisional&) = delete;
    TSalidaProvisional& operator=(const TSalidaProvisional&) = delete;

    const std::filesystem::path& ruta() const { return ruta_; }

    // True when the temporary file holds a whole PDF (its header and its end marker).
    bool Completa() const;
    // Flushes the file to the disk and renames it over the target. Throws ErrorVintara.
    void Confirmar();

private:
    std::filesystem::path destino_;
    std::filesystem::path ruta_;
    bool confirmada_ = false;
};

// Whether a job that failed with error ran out of disk where destino is made: the error says
// so, or less than a megabyte is left there once the job's files are gone.
bool DiscoLleno(const std::filesystem::path& destino, std::string_view error);

} // namespace vintara
