#pragma once
#include <filesystem>
#include <string_view>

namespace vintara {

// Writes the bytes to a temporary file in the destination's folder, flushes it to disk and
// renames it over the destination, so a crash or a full disk leaves the previous file intact.
// Throws ErrorVintara (and removes the temporary file) on failure.
void EscribirFicheroAtomico(const std::filesystem::path& destino, std::string_view bytes);

} // namespace vintara
