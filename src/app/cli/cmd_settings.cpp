// settings: shows the connection settings (the proxy password masked) or changes them.
#include <ostream>

#include "app/cli/Comandos.h"
#include "server/TConfiguracion.h"
#include "storage/EspacioTrabajo.h"
#include "storage/IdentidadAplicacion.h"

namespace vintara::cli {
namespace {

// Splits at the first slash: "proxy/server" is looked up as "proxy" and "server", "a/b/c" as "a"
// and "b/c". A key with no slash is refused before the split, because npos + 1 would wrap round to
// 0.
bool ClaveValida(const std::string& clave) {
    const auto barra = clave.find('/');
    return barra != std::string::npos && ClaveConocida(std::string_view(clave).substr(0, barra),
                                                       std::string_view(clave).substr(barra + 1));
}

// There is no try here: whatever reading or writing the settings throws is reported by Ejecutar in
// main.cpp, which returns kFallo.
int Configuracion(Contexto& ctx) {
    const EspacioTrabajo espacio(PrepararEspacio(ctx));
    const auto conf = espacio.Fichero(IdentidadAplicacion::FicheroConfiguracion);
    if (ctx.args.empty()) {
        // The mask has a fixed width, so it doesn't show the password's length. An empty password
        // prints as empty, which lets the user tell unset from set.
        for (const auto& [clave, valor] : TConfiguracion::Leer(conf).Entradas())
            ctx.out << clave << "="
                    << (clave == "proxy/pwd" && !valor.empty() ? std::string("********") : valor)
                    << "\n";
        return kExito;
    }
    // Changes are collected first and written only after every argument has passed, so one bad
    // argument leaves the settings file as it was.
    std::vector<std::pair<std::string, std::string>> cambios;
    for (const auto& a : ctx.args) {
        // Only the first equals sign separates: "proxy/pwd=a=b" gives the value "a=b". Nothing
        // after the sign gives an empty value, which is accepted here.
        const auto igual = a.find('=');
        const std::string clave = a.substr(0, igual);
        if (igual == std::string::npos || !ClaveValida(clave))
            return ErrorUso(ctx, "«" + a +
                                     "» no és GRUP/ELEMENT=VALOR d'un valor de la "
                                     "configuració (els que mostra «vintara-cli settings»)");
        cambios.emplace_back(clave, a.substr(igual + 1));
    }
    // One call applies the whole list, in the order of the arguments.
    ModificarConfiguracion(conf, [&](TConfiguracion& c) {
        for (const auto& [clave, valor] : cambios) {
            // The slash needs no new check: ClaveValida accepted the key, and it splits at the
            // same place.
            const auto barra = clave.find('/');
            c.PonerValor(clave.substr(0, barra), clave.substr(barra + 1), valor);
        }
    });
    return kExito;
}

const UsoCli kUsoConfiguracion{
    .nombre = "settings",
    .sinopsis = {"settings [GRUP/ELEMENT=VALOR ...]"},
    .descripcion = "Mostra la configuració (la contrasenya del servidor intermediari, amagada) "
                   "o en canvia els valors indicats.\nGrups: proxy, servlet, acrobat, java, "
                   "recuperacio, idioma (idioma/valor=cat, es o auto: el de l'entorn).",
    .argumentos = {{"GRUP/ELEMENT=VALOR", "Valor que es desa; per exemple, proxy/server=10.0.0.1 o "
                                          "recuperacio/minuts=0."}},
    .minimo = 0,
    .maximo = kSinLimite,
};
const RegistroComando rConfiguracion(kUsoConfiguracion, Configuracion);

} // namespace
} // namespace vintara::cli
