// The configuration check names a failed connection as the application does.
#include <gtest/gtest.h>

#include <cstdlib>

#include "AgenciaPrueba.h"
#include "config/InformeComprobacion.h"
#include "storage/Utilidades/SistemaFalso.h"

using namespace vintara;

namespace {

// Tests the report of the configuration check: the words for a failed connection and the colours
// of the page. Each table row becomes a request with a single address, which ComprobarPeticion
// tries against local ports, either directly, through a proxy in the request or through one in the
// environment. The page test needs no network, because it passes finished lines to InformeHtml.
TUrlComprobacion Url(int puerto) {
    TUrlComprobacion u;
    u.servidor = "127.0.0.1";
    u.port = std::to_string(puerto);
    u.ruta = "/vintara/obtener";
    u.metodo = "GET";
    u.descripcion = "Obtenir codi TOLVI";
    return u;
}

} // namespace

TEST(InformeComprobacion, FallosDeConexionConLasPalabrasDeLaAplicacion) {
    // Proxy variables inherited from the machine would send the requests elsewhere and change the
    // messages.
    for (const char* v : {"http_proxy", "https_proxy", "all_proxy", "no_proxy"})
        ::unsetenv(v);
    // Accepts the connection but sends no answer, so a direct request can only end when the
    // waiting time runs out.
    test::ServidorCrudo mudo([](const std::string&, int) { return test::AccionCruda{"", true}; });
    const std::string cerrado = std::to_string(test::PuertoCerrado());
    const std::string conf = " Comproveu la configuració d'internet del formulari "
                             "(\"Conf.internet\").";
    const struct {
        int puerto;
        const char* proxy;   // configured proxy host, or nullptr
        const char* entorno; // all_proxy, or nullptr
        std::string detalle;
    } casos[] = {
        {mudo.Puerto(), nullptr, nullptr,
         "El servidor no ha respost a temps (temps d'espera esgotat): s'ha esperat 1 segon "
         "sense rebre'n resposta."},
        {mudo.Puerto(), "127.0.0.1", nullptr,
         "No s'ha pogut connectar amb el servidor intermediari (proxy) 127.0.0.1:" + cerrado +
             ": la connexió ha estat refusada." + conf},
        {mudo.Puerto(), nullptr, "127.0.0.1",
         "No s'ha pogut connectar amb el servidor intermediari (proxy) 127.0.0.1:" + cerrado +
             ": la connexió ha estat refusada." + conf},
        {std::stoi(cerrado), nullptr, nullptr, "No s'ha pogut connectar amb el servidor"},
    };
    TSistemaFalso sistema;
    TEntornoComprobacion e;
    e.sistema = &sistema;
    // Keeps the silent server's row short, and the expected text quotes this same number.
    e.segundosEspera = 1;
    for (const auto& c : casos) {
        TPeticionComprobacion p;
        p.urls = {Url(c.puerto)};
        if (c.proxy) {
            p.proxy = true;
            // The proxy's port is the closed one while the server's port is open, so the message
            // must blame the proxy and name its address.
            p.proxyServidor = c.proxy;
            p.proxyPuerto = cerrado;
        }
        // Set for this row alone and removed right after the call; otherwise the last row would
        // also go through the proxy.
        if (c.entorno)
            ::setenv("all_proxy", (std::string(c.entorno) + ":" + cerrado).c_str(), 1);
        const auto lineas = ComprobarPeticion(p, e);
        ::unsetenv("all_proxy");
        ASSERT_EQ(lineas.size(), 1u);
        EXPECT_FALSE(lineas[0].ok);
        EXPECT_EQ(lineas[0].detalle, c.detalle) << c.puerto;
    }
}

// The page is drawn in the colours it is given, so a dark window's report stays readable.
TEST(InformeComprobacion, HtmlEnLosColoresDados) {
    TPeticionComprobacion p;
    const std::vector<TLineaInforme> lineas = {{"A", true, "OK"}, {"B", false, "No"}};
    const std::string clar = InformeHtml(p, lineas);
    EXPECT_NE(clar.find("<body style=\"background:#ffffff;color:#000000\">"), std::string::npos);
    EXPECT_NE(clar.find("<td style=\"color:#006400\">OK</td>"), std::string::npos);
    EXPECT_NE(clar.find("<td style=\"color:#b00000\">No</td>"), std::string::npos);

    // The colours go in as background, text, good line and failed line. The default green must
    // then be gone from the whole page.
    const std::string fosc = InformeHtml(p, lineas, {"#202020", "#eeeeee", "#7fd07f", "#ff8080"});
    EXPECT_NE(fosc.find("<body style=\"background:#202020;color:#eeeeee\">"), std::string::npos);
    EXPECT_NE(fosc.find("<td style=\"color:#7fd07f\">OK</td>"), std::string::npos);
    EXPECT_NE(fosc.find("<td style=\"color:#ff8080\">No</td>"), std::string::npos);
    EXPECT_EQ(fosc.find("#006400"), std::string::npos);
}
