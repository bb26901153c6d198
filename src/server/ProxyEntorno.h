#pragma once
// The proxy libcurl takes from the environment for a request made without one of its own,
// found the way libcurl finds it, so that a failure reaching it can name it.
#include <string>
#include <string_view>

#include "storage/Utilidades/Sistema.h"

namespace vintara {

// True when the host is exempted by a no_proxy list: "*" alone exempts every host; a name
// entry (a leading "." ignored) matches the name and its subdomains, case-insensitively;
// an address entry matches the same address, or an IPv4 range written as "10.0.0.0/8".
bool HostExentoDeProxy(std::string_view host, std::string_view listaExentos);

// "host:port" of the proxy for a request to host by scheme ("http", "https"), or empty when
// none applies: no_proxy (else NO_PROXY) exempts the host; otherwise <esquema>_proxy (for
// "http" only the lower-case name, as libcurl ignores HTTP_PROXY), else its upper-case name,
// else all_proxy, else ALL_PROXY; an empty variable counts as unset. User and password in
// the variable are left out; a missing port is libcurl's default (443 for an "https://"
// proxy, 1080 otherwise).
std::string ProxyEntorno(std::string_view esquema, std::string_view host, const TSistema& sistema);

} // namespace vintara
