#pragma once
// The converter job: page files and the comApp request in the converter's folder, the three
// Java runs (pages, merge, headers and footers) and what they leave behind.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "storage/Utilidades/Ficheros.h"
#include "storage/Utilidades/Sistema.h"

namespace vintara {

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
};

// Names of the job's files for an output file name (B = the name cut at its first ".").
std::string BaseTrabajo(const std::filesystem::path& salida);
std::string NombrePagina(const std::string& base, std::size_t pagina, std::string_view extension);

// Argument vectors of the three runs (after the Java command).
std::vector<std::string> ArgumentosConversion(const std::string& memoria,
                                              const std::vector<std::string>& opciones,
                                              const std::filesystem::path& comunicacion,
                                              const std::string& fuentes);
std::vector<std::string> ArgumentosFusion(const std::string& memoria,
                                          const std::vector<std::string>& opciones,
                                          const std::filesystem::path& trabajo,
                                          const std::filesystem::path& total);
std::vector<std::string> ArgumentosPostProceso(const std::string& memoria,
                                               const std::vector<std::string>& opciones,
                                               bool borrador, const std::filesystem::path& total,
                                               const std::filesystem::path& salida,
                                               const std::string& fuentes);

// The comApp request naming the page files (UTF-8, declaration on the first line).
std::string PeticionComApp(const std::vector<std::filesystem::path>& paginas);

} // namespace vintara
