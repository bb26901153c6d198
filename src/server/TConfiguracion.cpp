#include "server/TConfiguracion.h"

#include <algorithm>

#include "storage/BloqueoFichero.h"
#include "storage/ClaveCifrado.h"
#include "storage/CopiaRecuperacion.h"
#include "storage/TCrypto.h"
#include "storage/Utilidades/Errores.h"

namespace vintara {

TConfiguracion TConfiguracion::Leer(const std::filesystem::path& confBd) {
    const TCrypto crypto(ClaveCifrado());
    return DesdeXml(crypto.DescifrarFicheroAMemoria(confBd));
}

TConfiguracion TConfiguracion::DesdeXml(std::string_view xml) {
    TXml doc = TXml::Leer(xml);
    if (NombreNodo(doc.Raiz()) != "ini")
        throw ErrorVintara("El fitxer de configuració no té l'element ini.");
    return TConfiguracion(std::move(doc));
}

std::string TConfiguracion::Valor(std::string_view grupo, std::string_view elemento) const {
    return TextoNodo(BuscarHijo(BuscarHijo(xml_.Raiz(), grupo), elemento));
}

void TConfiguracion::PonerValor(std::string_view grupo, std::string_view elemento,
                                std::string_view valor) {
    PonerTexto(Hijo(Hijo(xml_.Raiz(), grupo), elemento), valor);
}

std::vector<std::pair<std::string, std::string>> TConfiguracion::Entradas() const {
    std::vector<std::pair<std::string, std::string>> entradas;
    for (NodoXml g = xml_.Raiz()->children; g; g = g->next)
        if (g->type == XML_ELEMENT_NODE)
            for (NodoXml e = g->children; e; e = e->next)
                if (e->type == XML_ELEMENT_NODE)
                    entradas.emplace_back(NombreNodo(g) + "/" + NombreNodo(e), TextoNodo(e));
    return entradas;
}

void TConfiguracion::Guardar(const std::filesystem::path& confBd) const {
    const TCrypto crypto(ClaveCifrado());
    crypto.GuardarCifrado(confBd, Xml());
}

void ModificarConfiguracion(const std::filesystem::path& confBd,
                            const std::function<void(TConfiguracion&)>& cambios) {
    // Two writers would each read, change and write back: the last one would lose the other's
    // change. The read, the change and the write happen under the settings' lock.
    const TBloqueo bloqueo = TBloqueo::Tomar(confBd, "La configuració", std::chrono::seconds(10));
    TConfiguracion conf = TConfiguracion::Leer(confBd);
    cambios(conf);
    conf.Guardar(confBd);
}

int MinutosRecuperacion(const TConfiguracion& conf) {
    const std::string v = conf.Valor("recuperacio", "minuts");
    if (v.empty() || v.size() > 4 || v.find_first_not_of("0123456789") != std::string::npos)
        return MinutosRecuperacionDefecto;
    return std::min(std::stoi(v), 120);
}

void RellenarConexion(const TConfiguracion& conf, std::string_view elementoRuta, tfConexion& c) {
    c.servidor = conf.Valor("servlet", "servidor");
    c.puerto = conf.Valor("servlet", "puerto");
    c.ruta = conf.Valor("servlet", elementoRuta);
    c.seguro = conf.Valor("servlet", "modo") == "False";
    c.ficheroCA = conf.Valor("servlet", "certificados");
    c.proxyServidor.clear();
    c.proxyPuerto.clear();
    c.proxyUsuario.clear();
    c.proxyClave.clear();
    if (conf.Valor("proxy", "activo") == "si") {
        c.proxyServidor = conf.Valor("proxy", "server");
        c.proxyPuerto = conf.Valor("proxy", "pport");
        if (const std::string usuario = conf.Valor("proxy", "user"); !usuario.empty()) {
            c.proxyUsuario = usuario;
            c.proxyClave = conf.Valor("proxy", "pwd");
        }
    }
}

bool ClaveConocida(std::string_view grupo, std::string_view elemento) {
    static constexpr std::pair<std::string_view, std::string_view> kClaves[] = {
        {"proxy", "activo"},
        {"proxy", "server"},
        {"proxy", "pport"},
        {"proxy", "autentificacion"},
        {"proxy", "user"},
        {"proxy", "pwd"},
        {"servlet", "servidor"},
        {"servlet", "puerto"},
        {"servlet", "obtener"},
        {"servlet", "procesar"},
        {"servlet", "registrar"},
        {"servlet", "datosempresa"},
        {"servlet", "datosjustificacion"},
        {"servlet", "telematica"},
        {"servlet", "modo"},
        {"servlet", "certificados"},
        {"servlet", "descarga"},
        {"acrobat", "valor"},
        {"java", "valor"},
        {"recuperacio", "minuts"},
        {"idioma", "valor"}};
    for (const auto& [g, e] : kClaves)
        if (g == grupo && e == elemento)
            return true;
    return false;
}

} // namespace vintara
