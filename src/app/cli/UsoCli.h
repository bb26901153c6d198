#pragma once
// The command line of vintara-cli described as data: each command's usage, arguments and
// options are written once here-shaped and serve the parser, `--help`, `help COMMAND`, the
// usage errors and (through help2man) the manual page.
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/Utilidades/Errores.h"

namespace vintara::cli {

struct OpcionCli {
    std::string_view nombre; // "--out"
    std::string_view valor;  // what follows it ("FITXER.pdf"); empty for a switch
    std::string_view ayuda;
    // Options sharing a non-empty group exclude each other (--paper / --telematic).
    std::string_view grupo = {};
};

struct ArgumentoCli {
    std::string_view nombre; // "NOM"
    std::string_view ayuda;
};

inline constexpr std::size_t kSinLimite = std::numeric_limits<std::size_t>::max();

struct UsoCli {
    std::string_view nombre;
    // One line per form of the command, after "vintara-cli ".
    std::vector<std::string_view> sinopsis = {};
    std::string_view descripcion;
    std::vector<ArgumentoCli> argumentos = {};
    std::vector<OpcionCli> opciones = {};
    std::size_t minimo = 0; // positional arguments
    std::size_t maximo = 0;
    std::string_view programa = "vintara-cli"; // the program the synopsis lines start with
};

// What a command line held, once checked against its UsoCli.
struct ArgumentosCli {
    std::vector<std::string> posicionales;
    std::vector<std::pair<std::string, std::string>> opciones; // name, value ("" for a switch)
    bool ayuda = false;                                        // --help / -h among them

    bool Tiene(std::string_view opcion) const;
    std::optional<std::string> Valor(std::string_view opcion) const;
};

// Options start with "--" ("-h" too); after "--" everything is positional. The message of a
// failure says what is wrong, without the usage (the caller adds it).
Resultado<ArgumentosCli> LeerArgumentos(const UsoCli& uso, const std::vector<std::string>& args);

// "Ús: PROGRAM FORM" lines of a command.
std::string TextoUso(const UsoCli& uso);
// The whole help of one command: usage, description, arguments, options.
std::string TextoAyuda(const UsoCli& uso);
// The program's help: global options, the commands with their one-line descriptions, exit
// codes and environment. With `completa`, every command's own help follows (the manual page).
std::string TextoAyudaGeneral(const std::vector<const UsoCli*>& comandos, bool completa);
// The message and usage of a usage error of a command (or of the program, with no command).
std::string TextoErrorUso(const UsoCli* uso, std::string_view mensaje);

} // namespace vintara::cli
