#pragma once
// The configuration check request check.xml (root CheckConfig): written by the
// configuration panel from the settings, read by vintara-checkconfig.
#include <string>
#include <vector>

namespace vintara {

class TConfiguracion;

struct TUrlComprobacion {
    std::string servidor, port, ruta, metodo, descripcion;
    bool ssl = false;
    std::vector<std::pair<std::string, std::string>> parametros; // nombre, valor
};

struct TProgramaComprobacion {
    bool comprobar = false;
    std::string version; // minimum
    std::string ruta;    // empty: found by detection
};

struct TPeticionComprobacion {
    std::string idioma = "cat";
    bool proxy = false;
    std::string proxyServidor, proxyPuerto, proxyUsuario;
    std::string proxyClave; // never shown
    std::vector<TUrlComprobacion> urls;
    TProgramaComprobacion acrobat, java;
    struct Certificado {
        std::string nombre, huella, nserie;
    };
    std::vector<Certificado> certificados;
};

// The request of the "Comprovar configuració" button, as its file's bytes (UTF-8 with its
// declaration): language "cat", the proxy of the settings when activo is "si", the obtain-
// code and send-data addresses (HTTPS only when modo is exactly "False"), the PDF viewer
// from version 5.0 and Java from 1.4.
std::string PeticionComprobacion(const TConfiguracion& conf);

// Throws ErrorVintara when the bytes are not a CheckConfig document.
TPeticionComprobacion LeerPeticionComprobacion(const std::string& xml);

} // namespace vintara
