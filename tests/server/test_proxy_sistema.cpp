#include <gtest/gtest.h>

#include "server/ProxySistema.h"
#include "storage/Utilidades/SistemaFalso.h"

using namespace vintara;

TEST(ProxySistema, ListaDeProxies) {
    const struct {
        const char* lista;
        const char* host;
        int puerto;
    } casos[] = {
        {"proxy.local:8080", "proxy.local", 8080},
        {"http=p1:3128;https=p2:443", "p1", 3128},
        {"https=p2:443;http=p1:3128", "p1", 3128},
        {"p1", "", 0},
        {"", "", 0},
        {"p1:abc", "p1", 0},
        {"p1:99999", "p1", 0},
        {"p1:", "p1", 0},
        // The scheme's entry is looked for case-sensitively; without it the whole text is used.
        {"HTTP=p1:3128", "HTTP=p1", 3128},
    };
    for (const auto& c : casos) {
        const auto r = InterpretarListaProxy(c.lista, "http");
        EXPECT_EQ(r.host, c.host) << c.lista;
        EXPECT_EQ(r.puerto, c.puerto) << c.lista;
    }
}

TEST(ProxySistema, VariablesDeEntornoSinCredenciales) {
    TSistemaFalso s;
    EXPECT_EQ(ProxySistema("http", s).host, "");

    s.variables["HTTP_PROXY"] = "http://gran:3129";
    EXPECT_EQ(ProxySistema("http", s).host, "gran");
    EXPECT_EQ(ProxySistema("http", s).puerto, 3129);

    // The lower-case variable wins; user and password in it are never taken.
    s.variables["http_proxy"] = "http://usuari:secret@proxy.local:8080/";
    const auto r = ProxySistema("http", s);
    EXPECT_EQ(r.host, "proxy.local");
    EXPECT_EQ(r.puerto, 8080);

    s.variables["http_proxy"] = "proxy2:3128";
    EXPECT_EQ(ProxySistema("http", s).host, "proxy2");
    s.variables["http_proxy"] = "proxy3";
    EXPECT_EQ(ProxySistema("http", s).host, "");
}
