#include "server/BibliotecaCurl.h"

#include <dlfcn.h>

#include <string>

namespace vintara {
namespace {

struct Carga {
    TBibliotecaCurl funciones{};
    bool cargada = false;
    std::string motivo;
};

template <typename F> bool Resolver(void* biblioteca, const char* nombre, F& destino) {
    destino = reinterpret_cast<F>(::dlsym(biblioteca, nombre));
    return destino != nullptr;
}

Carga Cargar() {
    Carga c;
    // The soname the program was built against: the same ABI the header describes.
    void* b = ::dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!b) {
        const char* e = ::dlerror();
        c.motivo = e ? e : "libcurl.so.4";
        return c;
    }
    auto& f = c.funciones;
    decltype(&curl_global_init) global_init = nullptr;
    const bool completa = Resolver(b, "curl_global_init", global_init) &&
                          Resolver(b, "curl_easy_init", f.easy_init) &&
                          Resolver(b, "curl_easy_cleanup", f.easy_cleanup) &&
                          Resolver(b, "curl_easy_setopt", f.easy_setopt) &&
                          Resolver(b, "curl_easy_getinfo", f.easy_getinfo) &&
                          Resolver(b, "curl_easy_strerror", f.easy_strerror) &&
                          Resolver(b, "curl_multi_init", f.multi_init) &&
                          Resolver(b, "curl_multi_cleanup", f.multi_cleanup) &&
                          Resolver(b, "curl_multi_add_handle", f.multi_add_handle) &&
                          Resolver(b, "curl_multi_remove_handle", f.multi_remove_handle) &&
                          Resolver(b, "curl_multi_perform", f.multi_perform) &&
                          Resolver(b, "curl_multi_poll", f.multi_poll) &&
                          Resolver(b, "curl_multi_wakeup", f.multi_wakeup) &&
                          Resolver(b, "curl_multi_info_read", f.multi_info_read) &&
                          Resolver(b, "curl_slist_append", f.slist_append) &&
                          Resolver(b, "curl_slist_free_all", f.slist_free_all);
    if (!completa) {
        c.motivo = "libcurl.so.4: massa antiga";
        return c;
    }
    if (global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        c.motivo = "libcurl.so.4: no s'ha pogut iniciar";
        return c;
    }
    // Stays loaded for the rest of the process: libcurl is not made to be unloaded.
    c.cargada = true;
    return c;
}

} // namespace

const TBibliotecaCurl* Curl(const char** motivo) {
    static const Carga carga = Cargar();
    if (motivo)
        *motivo = carga.motivo.c_str();
    return carga.cargada ? &carga.funciones : nullptr;
}

} // namespace vintara
