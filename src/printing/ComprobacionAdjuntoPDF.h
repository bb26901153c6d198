#pragma once
// The check of a chosen report: the outside Java tool with its three paths (output T, the
// user's file S, a copy P), and the PDF library as the judge when the tool finds a problem.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace vintara {

struct TComprobadorAdjunto {
    std::string java;                  // the Java command found by detection; may be empty
    std::string opcionMemoria;         // OpcionMemoriaJava
    std::filesystem::path carpetaJava; // the workspace's java/ folder, holding Quellin2.jar
    std::filesystem::path carpetaTemporal = std::filesystem::temp_directory_path();
    std::function<void()> alEsperar; // keeps the user interface alive while the tool runs
};

enum class VeredictoAdjunto { Valido, NoValido, ConContrasena };

// The tool's report of a PDF that opens only with a password: nobody at the agency could
// read it, whatever the PDF library (which ignores the encryption) makes of it.
inline constexpr std::string_view ProblemaContrasena = "El PDF està xifrat amb contrasenya.";

// Valido when S passes: the tool wrote a non-empty T (or nothing at all), or it reported a
// problem (T.txt, or an empty T) and the PDF library still loads S; ConContrasena when the
// problem is a password needed to open it (an owner password alone, which opens without
// one, is no such problem).
// P and T live in a private folder made for the run and removed on every path, so no file
// of the user's folder is ever overwritten or deleted. Throws ErrorVintara("Error
// ejecutando comando.") when the Java command cannot be started.
VeredictoAdjunto ComprobarAdjuntoPDF(const std::filesystem::path& s,
                                     const TComprobadorAdjunto& comprobador);

} // namespace vintara
