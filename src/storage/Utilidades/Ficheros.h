#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace vintara {

// True when the name matches a mask with "*" (any run) and "?" (one character);
// letters are compared without regard to ASCII case, as the original file system did.
bool CoincideMascara(std::string_view nombre, std::string_view mascara);
// Appends the full path of every regular file directly in the folder whose name matches the
// mask, sorted by name. Subfolders are not visited; a missing folder adds nothing.
void ListarFicheros(const std::filesystem::path& carpeta, std::string_view mascara,
                    std::vector<std::string>& lista);
// Keeps only the file name of each entry (the part after the last "/" or "\").
void QuitarRutas(std::vector<std::string>& lista);
// What identifies the version of a file on disk: a save (a rename over it) or any write
// changes it.
struct TSello {
    unsigned long long dispositivo = 0, inodo = 0;
    long long tamano = 0, segundos = 0, nanosegundos = 0;
    bool operator==(const TSello&) const = default;
};
// The stamp of the file now; nothing when it does not exist.
std::optional<TSello> SelloFichero(const std::filesystem::path& ruta);

// A regular file opened for reading piece by piece, for contents too big to hold twice.
// Opening refuses what LeerFichero refuses, with the same errors; a file that grows past
// the limit while being read is refused when it does.
class TLecturaFichero {
public:
    explicit TLecturaFichero(const std::filesystem::path& ruta, std::uintmax_t limite = UINTMAX_MAX,
                             std::string textoExcesivo = {}, TSello* sello = nullptr);
    ~TLecturaFichero();
    TLecturaFichero(const TLecturaFichero&) = delete;
    TLecturaFichero& operator=(const TLecturaFichero&) = delete;

    // Size when it was opened.
    std::uintmax_t Tamano() const { return tamano_; }
    // Fills up to n bytes (fewer only at the end); 0 at the end.
    std::size_t Leer(char* destino, std::size_t n);

private:
    [[noreturn]] void FallarLectura(int error) const; // errno; EISDIR for a folder

    std::filesystem::path ruta_;
    std::uintmax_t limite_;
    std::string textoExcesivo_;
    int fd_ = -1;
    std::uintmax_t tamano_ = 0, leidos_ = 0;
};

// Whole content of the file. Throws ErrorVintara("No es pot llegir el fitxer " + path + ": " +
// cause + ".") naming what stops it (missing, no permission, a folder).
std::string LeerFichero(const std::filesystem::path& ruta);
// The same, refusing before reading a file bigger than `limite` bytes
// (ErrorVintara(textoExcesivo)), and giving the stamp of the version read.
std::string LeerFichero(const std::filesystem::path& ruta, std::uintmax_t limite,
                        const std::string& textoExcesivo, TSello* sello = nullptr);
// Readable by its owner only: a regular file 0600, a folder 0700 (it may hold personal data,
// whatever mode it was created or found with). Anything else is left alone; never throws.
void HacerPrivado(const std::filesystem::path& ruta);
// Copies `de` into a new file `a` (owner-only, never over an existing file or through a
// link). On failure the system's own reason (ENOSPC on a full disk; the standard library's
// copy reports only an input/output error there) and no partial copy left behind.
std::error_code CopiarFicheroNuevo(const std::filesystem::path& de, const std::filesystem::path& a);
// Folder of the system's fonts, ending with "/".
std::string CarpetaFuentes();

} // namespace vintara
