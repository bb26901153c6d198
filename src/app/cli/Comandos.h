#pragma once
// Each vintara-cli command lives in its own file and registers itself here.
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "storage/BloqueoFichero.h"

namespace vintara::cli {

struct Contexto {
    std::optional<std::filesystem::path> home; // --home DIR
    std::vector<std::string> args;             // arguments after the command name
    std::ostream& out;
    std::ostream& err;
};

// Exit codes shared by every command.
inline constexpr int kExito = 0;
inline constexpr int kFallo = 1;
inline constexpr int kErroresValidacion = 3; // validate / obtain-code found errors
inline constexpr int kUso = 1;               // a usage error is a failure like any other
inline constexpr int kBloqueada = 4;         // another window or command is writing the file
inline constexpr int kInterrumpida = 130;    // Ctrl+C or a termination signal

using FuncionComando = std::function<int(Contexto&)>;

struct RegistroComando {
    RegistroComando(std::string nombre, std::string uso, FuncionComando funcion);
};

struct Comando {
    std::string nombre;
    std::string uso;
    FuncionComando funcion;
};

const std::vector<Comando>& ComandosRegistrados();

// Prepares the chosen workspace (first use lays it out) and returns its root.
std::filesystem::path PrepararEspacio(const Contexto& ctx);

// A document NAME given on the command line, checked and found in the workspace.
struct DocumentoCli {
    std::string nombre;
    std::filesystem::path fichero;
    std::filesystem::path raiz; // workspace root
};
// Checks the name and that its document exists; on failure writes the reason to ctx.err
// and returns nothing.
std::optional<DocumentoCli> DocumentoExistente(const Contexto& ctx, const std::string& nombre);

// The lock a writing command holds from reading the document to its last write, so that no
// other window or command changes it in between. Throws ErrorBloqueado naming the holder
// (the command then ends with kBloqueada).
TBloqueo BloquearDocumento(const DocumentoCli& doc);

} // namespace vintara::cli
