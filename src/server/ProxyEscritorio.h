#pragma once
// The proxy the desktop's own settings name for a scheme: GNOME (gsettings, manual mode) or
// KDE (kioslaverc through kreadconfig, manual type). Nothing when the desktop sets none or
// its tools are absent.
#include <string_view>

#include "server/ProxySistema.h"

namespace vintara {

ProxyHostPuerto ProxyEscritorio(std::string_view esquema, const TSistema& sistema);

} // namespace vintara
