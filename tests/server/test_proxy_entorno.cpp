#include <gtest/gtest.h>

#include <map>

#include "server/ProxyEntorno.h"
#include "storage/Utilidades/SistemaFalso.h"

using namespace vintara;

TEST(ProxyEntorno, VariableQueTriaLibcurl) {
    const struct {
        std::map<std::string, std::string> variables;
        const char* esquema;
        const char* host;
        const char* esperat;
    } casos[] = {
        {{}, "http", "agencia.cat", ""},
        {{{"http_proxy", "p1:3128"}}, "http", "agencia.cat", "p1:3128"},
        // libcurl ignores the upper-case name for plain HTTP, but not for HTTPS.
        {{{"HTTP_PROXY", "p1:3128"}}, "http", "agencia.cat", ""},
        {{{"HTTPS_PROXY", "p2:8443"}}, "https", "agencia.cat", "p2:8443"},
        {{{"https_proxy", "p1:1"}, {"HTTPS_PROXY", "p2:2"}}, "https", "agencia.cat", "p1:1"},
        {{{"http_proxy", "p1:1"}}, "https", "agencia.cat", ""},
        {{{"all_proxy", "tot:3128"}, {"ALL_PROXY", "TOT:1"}}, "https", "agencia.cat", "tot:3128"},
        {{{"ALL_PROXY", "tot:3128"}}, "http", "agencia.cat", "tot:3128"},
        {{{"http_proxy", ""}, {"all_proxy", "tot:3128"}}, "http", "agencia.cat", "tot:3128"},
        // Credentials are never shown; a missing port is libcurl's default.
        {{{"http_proxy", "http://anna:s3cret@p1:3128/"}}, "http", "agencia.cat", "p1:3128"},
        {{{"http_proxy", "p1"}}, "http", "agencia.cat", "p1:1080"},
        {{{"http_proxy", "p1:"}}, "http", "agencia.cat", "p1:1080"},
        {{{"https_proxy", "https://p1/"}}, "https", "agencia.cat", "p1:443"},
        {{{"all_proxy", "socks5://p1"}}, "http", "agencia.cat", "p1:1080"},
        {{{"http_proxy", "http://[::1]:3128"}}, "http", "agencia.cat", "[::1]:3128"},
        {{{"http_proxy", "[::1]"}}, "http", "agencia.cat", "[::1]:1080"},
        // no_proxy, else NO_PROXY, exempts the host.
        {{{"http_proxy", "p1:1"}, {"no_proxy", "agencia.cat"}}, "http", "agencia.cat", ""},
        {{{"http_proxy", "p1:1"}, {"NO_PROXY", ".cat"}}, "http", "www.agencia.cat", ""},
        {{{"http_proxy", "p1:1"}, {"no_proxy", "altra.cat"}, {"NO_PROXY", "agencia.cat"}},
         "http",
         "agencia.cat",
         "p1:1"},
        {{{"all_proxy", "p1:1"}, {"no_proxy", "*"}}, "https", "agencia.cat", ""},
    };
    for (const auto& c : casos) {
        TSistemaFalso s;
        for (const auto& [nom, valor] : c.variables)
            s.variables[nom] = valor;
        EXPECT_EQ(ProxyEntorno(c.esquema, c.host, s), c.esperat) << c.esquema << " " << c.host;
    }
}

TEST(ProxyEntorno, LlistaDExempts) {
    const struct {
        const char* host;
        const char* llista;
        bool exempt;
    } casos[] = {
        {"agencia.cat", "agencia.cat", true},
        {"AGENCIA.cat", "agencia.CAT", true},
        {"www.agencia.cat", "agencia.cat", true},
        {"www.agencia.cat", ".agencia.cat", true},
        {"agencia.cat.", "agencia.cat", true},
        {"malagencia.cat", "agencia.cat", false},
        {"agencia.cat", "www.agencia.cat", false},
        {"agencia.cat", "localhost, agencia.cat", true},
        {"agencia.cat", "localhost,\tagencia.cat,", true},
        {"agencia.cat", "", false},
        {"agencia.cat", "*.cat", false},
        {"agencia.cat", "*", true},
        {"10.1.2.3", "10.1.2.3", true},
        {"10.1.2.3", "10.0.0.0/8", true},
        {"11.1.2.3", "10.0.0.0/8", false},
        {"10.1.2.3", "10.1.2.3/32", true},
        {"10.1.2.4", "10.1.2.3/32", false},
        {"10.1.2.3", "0.0.0.0/0", true},
        {"10.1.2.3", "10.0.0.0/33", false},
        {"10.1.2.3", "2.3", false},
        {"[::1]", "::1", true},
        {"[::1]", "::2", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(HostExentoDeProxy(c.host, c.llista), c.exempt) << c.host << " / " << c.llista;
}
