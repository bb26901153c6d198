#pragma once
// The document named on the command line (a double click in the file manager opens it so):
// one in the documents folder opens by its name; one from elsewhere is first imported into
// the folder with the panel's questions, so the folder stays the only place documents live.
#include <filesystem>

namespace vintara {

class TFPrincipal;

// Answers whether a document window is showing it. Every failure is shown as a message.
bool AbrirDocumentoArgumento(TFPrincipal& principal, const std::filesystem::path& fichero);

} // namespace vintara
