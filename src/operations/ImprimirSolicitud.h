#pragma once
// The print commands of the justification window as core operations: "Imprimir Sol·licitud"
// and "Generar esborrany" (ImprimirSolicitud) and the print of a "PresentadaM" document
// (ImprimirSolicitudManual). The viewer check, the Java detection, the message boxes, the
// wait message and the opening of the PDF come in as functions, so the GUI, vintara-cli and
// the tests supply their own.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "operations/ConstruirImpreso.h"
#include "printing/TrabajoConversor.h"

namespace vintara {

class TJustificacion;

// What the PDF viewer check answered: the viewer ("acrobat" for the desktop's default
// handler, a program path, or empty) and the user's choice.
enum class DecisionVisor { Continuar, Actualizar, Volver };
struct TAvisoVisor {
    std::string visor;
    DecisionVisor decision = DecisionVisor::Continuar;
};
inline constexpr std::string_view VisorPorDefecto = "acrobat";

struct TEntornoImpresion {
    std::function<TAvisoVisor()> avisoVisor{};
    std::function<std::optional<std::filesystem::path>()> detectarJava{};
    std::function<void(const std::string&)> informar{}; // information box
    std::function<void(const std::string&)> error{};    // error box
    std::function<void(const std::string&)> mostrarEspera{};
    std::function<void()> ocultarEspera{};
    std::function<void()> pitido{};
    // Opens the PDF: with the default handler when visor is "acrobat", else with the program;
    // answers whether it could.
    std::function<bool(const std::string& visor, const std::filesystem::path& pdf)> abrirPdf{};
    // The PDF was made but nothing opened it (no viewer, or the viewer failed): tells the user
    // where it is.
    std::function<void(const std::filesystem::path& pdf)> pdfSinAbrir{};
    EntornoConversor conversor;
};

struct TCarpetasImpresion {
    std::filesystem::path raiz;       // workspace (the program folder)
    std::filesystem::path plantillas; // Plantillas/
    std::filesystem::path listados;   // Llistats/
    std::filesystem::path pdf;        // PDF/
    std::filesystem::path java;       // java/ (the converter's working folder)
    std::filesystem::path solicitudes;
    std::string clave; // container passphrase
};
// The workspace's folders by the identity constants.
TCarpetasImpresion CarpetasImpresion(const std::filesystem::path& raiz);

// The PDF a print produces: PDF/ + ("Esborrany_" when a draft) + name + ".pdf".
std::filesystem::path SalidaImpresion(const TCarpetasImpresion& c, const std::string& nombre,
                                      bool borrador);
// The PDF of a print without a server code: a name of its own, so that it never replaces the
// PDF that carries the agency's code.
std::filesystem::path SalidaImpresionManual(const TCarpetasImpresion& c, const std::string& nombre);

// Runs the command; returns the PDF produced, or nothing when it stopped (the reason has been
// shown through the environment). impreso: a print document already built (else it is built
// here). salida: another output file than the default one.
std::optional<std::filesystem::path>
ImprimirSolicitud(TJustificacion& j, bool borrador, const TCarpetasImpresion& carpetas,
                  const TEntornoImpresion& entorno, std::optional<TXMLTFORMS> impreso = {},
                  std::optional<std::filesystem::path> salida = {});
std::optional<std::filesystem::path>
ImprimirSolicitudManual(TJustificacion& j, const TCarpetasImpresion& carpetas,
                        const TEntornoImpresion& entorno,
                        std::optional<std::filesystem::path> salida = {});

} // namespace vintara
