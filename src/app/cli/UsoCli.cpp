/*
 * Checks a command line against a command's UsoCli and writes the help and error texts from that
 * same description. LeerArgumentos sorts the arguments into positionals and options, and returns
 * either the result or a message, which TextoErrorUso can frame with the command's usage. The help
 * texts go through Entrada and Envolver, which lay out columns by characters, because the Catalan
 * texts hold multibyte letters.
 */
#include "app/cli/UsoCli.h"

#include <algorithm>
#include <sstream>

namespace vintara::cli {
namespace {

constexpr std::size_t kColumna = 26; // where the explanations of a list start
constexpr std::size_t kAncho = 79;

// Number of characters (not bytes) of a UTF-8 text: what the terminal shows.
std::size_t Anchura(std::string_view s) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped: "ó" takes two bytes and
    // counts as one.
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The words of `texto` in lines of at most kAncho characters, each starting with `sangria`
// spaces except the first, which starts where the caller left the cursor (`ocupado`).
// A "\n" in the text starts a new paragraph line.
void Envolver(std::ostream& o, std::string_view texto, std::size_t sangria, std::size_t ocupado) {
    std::size_t columna = ocupado;
    bool inicio = true;
    std::size_t i = 0;
    // Each turn takes the text up to the next space or line feed, then steps past that separator.
    // At i == size() substr is still valid and gives an empty word, so an empty text or one ending
    // in a separator also finishes cleanly.
    while (i <= texto.size()) {
        const std::size_t fin = std::min(texto.find_first_of(" \n", i), texto.size());
        const std::string_view palabra = texto.substr(i, fin - i);
        // Neighbouring separators give empty words; skipping them makes a run of spaces print as
        // one.
        if (!palabra.empty()) {
            // The 1 is the space before the word: at column 70 a word of 8 characters just fits
            // (79) and one of 9 wraps. A word at the start of a line is not wrapped, so an
            // overlong one is written whole instead of looping or leaving an empty line.
            if (!inicio && columna + 1 + Anchura(palabra) > kAncho) {
                o << "\n" << std::string(sangria, ' ');
                columna = sangria;
                inicio = true;
            }
            if (!inicio) {
                o << ' ';
                ++columna;
            }
            o << palabra;
            columna += Anchura(palabra);
            inicio = false;
        }
        if (fin < texto.size() && texto[fin] == '\n') {
            o << "\n" << std::string(sangria, ' ');
            columna = sangria;
            inicio = true;
        }
        i = fin + 1;
    }
    o << "\n";
}

// "  NAME    explanation" lines, as help2man turns them into a list.
void Entrada(std::ostream& o, std::string_view nombre, std::string_view ayuda) {
    o << "  " << nombre;
    std::size_t columna = 2 + Anchura(nombre);
    // Leaves at least two spaces before the explanation: a name of 22 characters ends at column 24
    // and fits, one of 23 gets a line to itself. This also keeps the unsigned subtraction below
    // from going under zero.
    if (columna + 2 > kColumna) {
        o << "\n";
        columna = 0;
    }
    o << std::string(kColumna - columna, ' ');
    Envolver(o, ayuda, kColumna, kColumna);
}

// The first line of the description serves as the summary in the general list; without a line
// feed, find gives npos and the whole text is used.
std::string_view Resumen(const UsoCli& uso) {
    return uso.descripcion.substr(0, uso.descripcion.find('\n'));
}

const OpcionCli* BuscarOpcion(const UsoCli& uso, std::string_view nombre) {
    for (const auto& o : uso.opciones)
        if (o.nombre == nombre)
            return &o;
    return nullptr;
}

std::string Comillas(std::string_view s) {
    return "«" + std::string(s) + "»";
}

} // namespace

bool ArgumentosCli::Tiene(std::string_view opcion) const {
    return std::any_of(opciones.begin(), opciones.end(),
                       [&](const auto& o) { return o.first == opcion; });
}

// An option that takes no value is stored with an empty string, so nullopt means the option was
// not given.
std::optional<std::string> ArgumentosCli::Valor(std::string_view opcion) const {
    for (const auto& o : opciones)
        if (o.first == opcion)
            return o.second;
    return std::nullopt;
}

// Goes through the arguments once, stopping at the first error. Options are stored under the name
// declared in `uso`, which is how Tiene and Valor find them later; the number of positionals is
// checked only at the end.
Resultado<ArgumentosCli> LeerArgumentos(const UsoCli& uso, const std::vector<std::string>& args) {
    using R = Resultado<ArgumentosCli>;
    ArgumentosCli r;
    bool soloPosicionales = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Positional are all arguments after "--", and before it those that do not start with "--"
        // and are not "-h": "-" and "-5" count as positionals.
        if (soloPosicionales || a.size() < 2 || a[0] != '-' || (a[1] != '-' && a != "-h")) {
            r.posicionales.push_back(a);
            continue;
        }
        if (a == "--") {
            soloPosicionales = true;
            continue;
        }
        // Reading goes on after a help request, so a wrong option further along is still reported.
        if (a == "--help" || a == "-h") {
            r.ayuda = true;
            continue;
        }
        // "--out=FILE" is read as "--out FILE".
        const auto igual = a.find('=');
        // Without "=", igual is npos and the name is the whole argument.
        const std::string nombre = a.substr(0, igual);
        const OpcionCli* o = BuscarOpcion(uso, nombre);
        if (!o)
            return R::Error("l'opció " + Comillas(nombre) + " no existeix");
        if (r.Tiene(o->nombre))
            return R::Error("l'opció " + Comillas(nombre) + " està repetida");
        // Options sharing a non-empty group exclude each other; each new one is compared with
        // those already accepted.
        if (!o->grupo.empty())
            for (const auto& [otra, valor] : r.opciones)
                if (const OpcionCli* x = BuscarOpcion(uso, otra); x && x->grupo == o->grupo)
                    return R::Error("les opcions " + Comillas(otra) + " i " + Comillas(nombre) +
                                    " no es poden fer servir juntes");
        std::string valor;
        if (o->valor.empty()) {
            // Even an empty value is refused here: "--draft=" fails just as "--draft=x" does.
            if (igual != std::string::npos)
                return R::Error("l'opció " + Comillas(nombre) + " no porta cap valor");
        } else if (igual != std::string::npos) {
            // "--out=" gives an empty value and is accepted; only what follows the first "=" is
            // taken, so the value may itself contain "=".
            valor = a.substr(igual + 1);
        } else if (i + 1 < args.size()) {
            // The next argument is consumed whatever it looks like, even with a leading dash; ++i
            // keeps the loop from reading it again.
            valor = args[++i];
        } else {
            return R::Error("falta el valor " + std::string(o->valor) + " de l'opció " +
                            Comillas(nombre));
        }
        r.opciones.emplace_back(std::string(o->nombre), std::move(valor));
    }
    // Help needs no positionals, so their number is not checked.
    if (r.ayuda)
        return r;
    if (r.posicionales.size() < uso.minimo) {
        const std::size_t falta = r.posicionales.size();
        // The count of those given is also the index of the first one missing: with one given and
        // two needed, argumentos[1] is named. The general message covers a minimum larger than the
        // described list.
        if (falta < uso.argumentos.size())
            return R::Error("falta l'argument " + std::string(uso.argumentos[falta].nombre));
        return R::Error("falten arguments");
    }
    // With a maximum of 1, index 1 is the first argument too many.
    if (r.posicionales.size() > uso.maximo)
        return R::Error("sobra l'argument " + Comillas(r.posicionales[uso.maximo]));
    return r;
}

