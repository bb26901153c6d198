// vintara-checkconfig [--text] [--html FILE] [REQUEST]: tests what the configuration check
// request (check.xml in the working folder unless named) asks for and reports it in a
// window, or on standard output with --text. Exit status: 0 when every test passed, 1 when
// one failed, 2 when the request could not be read.
#include <QApplication>
#include <QMessageBox>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "VentanaInforme.h"
#include "config/InformeComprobacion.h"
#include "storage/Utilidades/SistemaLocal.h"

using namespace vintara;

namespace {

constexpr const char* kUso = "Ús: vintara-checkconfig [--text] [--html FITXER] [check.xml]\n";

bool TodoCorrecto(const std::vector<TLineaInforme>& l) {
    for (const auto& linea : l)
        if (!linea.ok)
            return false;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    bool texto = false;
    std::string html, fichero = "check.xml";
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--text") == 0) {
            texto = true;
        } else if (std::strcmp(argv[i], "--html") == 0 && i + 1 < argc) {
            html = argv[++i];
        } else if (argv[i][0] == '-') {
            std::cerr << kUso;
            return 2;
        } else {
            fichero = argv[i];
        }
    }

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
