// vintara-checkconfig [--text] [--html FILE] [REQUEST]: tests what the configuration check
// request (check.xml in the working folder unless named) asks for and reports it in a
// window, or on standard output with --text. Exit status: 0 when every test passed, 1 when
// one failed, 2 when the request could not be read.
#include <QApplication>
#include <QMessageBox>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "VentanaInforme.h"
#include "app/cli/UsoCli.h"
#include "config/InformeComprobacion.h"
#include "storage/IdentidadAplicacion.h"
#include "storage/Utilidades/SistemaLocal.h"

using namespace vintara;

namespace {

const cli::UsoCli kUso{
    .nombre = "vintara-checkconfig",
    .sinopsis = {"[--text] [--html FITXER] [PETICIO]"},
    .descripcion =
        "Fa les proves de configuració que demana la petició (check.xml de la carpeta actual "
        "si no se'n diu cap) i en mostra l'informe en una finestra.\n"
        "Codis de sortida: 0 si totes les proves han anat bé, 1 si n'ha fallat alguna, 2 si "
        "no s'ha pogut llegir la petició o la línia d'ordres.",
    .argumentos = {{"PETICIO", "Petició de comprovació (per defecte, check.xml)."}},
    .opciones = {{"--text", "", "Escriu l'informe per la sortida estàndard, sense finestra."},
                 {"--html", "FITXER", "Desa l'informe en HTML a FITXER, sense finestra."},
                 {"-h, --help", "", "Mostra aquesta ajuda i surt."},
                 {"-V, --version", "", "Mostra la versió i surt."}},
    .maximo = 1,
    .programa = "vintara-checkconfig",
};

int ErrorUso(const std::string& mensaje) {
    std::cerr << "vintara-checkconfig: " << mensaje << "\n"
              << cli::TextoUso(kUso) << "Més informació: vintara-checkconfig --help\n";
    return 2;
}

bool TodoCorrecto(const std::vector<TLineaInforme>& l) {
    for (const auto& linea : l)
        if (!linea.ok)
            return false;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    for (auto& a : args)
        if (a == "-V" || a == "--version") {
            std::cout << "vintara-checkconfig " << IdentidadAplicacion::VersionPrograma << "\n";
            return 0;
        }
    const auto leidos = cli::LeerArgumentos(kUso, args);
    if (!leidos)
        return ErrorUso(leidos.error());
    if (leidos.valor().ayuda) {
        std::cout << cli::TextoAyuda(kUso);
        return 0;
    }
    const bool texto = leidos.valor().Tiene("--text");
    const std::string html = leidos.valor().Valor("--html").value_or("");
    const std::string fichero =
        leidos.valor().posicionales.empty() ? "check.xml" : leidos.valor().posicionales[0];

    const TSistemaLocal sistema;
    TEntornoComprobacion entorno;
    entorno.sistema = &sistema;
    // The request lies in the workspace (the working folder when named bare).
    std::error_code ec;
    entorno.carpeta = std::filesystem::absolute(fichero, ec).parent_path();
    entorno.versionJava = [](const std::string& java) {
        return CapturarSalida(java, {"-version"}, true);
    };

    LeerEntornoEspacio(entorno);

    TPeticionComprobacion peticion;
    std::string error;
    try {
        std::ifstream in(fichero, std::ios::binary);
        if (!in)
            throw std::runtime_error("No s'ha pogut llegir " + fichero);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        peticion = LeerPeticionComprobacion(bytes.str());
    } catch (const std::exception& e) {
        error = e.what();
    }

    if (texto || !html.empty()) {
        if (!error.empty()) {
            std::cerr << "vintara-checkconfig: " << error << "\n";
            return 2;
        }
        const auto lineas = ComprobarPeticion(peticion, entorno);
        if (texto)
            std::cout << InformeTexto(peticion, lineas) << std::flush;
        if (!html.empty()) {
            std::ofstream out(html, std::ios::binary | std::ios::trunc);
            out << InformeHtml(peticion, lineas);
            if (!out) {
                std::cerr << "vintara-checkconfig: no s'ha pogut escriure " << html << "\n";
                return 2;
            }
        }
        return TodoCorrecto(lineas) ? 0 : 1;
    }

    QApplication app(argc, argv);
    if (!error.empty()) {
        QMessageBox::critical(nullptr, QStringLiteral("vintara-checkconfig"),
                              QString::fromStdString(error));
        return 2;
    }
    VentanaInforme ventana(peticion, entorno);
    ventana.show();
    ventana.Comenzar();
    return app.exec();
}