std::string TextoUso(const UsoCli& uso) {
    std::ostringstream o;
    bool primera = true;
    for (const auto forma : uso.sinopsis) {
        o << (primera ? "Ús: " : "  o: ") << uso.programa << " " << forma << "\n";
        primera = false;
    }
    return o.str();
}

std::string TextoAyuda(const UsoCli& uso) {
    std::ostringstream o;
    o << TextoUso(uso) << "\n";
    Envolver(o, uso.descripcion, 0, 0);
    if (!uso.argumentos.empty()) {
        o << "\nArguments:\n";
        for (const auto& a : uso.argumentos)
            Entrada(o, a.nombre, a.ayuda);
    }
    if (!uso.opciones.empty()) {
        o << "\nOpcions:\n";
        for (const auto& x : uso.opciones)
            Entrada(o,
                    x.valor.empty() ? std::string(x.nombre)
                                    : std::string(x.nombre) + " " + std::string(x.valor),
                    x.ayuda);
    }
    return o.str();
}

// `comandos` gives the order of the list; with `completa`, the full help of each command follows
// in that same order.
std::string TextoAyudaGeneral(const std::vector<const UsoCli*>& comandos, bool completa) {
    std::ostringstream o;
    o << "Ús: vintara-cli [--home DIR] [--timeout SEGONS] ORDRE [ARGUMENTS...]\n\n";
    Envolver(o,
             "Vintara sense finestres: crea, valida, presenta i imprimeix les justificacions "
             "de la carpeta de treball, per a treballs per lots i guions.",
             0, 0);
    o << "\nOpcions generals:\n";
    Entrada(o, "--home DIR",
            "Carpeta de treball; si no s'indica, VINTARA_HOME, i si no, "
            "$XDG_DATA_HOME/Vintara.");
    Entrada(o, "--timeout SEGONS",
            "Temps màxim de cada intercanvi amb el servidor de l'agència, de 1 a 86400 segons, "
            "per lentament que respongui.");
    Entrada(o, "-h, --help", "Mostra aquesta ajuda i surt.");
    Entrada(o, "--help-all", "Mostra aquesta ajuda i la de cada ordre, i surt.");
    Entrada(o, "-V, --version", "Mostra la versió i surt.");
    o << "\nOrdres:\n";
    for (const UsoCli* c : comandos)
        Entrada(o, c->nombre, Resumen(*c));
    o << "\nCodis de sortida:\n";
    Entrada(o, "0", "Correcte.");
    Entrada(o, "1", "L'ordre ha fallat (el missatge n'explica el motiu).");
    Entrada(o, "2", "Ús incorrecte: ordre, arguments o opcions que no s'entenen.");
    Entrada(o, "3", "Errors de validació (validate, obtain-code) o files refusades (import).");
    Entrada(o, "4",
            "Una altra finestra o ordre està escrivint la sol·licitud o la configuració "
            "(el missatge diu qui i des de quan).");
    Entrada(o, "130", "Interrompuda (Ctrl+C o senyal de terminació).");
    o << "\nEntorn:\n";
    Entrada(o, "VINTARA_HOME", "Carpeta de treball quan no s'indica --home.");
    Entrada(o, "VINTARA_CLAVE_CIFRADO",
            "Contrasenya dels fitxers xifrats de la carpeta de treball.");
    Entrada(o, "VINTARA_RECURSOS",
            "Carpeta dels recursos de la instal·lació; si no, ../share/vintara des de la "
            "carpeta del programa.");
    o << "\n";
    Envolver(o,
             "Els missatges surten per la sortida d'errors; els resultats (codis, camins, "
             "documents), per la sortida estàndard. Ajuda d'una ordre: vintara-cli help ORDRE.",
             0, 0);
    // "*Title*" lines are where help2man starts a section of the manual page.
    if (completa)
        for (const UsoCli* c : comandos)
            o << "\n*Ordre " << c->nombre << "*\n\n" << TextoAyuda(*c);
    return o.str();
}

// `uso` is null when no command applies; the message then carries the program's general usage
// instead of the command's.
std::string TextoErrorUso(const UsoCli* uso, std::string_view mensaje) {
    std::ostringstream o;
    o << "vintara-cli";
    if (uso)
        o << " " << uso->nombre;
    o << ": " << mensaje << "\n";
    if (uso)
        o << TextoUso(*uso) << "Més informació: vintara-cli help " << uso->nombre << "\n";
    else
        o << "Ús: vintara-cli [--home DIR] [--timeout SEGONS] ORDRE [ARGUMENTS...]\n"
             "Més informació: vintara-cli --help\n";
    return o.str();
}

} // namespace vintara::cli
