#pragma once
// The system's proxy for a scheme, proposed by the internet settings dialog: the desktop's
// own setting first, else the environment.
#include <string>
#include <string_view>

#include "storage/Utilidades/Sistema.h"

namespace vintara {

struct ProxyHostPuerto {
    std::string host; // empty: no proxy
    int puerto = 0;   // 0: none
};

// Proxy list text -> host and port for the scheme: "esquema=" selects its entry (up to the
// next ";"), else the whole text is the entry; the entry's first ":" splits host and port.
// "proxy.local:8080" -> proxy.local, 8080; "http=p1:3128;https=p2:443" -> p1, 3128;
// "p1" -> empty host.
ProxyHostPuerto InterpretarListaProxy(std::string_view lista, std::string_view esquema);

// The desktop's manual proxy (ProxyEscritorio), else <esquema>_proxy, else its upper-case
// name. The URL form of those variables
// ("http://user:secret@host:3128/") is reduced to host:port first, so credentials are never
// taken over.
ProxyHostPuerto ProxySistema(std::string_view esquema, const TSistema& sistema);

} // namespace vintara
