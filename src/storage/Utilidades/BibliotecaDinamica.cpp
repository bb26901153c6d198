#include "storage/Utilidades/BibliotecaDinamica.h"

#include <dlfcn.h>

#include <cstdlib>
#include <string_view>
#include <vector>

namespace vintara {

Estado AbrirBiblioteca(const TBibliotecaSistema& b,
                       std::initializer_list<TSimboloBiblioteca> simbolos) {
    namespace tx = textos_biblioteca;
    if (BibliotecaSimuladaAusente(b))
        return Estado::Error(tx::Falta(b.soname, b.paquete));
    // Local: the library's names stay out of the way of other libraries loaded later.
    void* biblioteca = ::dlopen(b.soname, RTLD_NOW | RTLD_LOCAL);
    if (!biblioteca)
        return Estado::Error(tx::Falta(b.soname, b.paquete));
    std::vector<void*> direcciones;
    direcciones.reserve(simbolos.size());
    for (const TSimboloBiblioteca& s : simbolos) {
        void* d = ::dlsym(biblioteca, s.nombre);
        if (!d) { // an older version than the one built against; nothing of it was used
            ::dlclose(biblioteca);
            return Estado::Error(tx::MassaAntiga(b.soname, b.paquete, s.nombre));
        }
        direcciones.push_back(d);
    }
    std::size_t i = 0;
    for (const TSimboloBiblioteca& s : simbolos)
        s.fijar(s.destino, direcciones[i++]);
    // Never closed: what the library set up (threads, handlers, caches) may outlive the call.
    return {};
}

bool BibliotecaSimuladaAusente(const TBibliotecaSistema& b) {
    const char* v = std::getenv("VINTARA_BIBLIOTECA_AUSENTE");
    if (!v || !*v)
        return false;
    std::string_view resto = v;
    while (!resto.empty()) {
        const auto p = resto.find(':');
        if (resto.substr(0, p) == b.soname)
            return true;
        if (p == std::string_view::npos)
            break;
        resto.remove_prefix(p + 1);
    }
    return false;
}

} // namespace vintara
