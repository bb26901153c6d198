#pragma once
// The files kept beside a document (journal, recovery copy) go where the document goes: after
// a move or copy the target's side file is exactly the source's, and a stale one left under
// the target's name by a document long gone does not stay behind.
#include <filesystem>

namespace vintara {

// Renames de over a, or removes a when there is no de. Throws ErrorVintara.
void MoverFicheroLateral(const std::filesystem::path& de, const std::filesystem::path& a);
// Copies de over a (atomically, private), or removes a when there is no de. Throws.
void CopiarFicheroLateral(const std::filesystem::path& de, const std::filesystem::path& a);
// Removes it; true when there is none left. Never throws.
bool BorrarFicheroLateral(const std::filesystem::path& f);

} // namespace vintara

namespace vintara {

// Renames de to a unless a exists (checked by the rename itself, so two renames to one name
// never overwrite each other). Throws ErrorVintara; false when a exists.
bool MoverSinReemplazar(const std::filesystem::path& de, const std::filesystem::path& a);

} // namespace vintara
