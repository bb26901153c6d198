#include <exception>
#include <iostream>
#include <string>

#include "app/cli/Comandos.h"
#include "shell/EspacioTrabajo.h"
#include "shell/NombreSolicitud.h"

namespace vintara::cli {
namespace {

std::vector<Comando>& Tabla() {
    static std::vector<Comando> tabla;
    return tabla;
}

void MostrarUso(std::ostream& err) {
    err << "Ús: vintara-cli [--home DIR] ORDRE ARGUMENTS...\nOrdres:\n";
    for (const auto& c : Tabla())
        err << "  " << c.uso << "\n";
}

} // namespace

RegistroComando::RegistroComando(std::string nombre, std::string uso, FuncionComando funcion) {
    Tabla().push_back({std::move(nombre), std::move(uso), std::move(funcion)});
}

const std::vector<Comando>& ComandosRegistrados() {
    return Tabla();
}

std::filesystem::path PrepararEspacio(const Contexto& ctx) {
    EspacioTrabajo espacio(EspacioTrabajo::Elegir(ctx.home));
    espacio.Preparar();
    return espacio.Raiz();
}

std::optional<DocumentoCli> DocumentoExistente(const Contexto& ctx, const std::string& nombre) {
    const auto valido = NormalizarNombreSolicitud(nombre);
    if (!valido) {
        ctx.err << valido.error() << "\n";
        return std::nullopt;
    }
    EspacioTrabajo espacio(PrepararEspacio(ctx));
    DocumentoCli doc{valido.valor(), espacio.Documento(valido.valor()), espacio.Raiz()};
    if (!std::filesystem::exists(doc.fichero)) {
        ctx.err << "No existeix la sol·licitud " << doc.nombre << ".\n";
        return std::nullopt;
    }
    return doc;
}

} // namespace vintara::cli

int main(int argc, char** argv) {
    using namespace vintara::cli;
    Contexto ctx{std::nullopt, {}, std::cout, std::cerr};
    int i = 1;
    if (i < argc && std::string(argv[i]) == "--home") {
        if (i + 1 >= argc) {
            MostrarUso(std::cerr);
            return kUso;
        }
        ctx.home = argv[i + 1];
        i += 2;
    }
    if (i >= argc) {
        MostrarUso(std::cerr);
        return kUso;
    }
    const std::string nombre = argv[i++];
    for (; i < argc; ++i)
        ctx.args.emplace_back(argv[i]);
    for (const auto& c : ComandosRegistrados()) {
        if (c.nombre != nombre)
            continue;
        try {
            return c.funcion(ctx);
        } catch (const std::exception& e) {
            std::cerr << e.what() << "\n";
            return kFallo;
        } catch (...) {
            std::cerr << "Error inesperat.\n";
            return kFallo;
        }
    }
    std::cerr << "Ordre desconeguda: " << nombre << "\n";
    MostrarUso(std::cerr);
    return kUso;
}
