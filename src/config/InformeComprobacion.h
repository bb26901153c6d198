#pragma once
// What vintara-checkconfig tests and how it reports: each address of the request through
// the configured proxy (certificates verified), the Java runtime against the minimum version
// and the PDF viewer; one line per test, in the request's language, except that a certificate
// fault, a time-out and a failed proxy are named in the application's own (Catalan) words.
// The proxy password is used for the connection and appears in no report.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "config/PeticionComprobacion.h"
#include "storage/Utilidades/Sistema.h"

namespace vintara {

struct TLineaInforme {
    std::string prueba; // what was tested
    bool ok = false;
    std::string detalle; // "OK ..." or the reason
};

struct TEntornoComprobacion {
    const TSistema* sistema = nullptr;
    std::filesystem::path carpeta; // the workspace (its conf.bd names the stored Java)
    std::string ficheroCA;         // CA bundle the installation trusts besides the system's
    // Output of `java -version`, standard error included; nothing when it does not run.
    std::function<std::optional<std::string>(const std::string& java)> versionJava;
    unsigned segundosEspera = 15; // per address
};

// The workspace's settings that the tests honour as the application does: its CA bundle
// (servlet/certificados). A missing or unreadable conf.bd leaves them empty.
void LeerEntornoEspacio(TEntornoComprobacion& entorno);

// Runs every test of the request; alAvanzar receives each line as soon as it is known.
std::vector<TLineaInforme>
ComprobarPeticion(const TPeticionComprobacion& p, const TEntornoComprobacion& entorno,
                  const std::function<void(const TLineaInforme&)>& alAvanzar = {});

// "esp" (and its variants) asks for Spanish; anything else gives Catalan.
bool IdiomaCastellano(const std::string& idioma);

// The report's title and its line about the connection (direct or proxy host:port with its
// user), in the request's language.
std::string TituloInforme(const TPeticionComprobacion& p);
std::string LineaConexion(const TPeticionComprobacion& p);
// Plain text: title, connection, then "prueba: detalle" per line.
std::string InformeTexto(const TPeticionComprobacion& p, const std::vector<TLineaInforme>& l);
// The report's colours as HTML "#rrggbb": the page, its text, a passed and a failed test.
// The defaults are for white paper; a window passes its palette's.
struct ColoresInforme {
    std::string fondo = "#ffffff", texto = "#000000", ok = "#006400", fallo = "#b00000";
};
// The same as an HTML page (escaped), in those colours.
std::string InformeHtml(const TPeticionComprobacion& p, const std::vector<TLineaInforme>& l,
                        const ColoresInforme& colores = {});

} // namespace vintara
