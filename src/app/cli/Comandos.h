#pragma once
// Each vintara-cli command lives in its own file and registers itself here.
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/cli/UsoCli.h"
#include "storage/BloqueoFichero.h"

namespace vintara::cli {

struct Contexto {
    std::optional<std::filesystem::path> home; // --home DIR
    std::vector<std::string> args;             // positional arguments after the command name
    std::ostream& out;
    std::ostream& err;
    const UsoCli* uso = nullptr; // the running command's
    ArgumentosCli opciones = {}; // its options, already checked against `uso`

    bool Tiene(std::string_view opcion) const { return opciones.Tiene(opcion); }
    std::optional<std::string> Valor(std::string_view opcion) const {
        return opciones.Valor(opcion);
    }
};

// Exit codes shared by every command.
inline constexpr int kExito = 0;
inline constexpr int kFallo = 1;
inline constexpr int kUso = 2;               // the command line is not understood
inline constexpr int kErroresValidacion = 3; // validate / obtain-code / import found errors
inline constexpr int kBloqueada = 4;         // another window or command is writing the file
inline constexpr int kInterrumpida = 130;    // Ctrl+C or a termination signal

using FuncionComando = std::function<int(Contexto&)>;

// Arguments are checked against `uso` before `funcion` runs: it finds them in Contexto.
struct RegistroComando {
    RegistroComando(const UsoCli& uso, FuncionComando funcion);
};

struct Comando {
    const UsoCli* uso;
    FuncionComando funcion;
};

// In the order of their names.
std::vector<Comando> ComandosRegistrados();

// A usage error found by the command itself (a value it cannot take): the message and the
// command's usage on ctx.err; returns kUso.
int ErrorUso(const Contexto& ctx, std::string_view mensaje);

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
