#include "shell/IdiomaEspacio.h"

#include <string>

#include "model/IdiomaMensajes.h"
#include "server/TConfiguracion.h"
#include "storage/IdentidadAplicacion.h"

namespace vintara {

void FijarIdiomaMensajes(const std::filesystem::path& raizEspacio) {
    std::string ajuste;
    try {
        ajuste = TConfiguracion::Leer(raizEspacio / IdentidadAplicacion::FicheroConfiguracion)
                     .Valor("idioma", "valor");
    } catch (...) {
        // An unreadable settings file is reported where it is used; here it means "auto".
    }
    EstablecerIdiomaMensajes(ElegirIdiomaMensajes(ajuste, LocaleSistema(), raizEspacio));
}

} // namespace vintara
