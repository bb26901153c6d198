#pragma once
// The settings document `ini` (proxy, servlet, acrobat, java), kept only as the encrypted
// conf.bd. Readers decrypt it into memory each time (nothing is cached between operations,
// so a change made in a dialog is seen by the next request); writers change the elements
// they own and replace conf.bd atomically, so a failed write leaves the previous settings.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/tfConexion.h"
#include "storage/Xml.h"

namespace vintara {

class TConfiguracion {
public:
    // Throws ErrorVintara when conf.bd is missing, cannot be decrypted or is not XML.
    static TConfiguracion Leer(const std::filesystem::path& confBd);
    static TConfiguracion DesdeXml(std::string_view xml);

    // grupo/elemento text; a missing element reads as "".
    std::string Valor(std::string_view grupo, std::string_view elemento) const;
    // Creates the group and element behind their siblings when missing.
    void PonerValor(std::string_view grupo, std::string_view elemento, std::string_view valor);

    // Every grupo/elemento with its text, in document order.
    std::vector<std::pair<std::string, std::string>> Entradas() const;

    // Encrypts into conf.bd atomically. Throws ErrorVintara.
    void Guardar(const std::filesystem::path& confBd) const;
    std::string Xml() const { return xml_.Serializar("UTF-8"); }

private:
    explicit TConfiguracion(TXml xml) : xml_(std::move(xml)) {}
    TXml xml_;
};

// The write procedure: read, change, write. Throws ErrorVintara; conf.bd is then unchanged.
void ModificarConfiguracion(const std::filesystem::path& confBd,
                            const std::function<void(TConfiguracion&)>& cambios);

// Whether a setting is one some program reads ("proxy", "server"): the settings file keeps
// anything, but a key nobody reads would be stored and silently ignored.
bool ClaveConocida(std::string_view grupo, std::string_view elemento);

// Minutes between recovery copies of an open document (recuperacio/minuts): 5 when the
// setting is missing or unreadable, 0 (never) when it says so, at most 120.
int MinutosRecuperacion(const TConfiguracion& conf);

// Fills a request record for the servlet path element `elementoRuta` ("obtener",
// "procesar", "telematica", "datosjustificacion"): server, port, path, secure only when
// modo is exactly "False"; the proxy only when activo is exactly "si", its credentials only
// when user is not empty. Also the CA bundle an installation may add (servlet/certificados).
void RellenarConexion(const TConfiguracion& conf, std::string_view elementoRuta, tfConexion& c);

} // namespace vintara
