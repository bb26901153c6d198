#pragma once
// The documents last opened, newest first, kept in a small text file of the workspace (one
// name a line) so that the "Fitxer" menu offers them again in the next session.
#include <filesystem>
#include <string>
#include <vector>

namespace vintara {

class TDocumentosRecientes {
public:
    static constexpr std::size_t kMaximo = 8;
    // A missing or unreadable file is an empty list.
    explicit TDocumentosRecientes(std::filesystem::path fichero);
    const std::vector<std::string>& Lista() const { return nombres_; }
    // Moves the name to the front and writes the file; a failure to write keeps the list.
    void Anadir(const std::string& nombre);

private:
    std::filesystem::path fichero_;
    std::vector<std::string> nombres_;
};

} // namespace vintara
