/*
 * Converts between the settings, the CheckConfig XML document and the request structure.
 * PeticionComprobacion writes the document from the settings and LeerPeticionComprobacion rebuilds
 * a request from it, so an element name or an "S"/"N" mark changed on one side must change on the
 * other. The reader also accepts elements the writer does not produce: program paths, address
 * parameters and certificates.
 */
#include "config/PeticionComprobacion.h"

#include "server/TConfiguracion.h"
#include "storage/Utilidades/Errores.h"
#include "storage/Xml.h"

namespace vintara {

std::string PeticionComprobacion(const TConfiguracion& conf) {
    TXml doc = TXml::Nuevo("CheckConfig");
    NodoXml raiz = doc.Raiz();
    // Elements in the order the request is built: language and programs, then the
    // connection, then the addresses.
    AnadirHijo(raiz, "idioma", "cat");
    NodoXml acrobat = AnadirHijo(raiz, "Acrobat");
    AnadirHijo(acrobat, "check", "S");
    AnadirHijo(acrobat, "version", "5.0");
    NodoXml java = AnadirHijo(raiz, "Java");
    AnadirHijo(java, "check", "S");
    AnadirHijo(java, "version", "1.4");

    NodoXml internet = AnadirHijo(raiz, "conf_internet");
    // Only the exact value "si" turns the proxy on. Otherwise just the "N" mark is written, with
    // no server or credentials.
    if (conf.Valor("proxy", "activo") != "si") {
        AnadirHijo(internet, "proxy", "N");
    } else {
        AnadirHijo(internet, "proxy", "S");
        AnadirHijo(internet, "servidor", conf.Valor("proxy", "server"));
        AnadirHijo(internet, "port", conf.Valor("proxy", "pport"));
        AnadirHijo(internet, "usuario", conf.Valor("proxy", "user"));
        AnadirHijo(internet, "password", conf.Valor("proxy", "pwd"));
    }

    NodoXml urls = AnadirHijo(raiz, "urls");
    const std::string ssl = conf.Valor("servlet", "modo") == "False" ? "S" : "N";
    // Each pair holds the description shown in the report and the servlet setting that contains
    // the path. Both addresses share server, port and ssl, so another servlet on the same server
    // needs only one more pair.
    const std::pair<const char*, const char*> peticiones[] = {
        {"Obtenir codi TOLVI", "obtener"}, {"Presentar Sol·licitud", "procesar"}};
    for (const auto& [descripcion, elemento] : peticiones) {
        NodoXml url = AnadirHijo(urls, "url");
        AnadirHijo(url, "servidor", conf.Valor("servlet", "servidor"));
        AnadirHijo(url, "port", conf.Valor("servlet", "puerto"));
        AnadirHijo(url, "ssl", ssl);
        AnadirHijo(url, "metodo", "GET");
        AnadirHijo(url, "descripcion", descripcion);
        AnadirHijo(url, "ruta", conf.Valor("servlet", elemento));
    }

    return doc.Serializar("UTF-8");
}

namespace {

// A null parent gives an empty text, so the fields of an absent section can be read without
// checking first that it exists.
std::string Texto(NodoXml padre, std::string_view nombre) {
    return padre ? TextoNodo(BuscarHijo(padre, nombre)) : std::string();
}

// If the section is absent, comprobar is false and the program is not tested. Any mark other than
// "S" has the same effect.
TProgramaComprobacion Programa(NodoXml nodo) {
    TProgramaComprobacion p;
    p.comprobar = Texto(nodo, "check") == "S";
    p.version = Texto(nodo, "version");
    p.ruta = Texto(nodo, "ruta");
    return p;
}

} // namespace

// Elements are found by name, so their order within a parent does not matter, except that repeated
// addresses, parameters and certificates keep the order of the document.
TPeticionComprobacion LeerPeticionComprobacion(const std::string& xml) {
    const TXml doc = TXml::Leer(xml);
    NodoXml raiz = doc.Raiz();
    // Checked before anything else is read: since absent elements give empty texts, another kind
    // of document would otherwise pass as a request with nothing to test.
    if (NombreNodo(raiz) != "CheckConfig")
        throw ErrorVintara("El fitxer de comprovació no té l'element CheckConfig.");
    TPeticionComprobacion p;
    // An absent or empty language keeps the structure's default, "cat".
    if (const std::string idioma = Texto(raiz, "idioma"); !idioma.empty())
        p.idioma = idioma;
    NodoXml internet = BuscarHijo(raiz, "conf_internet");
    p.proxy = Texto(internet, "proxy") == "S";
    // With the proxy off its data stays empty, even if the document contains it.
    if (p.proxy) {
        p.proxyServidor = Texto(internet, "servidor");
        p.proxyPuerto = Texto(internet, "port");
        p.proxyUsuario = Texto(internet, "usuario");
        p.proxyClave = Texto(internet, "password");
    }
    for (NodoXml u : Hijos(BuscarHijo(raiz, "urls"), "url")) {
        TUrlComprobacion url;
        url.servidor = Texto(u, "servidor");
        url.port = Texto(u, "port");
        url.ssl = Texto(u, "ssl") == "S";
        url.ruta = Texto(u, "ruta");
        url.metodo = Texto(u, "metodo");
        url.descripcion = Texto(u, "descripcion");
        // Kept as a list of pairs, so a repeated parameter name is preserved.
        for (NodoXml par : Hijos(BuscarHijo(u, "parametros"), "parametro"))
            url.parametros.emplace_back(Texto(par, "nombre"), Texto(par, "valor"));
        p.urls.push_back(std::move(url));
    }
    p.acrobat = Programa(BuscarHijo(raiz, "Acrobat"));
    p.java = Programa(BuscarHijo(raiz, "Java"));
    // The three texts fill Certificado by position and must follow the order of its fields.
    for (NodoXml c : Hijos(BuscarHijo(raiz, "Certificados"), "certificado"))
        p.certificados.push_back({Texto(c, "nombre"), Texto(c, "huella"), Texto(c, "nserie")});
    return p;
}

} // namespace vintara
