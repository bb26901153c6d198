/*
 * Checks the text steps around a connection: cleaning the server, port and proxy settings, and
 * turning a status into a message. There are two separate message tables. MensajeVentanaConexion
 * takes the code as text and looks for fragments in it, while TextoEstadoHTTP takes a number; both
 * give an empty text for a code without a row.
 */
#include <gtest/gtest.h>

#include "server/MensajesConexion.h"
#include "server/tfConexion.h"

using namespace vintara;

TEST(NormalizarConexion, ServidorSinEsquemaEnCualquierCaja) {
    EXPECT_EQ(NormalizarServidor("HTTPS://agencia.cat"), "agencia.cat");
    EXPECT_EQ(NormalizarServidor("http://agencia.cat"), "agencia.cat");
    EXPECT_EQ(NormalizarServidor("HtTp://agencia.cat/"), "agencia.cat");
    EXPECT_EQ(NormalizarServidor(" agencia.cat "), "agencia.cat");
    EXPECT_EQ(NormalizarServidor("127.0.0.1"), "127.0.0.1");
    // Only a leading scheme is removed.
    EXPECT_EQ(NormalizarServidor("xhttp://a"), "xhttp://a");
}

// The port stays text from the settings to the record, so the default is the string "80" and not a
// number.
TEST(NormalizarConexion, PuertoVacioEs80) {
    EXPECT_EQ(NormalizarPuerto(""), "80");
    EXPECT_EQ(NormalizarPuerto("8766"), "8766");
}

TEST(NormalizarConexion, ProxyRecibeHttpSalvoQueYaLoLleve) {
    EXPECT_EQ(NormalizarProxy("10.0.0.1"), "http://10.0.0.1");
    EXPECT_EQ(NormalizarProxy("http://proxy"), "http://proxy");
    // The test is case-sensitive.
    EXPECT_EQ(NormalizarProxy("HTTP://proxy"), "http://HTTP://proxy");
}

// The "0" row has to match the whole code: "401" and "00" contain a "0" and still give an empty
// text. "504200" contains both "504" and "200" and gets the 504 text, so reordering the rows would
// change the result.
TEST(MensajesConexion, TablaDeLaVentanaPrimeraCoincidencia) {
    const std::string proxy = "No es pot accedir al servidor, comprove que el seu usuari i "
                              "contrasenya del Proxy son correctes.";
    const struct {
        const char* codigo;
        std::string mensaje;
    } casos[] = {
        {"0", "Error transferint dades amb el servidor. Comprovi que la seva connexió a internet "
              "està habilitada. "},
        {"403", proxy},
        {"407", proxy},
        {"504", "El servidor remot no pot ser trobat a causa de la configuració del Proxy."},
        {"200", "Correcte: HTTP 1.1 200 OK"},
        {"404", "No s'ha tobat la direcció indicada"},
        {"500", "Error intern al servidor"},
        {"502", "No s'ha trobat la direcció indicada (gateway o proxy)"},
        {"503", "Servici no disponible"},
        {"401", ""},
        {"", ""},
        {"00", ""},
        // A substring test: the first matching row wins.
        {"4030", proxy},
        {"504200", "El servidor remot no pot ser trobat a causa de la configuració del Proxy."},
    };
    for (const auto& c : casos)
        EXPECT_EQ(MensajeVentanaConexion(c.codigo), c.mensaje) << c.codigo;
}

TEST(MensajesConexion, TextosDelCliente) {
    EXPECT_EQ(TextoEstadoHTTP(400), "Petición erronea");
    EXPECT_EQ(TextoEstadoHTTP(401), "Es necesario autentificarse");
    EXPECT_EQ(TextoEstadoHTTP(407), "Es necesario autentificarse con el servidor proxy");
    EXPECT_EQ(TextoEstadoHTTP(503), "Servicio no disponible");
    EXPECT_EQ(TextoEstadoHTTP(418), "");
}
