#pragma once
// "Documents recents" in the "Fitxer" menu: the documents last opened that still exist,
// each opened as from the command line.
#include <string>

class QMenu;

namespace vintara {

class TFPrincipal;

void CompletarMenuRecientes(TFPrincipal& principal, QMenu* fitxer);
// Called whenever a document window shows.
void AnotarReciente(TFPrincipal& principal, const std::string& nombre);

} // namespace vintara
