#pragma once
// The converter job. By default one Java run does the three steps (pages, merge, headers and
// footers) with the job handed over on its standard input, so no page touches the disk; a
// converter without that launcher gets the three runs, with their page files and comApp
// request in a private folder of the converter's folder. Nothing of a job outlives it.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "storage/Utilidades/Ficheros.h"
#include "storage/Utilidades/Sistema.h"

namespace vintara {

class TConversorResidente;

enum class ModoConversor {
    Automatico,     // one run when the converter's folder holds the launcher, else three;
                    // VINTARA_CONVERSOR=tres in the environment asks for three
    UnaEjecucion,   // the launcher: the three steps in one Java process
    TresEjecuciones // Brenvo, PdfMerge and PostProcesoCabsPies, one process each
};

struct EntornoConversor {
    const TSistema& sistema; // physical memory (the heap limit of every run)
    // Called every 100 ms while a Java run lasts (keeps a user interface alive).
    std::function<void()> alEsperar{};
    // Shows the converter's remark when it succeeded with one (response state "1", code "0").
    std::function<void(const std::string&)> informar{};
    std::string carpetaFuentes = CarpetaFuentes();
    // Cut the JVM's start-up, which dominates a print: three runs of a few seconds of work.
    std::vector<std::string> opcionesJvm = {"-XX:TieredStopAtLevel=1", "-XX:+UseSerialGC"};
    // A run still going after this long is stopped and the job fails with a clear message;
    // generous, since a large justification takes a while to render.
    std::chrono::seconds limite{600};
    ModoConversor modo = ModoConversor::Automatico;
    // The one run maps its classes from an archive made for this Java (ArchivoClasesPara).
    bool archivoClases = true;
    // The window's converter kept between prints (one run per print when null): the one-run
    // jobs go to it.
    TConversorResidente* residente = nullptr;
};

// Names of the job's files for an output file name (B = the name cut at its first ".").
std::string BaseTrabajo(const std::filesystem::path& salida);
std::string NombrePagina(const std::string& base, std::size_t pagina, std::string_view extension);

// The launcher's jar in the converter's folder.
inline constexpr std::string_view JarLanzador = "Conversor.jar";

// The class archive of the one run, named after what it is valid for: the Java runtime that
// runs it and the jars it maps (their paths, sizes and dates). A Java or a jar updated gets a
// name of its own, so an archive is only ever used by the runtime that made it.
std::string ArchivoClasesPara(const std::filesystem::path& java,
                              const std::filesystem::path& carpeta);
// What the run does with the archive: maps it, or, the first time, makes it as it ends.
struct ArchivoClases {
    std::string nombre;
    bool crear = false;
};

// Argument vector of the one run (after the Java command).
std::vector<std::string> ArgumentosLanzador(const std::string& memoria,
                                            const std::vector<std::string>& opciones,
                                            const std::optional<ArchivoClases>& archivo,
                                            const std::filesystem::path& salida,
                                            const std::string& fuentes);
// Argument vector of the converter kept running (after the Java command); it only maps an
// archive already made.
std::vector<std::string> ArgumentosResidente(const std::string& memoria,
                                             const std::vector<std::string>& opciones,
                                             const std::optional<std::string>& archivo,
                                             const std::string& fuentes);
// The job as the launcher reads it: records "TYPE LENGTH\n" and LENGTH bytes.
std::string RegistroLanzador(std::string_view tipo, std::string_view datos);

// Argument vectors of the three runs (after the Java command).
std::vector<std::string> ArgumentosConversion(const std::string& memoria,
                                              const std::vector<std::string>& opciones,
                                              const std::filesystem::path& comunicacion,
                                              const std::string& fuentes);
// carpeta: the folder holding the job's page PDFs.
std::vector<std::string> ArgumentosFusion(const std::string& memoria,
                                          const std::vector<std::string>& opciones,
                                          const std::filesystem::path& carpeta,
                                          const std::filesystem::path& total);
// plantillas: the folder holding the job's filled header templates.
std::vector<std::string>
ArgumentosPostProceso(const std::string& memoria, const std::vector<std::string>& opciones,
                      bool borrador, const std::filesystem::path& plantillas,
                      const std::filesystem::path& total, const std::filesystem::path& salida,
                      const std::string& fuentes);

// The comApp request naming the page files (UTF-8, declaration on the first line).
std::string PeticionComApp(const std::vector<std::filesystem::path>& paginas);

} // namespace vintara
