/*
 * Runs a print command from the viewer and Java checks to the opened PDF. The normal and the
 * manual command share Imprimir, which builds the print document unless it was given one, checks
 * that the output can be written, has the converter make the PDF and then shows it. The user is
 * reached through the functions in TEntornoImpresion, nearly all of which may be left unset. An
 * exception thrown while building or converting becomes an error message and an empty result.
 */
#include "operations/ImprimirSolicitud.h"
#include "storage/Utilidades/Ficheros.h"

#include <unistd.h>

#include <fstream>
#include <system_error>

#include "form/Justificacion.h"
#include "printing/TextosImpresion.h"
#include "storage/ClaveCifrado.h"
#include "storage/IdentidadAplicacion.h"
#include "storage/Utilidades/Errores.h"

namespace vintara {
namespace fs = std::filesystem;
namespace id = IdentidadAplicacion;

namespace {

// Drops one trailing slash from the constant, so "PDF/" under /w gives /w/PDF and not /w/PDF/,
// whose filename() would be empty.
fs::path Carpeta(const fs::path& raiz, std::string_view constante) {
    std::string c(constante);
    if (!c.empty() && c.back() == '/')
        c.pop_back();
    return raiz / c;
}

// The output can be (re)written: an existing file opens for writing, a new one's folder
// exists (created when missing) and is writable.
bool SePuedeCrear(const fs::path& salida) {
    std::error_code ec;
    if (fs::exists(salida, ec)) {
        // Append mode tests for write access without truncating, so an earlier PDF keeps its
        // contents if the print fails later.
        std::ofstream f(salida, std::ios::binary | std::ios::app);
        return static_cast<bool>(f);
    }
    // A bare file name has an empty parent path, which stands for the current folder.
    const fs::path carpeta = salida.parent_path().empty() ? fs::path(".") : salida.parent_path();
    fs::create_directories(carpeta, ec);
    // The result of create_directories is not looked at: what decides is whether the folder is
    // there afterwards and can be written to.
    return fs::is_directory(carpeta, ec) && ::access(carpeta.c_str(), W_OK) == 0;
}

std::string NoSePudoCrear(const std::string& nombre) {
    return std::string(TextosImpresion::NoCreado) + "\r" +
           std::string(TextosImpresion::ComproveArxiu) + "\r'" + nombre + ".pdf'\r" +
           std::string(TextosImpresion::NoEstigaUtilitzat);
}

// Chooses which builder makes the document and which default file name the PDF gets.
enum class Tipo { Normal, Manual };

std::optional<fs::path> Imprimir(TJustificacion& j, bool borrador, const TCarpetasImpresion& c,
                                 const TEntornoImpresion& e, std::optional<TXMLTFORMS> impreso,
                                 std::optional<fs::path> salida, Tipo tipo) {
    // 1 and 2. Viewer and Java.
    const TAvisoVisor visor = e.avisoVisor ? e.avisoVisor() : TAvisoVisor{};
    // Actualizar stops the print even when a viewer was found, while Volver stops it only when
    // there is none. With avisoVisor unset the default answer is Continuar with no viewer, so the
    // PDF is still made and ends in pdfSinAbrir.
    if (visor.decision == DecisionVisor::Actualizar ||
        (visor.visor.empty() && visor.decision == DecisionVisor::Volver))
        return std::nullopt;
    const std::optional<fs::path> java = e.detectarJava ? e.detectarJava() : std::nullopt;
    if (!java || java->empty()) {
        if (e.informar)
            e.informar(std::string(TextosImpresion::SinJava));
        return std::nullopt;
    }

    // Every exit from the try block hides the wait message before showing anything else. If a
    // later step such as pitido throws, the catch hides it again, so ocultarEspera has to accept a
    // second call.
    auto ocultar = [&] {
        if (e.ocultarEspera)
            e.ocultarEspera();
    };
    if (e.mostrarEspera)
        e.mostrarEspera(std::string(TextosImpresion::GenerandoPDF));
    const std::string nombre = j.Nombre();
    try {
        // 3 and 4.
        const TOrigenImpreso origen{LectorPlantillasCifradas(c.plantillas, c.clave), c.solicitudes};
        // A document handed in is printed as it stands; borrador then affects only the default
        // file name and the code passed to the converter.
        if (!impreso) {
            if (tipo == Tipo::Manual)
                impreso = ConstruirImpresoManual(j, origen, ModoImpreso::Definitivo, "");
            else
                impreso = ConstruirImpreso(
                    j, origen, borrador ? ModoImpreso::Borrador : ModoImpreso::Definitivo, "");
        }
        // A path given by the caller wins over both default names.
        const fs::path O = salida                 ? *salida
                           : tipo == Tipo::Manual ? SalidaImpresionManual(c, nombre)
                                                  : SalidaImpresion(c, nombre, borrador);
        const std::string C = borrador ? std::string() : "VNT " + j.Documento().CodigoZEFOR();
        // Checked before the converter starts, so an output that cannot be written gets its own
        // message instead of a general conversion error.
        if (!SePuedeCrear(O)) {
            ocultar();
            if (e.error)
                e.error(NoSePudoCrear(nombre));
            return std::nullopt;
        }
        // 5.
        impreso->GenerarPDF(*java, c.java, j.Telematico(), C, O, e.conversor);
        // The document is no longer needed once the PDF exists, so its memory is released before
        // the viewer is opened.
        impreso.reset();
        HacerPrivado(O); // written by the converter with the mode it likes

        ocultar();
        if (e.pitido)
            e.pitido();
        // 6.
        const bool abierto = !visor.visor.empty() && e.abrirPdf && e.abrirPdf(visor.visor, O);
        if (!abierto && e.pdfSinAbrir)
            e.pdfSinAbrir(O);
        // 7.
        BorrarPlantillasPlanas(c.plantillas, c.listados);
        return O;
    } catch (const std::exception& ex) {
        ocultar();
        if (e.error)
            e.error(std::string(TextosImpresion::NoGenerado) + "\r" +
                    std::string(TextosImpresion::ErrorProducido) + ex.what());
        return std::nullopt;
    }
}

} // namespace

// The values fill TCarpetasImpresion by position. The first six members are all paths, so swapping
// two of them, here or in the struct, would still compile and send files to the wrong folder.
TCarpetasImpresion CarpetasImpresion(const fs::path& raiz) {
    return {raiz,
            Carpeta(raiz, id::CarpetaPlantillas),
            Carpeta(raiz, id::CarpetaListados),
            Carpeta(raiz, id::CarpetaPDF),
            Carpeta(raiz, id::CarpetaJava),
            Carpeta(raiz, id::CarpetaSolicitudes),
            ClaveCifrado()};
}

// A justification named "A12" gives A12.pdf, or Esborrany_A12.pdf as a draft, so a draft does not
// overwrite the definitive PDF.
fs::path SalidaImpresion(const TCarpetasImpresion& c, const std::string& nombre, bool borrador) {
    return c.pdf / ((borrador ? "Esborrany_" : "") + nombre + ".pdf");
}

fs::path SalidaImpresionManual(const TCarpetasImpresion& c, const std::string& nombre) {
    return c.pdf / ("SenseCodi_" + nombre + ".pdf");
}

std::optional<fs::path> ImprimirSolicitud(TJustificacion& j, bool borrador,
                                          const TCarpetasImpresion& carpetas,
                                          const TEntornoImpresion& entorno,
                                          std::optional<TXMLTFORMS> impreso,
                                          std::optional<fs::path> salida) {
    return Imprimir(j, borrador, carpetas, entorno, std::move(impreso), std::move(salida),
                    Tipo::Normal);
}

// Takes no ready-made document and no draft flag, so a manual print is built afresh and in
// definitive mode.
std::optional<fs::path> ImprimirSolicitudManual(TJustificacion& j,
                                                const TCarpetasImpresion& carpetas,
                                                const TEntornoImpresion& entorno,
                                                std::optional<fs::path> salida) {
    return Imprimir(j, false, carpetas, entorno, std::nullopt, std::move(salida), Tipo::Manual);
}

} // namespace vintara
