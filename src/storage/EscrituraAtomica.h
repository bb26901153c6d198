#pragma once
#include <filesystem>
#include <functional>
#include <string_view>

namespace vintara {

// Writes the bytes to a temporary file in the destination's folder, flushes it to disk and
// renames it over the destination, so a crash or a full disk leaves the previous file intact.
// A symbolic link keeps pointing where it did: the file it leads to is the one replaced. A
// destination that is not a regular file (a device, a pipe, /dev/stdout) is written into,
// since replacing it would destroy it. A new file is created readable by its owner only
// (it may hold personal data); an existing one keeps its permissions.
// Throws ErrorVintara (and removes the temporary file) on failure.
void EscribirFicheroAtomico(const std::filesystem::path& destino, std::string_view bytes);

// Where a content too big to hold twice is written piece by piece.
class SalidaFichero {
public:
    SalidaFichero(int fd, const std::filesystem::path& destino) : fd_(fd), destino_(destino) {}
    // Throws ErrorVintara on failure.
    void Escribir(std::string_view bytes);

private:
    int fd_;
    const std::filesystem::path& destino_;
};

// The same writer, the content produced piece by piece by `escribir`. When it throws, the
// temporary file goes and the previous file stays as it was.
void EscribirFicheroAtomico(const std::filesystem::path& destino,
                            const std::function<void(SalidaFichero&)>& escribir);

// Name part that marks the temporaries of the writer: ".NAME.tmp<pid>-<n>" (older versions
// wrote ".NAME.tmp<n>"). Start-up clean-up finds those of writers that died with it.
inline constexpr std::string_view MarcaTemporalEscritura = ".tmp";

} // namespace vintara
