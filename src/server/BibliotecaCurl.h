#pragma once
// libcurl, loaded when the first request is made rather than when the program starts: with
// what it pulls in (TLS, LDAP, SSH, Kerberos...) it weighs more than the rest of the
// program's libraries put together, and most sessions never talk to the server.
#include <curl/curl.h>

namespace vintara {

struct TBibliotecaCurl {
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_getinfo) easy_getinfo;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_multi_init) multi_init;
    decltype(&curl_multi_cleanup) multi_cleanup;
    decltype(&curl_multi_add_handle) multi_add_handle;
    decltype(&curl_multi_remove_handle) multi_remove_handle;
    decltype(&curl_multi_perform) multi_perform;
    decltype(&curl_multi_poll) multi_poll;
    decltype(&curl_multi_wakeup) multi_wakeup;
    decltype(&curl_multi_info_read) multi_info_read;
    decltype(&curl_slist_append) slist_append;
    decltype(&curl_slist_free_all) slist_free_all;
};

// Loaded and initialised once, from any thread; nullptr when libcurl cannot be used, with the
// reason in `motivo` (valid until this thread's next call).
const TBibliotecaCurl* Curl(const char** motivo = nullptr);

} // namespace vintara
