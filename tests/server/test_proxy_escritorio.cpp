// The proxy of the desktop's own settings, before the environment's.
#include <gtest/gtest.h>

#include "server/ProxyEscritorio.h"
#include "storage/Utilidades/SistemaFalso.h"

using namespace vintara;

namespace {

const std::string kGnome = "gsettings get org.gnome.system.proxy";
const std::string kKde = "kreadconfig5 --file kioslaverc --group Proxy Settings --key ";

} // namespace

TEST(ProxyEscritorio, GnomeKdeYEntorno) {
    const struct {
        const char* caso;
        std::map<std::string, std::string> salidas;
        const char* entorno; // http_proxy
        const char* host;
        int puerto;
    } casos[] = {
        {"gnome manual",
         {{kGnome + " mode", "'manual'\n"},
          {kGnome + ".http host", "'proxy.gnome'\n"},
          {kGnome + ".http port", "3128\n"}},
         "env:1",
         "proxy.gnome",
         3128},
        {"gnome sense proxy: l'entorn",
         {{kGnome + " mode", "'none'\n"}, {kGnome + ".http host", "'x'\n"}},
         "env:1",
         "env",
         1},
        {"gnome manual sense host",
         {{kGnome + " mode", "'manual'\n"}, {kGnome + ".http host", "''\n"}},
         "",
         "",
         0},
        {"kde amb espai",
         {{kKde + "ProxyType", "1\n"}, {kKde + "httpProxy", "http://proxy.kde 8080\n"}},
         "",
         "proxy.kde",
         8080},
        {"kde amb dos punts",
         {{kKde + "ProxyType", "1\n"}, {kKde + "httpProxy", "http://proxy.kde:3129/\n"}},
         "",
         "proxy.kde",
         3129},
        {"kde sense proxy",
         {{kKde + "ProxyType", "0\n"}, {kKde + "httpProxy", "http://x 1\n"}},
         "",
         "",
         0},
        {"res", {}, "", "", 0},
    };
    for (const auto& c : casos) {
        TSistemaFalso s;
        s.salidas = c.salidas;
        if (*c.entorno)
            s.variables["http_proxy"] = c.entorno;
        const auto r = ProxySistema("http", s);
        EXPECT_EQ(r.host, c.host) << c.caso;
        EXPECT_EQ(r.puerto, c.puerto) << c.caso;
    }
}
