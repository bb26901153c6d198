/*
 * Loads the recent names once at construction, dropping blanks and repeats, and rewrites the whole
 * file each time a name is added.
 */
#include "shell/DocumentosRecientes.h"

#include <algorithm>
#include <fstream>

#include "storage/EscrituraAtomica.h"

namespace vintara {

TDocumentosRecientes::TDocumentosRecientes(std::filesystem::path fichero)
    : fichero_(std::move(fichero)) {
    std::ifstream in(fichero_);
    for (std::string l; std::getline(in, l) && nombres_.size() < kMaximo;)
        if (!l.empty() && std::find(nombres_.begin(), nombres_.end(), l) == nombres_.end())
            nombres_.push_back(l);
}

void TDocumentosRecientes::Anadir(const std::string& nombre) {
    // A line break inside a name would be read back as two entries.
    if (nombre.empty() || nombre.find('\n') != std::string::npos)
        return;
    // Erasing first avoids a repeat: adding C to A, B, C gives C, A, B.
    std::erase(nombres_, nombre);
    nombres_.insert(nombres_.begin(), nombre);
    if (nombres_.size() > kMaximo)
        nombres_.resize(kMaximo);
    std::string texto;
    for (const auto& n : nombres_)
        texto += n + '\n';
    try {
        EscribirFicheroAtomico(fichero_, texto);
    } catch (const std::exception&) {
        // Only a convenience: the menu still has the names for this session.
    }
}

} // namespace vintara
