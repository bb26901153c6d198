#pragma once
// The configuration part's contributions to the start-up: the Java check, the printing
// configuration dialog that lives for the whole run, and the main window's commands
// "Configuració", "Conf. Internet" and "Configurar Impressió".
namespace vintara {

class TArranque;
class TSistema;
class TFPrincipal;

void RegistrarConfiguracion(TArranque& arranque);

// The Java check of the start-up: a detected Java is stored through the printing
// configuration's accept step, unseen; without one the user is told how to install it.
void ComprobacionJavaInicio(TFPrincipal& principal, const TSistema& sistema);

} // namespace vintara
