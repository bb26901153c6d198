/*
 * Turns an exception into the text of an error box, falling back on a fixed sentence when there is
 * nothing readable to show.
 */
#include "form/gui/ComandoSeguro.h"

#include "model/IdiomaMensajes.h"
#include "model/Mensajes.h"

namespace vintara {

std::string TextoDeFallo(const std::exception& e, const std::filesystem::path& raiz) {
    const std::string texto = e.what();
    // Up to six digits make a code: "1001" is looked up, "1234567" is shown as it is.
    const bool codigo = !texto.empty() && texto.size() <= 6 &&
                        texto.find_first_not_of("0123456789") == std::string::npos;
    if (!codigo)
        return texto.empty() ? std::string(TextoFalloInesperado) : texto;
    // ComandoSeguro calls this from its catch handler, where a failure of the lookup would escape.
    try {
        return ObtenerMensaje(texto, IdiomaMensajes(), raiz);
    } catch (const std::exception&) {
        return std::string(TextoFalloInesperado);
    }
}

} // namespace vintara
