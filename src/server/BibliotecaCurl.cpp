#include "server/BibliotecaCurl.h"

#include <string>
#include <string_view>

#include "storage/Utilidades/BibliotecaDinamica.h"

namespace vintara {
namespace {

// The soname of the library the headers came with (read from it by the build): the ABI they
// describe. The package that installs it follows the soname.
static_assert(std::string_view(VINTARA_SONAME_CURL) == "libcurl.so.4",
              "the headers belong to another libcurl ABI: name its package here");
constexpr TBibliotecaSistema kLibcurl{VINTARA_SONAME_CURL, "libcurl4"};

Estado Cargar(TBibliotecaCurl& f) {
    decltype(&curl_global_init) global_init = nullptr;
    if (Estado e = AbrirBiblioteca(
            kLibcurl,
            {Simbolo("curl_global_init", global_init), Simbolo("curl_easy_init", f.easy_init),
             Simbolo("curl_easy_cleanup", f.easy_cleanup),
             Simbolo("curl_easy_setopt", f.easy_setopt),
             Simbolo("curl_easy_getinfo", f.easy_getinfo),
             Simbolo("curl_easy_strerror", f.easy_strerror),
             Simbolo("curl_multi_init", f.multi_init),
             Simbolo("curl_multi_cleanup", f.multi_cleanup),
             Simbolo("curl_multi_add_handle", f.multi_add_handle),
             Simbolo("curl_multi_remove_handle", f.multi_remove_handle),
             Simbolo("curl_multi_perform", f.multi_perform),
             Simbolo("curl_multi_poll", f.multi_poll), Simbolo("curl_multi_wakeup", f.multi_wakeup),
             Simbolo("curl_multi_info_read", f.multi_info_read),
             Simbolo("curl_slist_append", f.slist_append),
             Simbolo("curl_slist_free_all", f.slist_free_all)});
        !e)
        return e;
    // Once per process, before any handle: libcurl's global set-up is not made to be repeated.
    if (global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        return Estado::Error(textos_biblioteca::NoIniciada(kLibcurl.soname, kLibcurl.paquete));
    return {};
}

} // namespace

const TBibliotecaCurl* Curl(const char** motivo) {
    auto r = BibliotecaCargada<TBibliotecaCurl, kLibcurl, Cargar>();
    if (r)
        return r.valor();
    if (motivo) {
        thread_local std::string texto; // copied by the caller before its next request
        texto = r.error();
        *motivo = texto.c_str();
    }
    return nullptr;
}

} // namespace vintara
