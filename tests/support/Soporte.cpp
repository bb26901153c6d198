/*
 * Gives tests scratch folders, configured paths, file and process helpers, and a way to run
 * programs and read what they print. Ejecutar sends the child's output to files in a
 * CarpetaTemporal of its own and reads both back into strings before that folder goes. Cli puts
 * the path of the built client before the arguments and hands over to Ejecutar. The path functions
 * throw when their environment variable is unset, while a program that cannot start is reported
 * through the result.
 */
#include "Soporte.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "storage/Documento.h"

namespace vintara::test {
namespace fs = std::filesystem;

CarpetaTemporal::CarpetaTemporal() {
    std::string plantilla = (fs::temp_directory_path() / "vintara-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs the writable string, and ruta_ can be set
    // only afterwards.
    if (::mkdtemp(plantilla.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    ruta_ = plantilla;
}

CarpetaTemporal::~CarpetaTemporal() {
    std::error_code ec;
    // A folder left read-only would keep its entries, so owner access is added back first. Errors
    // go to ec so that neither call throws out of the destructor.
    fs::permissions(ruta_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(ruta_, ec);
}

static fs::path DesdeEntorno(const char* var) {
    const char* v = std::getenv(var);
    if (v == nullptr)
        throw std::runtime_error(std::string(var) + " not set");
    return v;
}

fs::path Fixtures() {
    return DesdeEntorno("VINTARA_FIXTURES");
}
fs::path Recursos() {
    return DesdeEntorno("VINTARA_RECURSOS");
}
fs::path BinDir() {
    return DesdeEntorno("VINTARA_BIN");
}

void MarcarPresentada(const fs::path& documento, const std::string& estado,
                      const std::string& codigo) {
    vintara::TSolicitud d = vintara::TSolicitud::Cargar(documento);
    d.PonerCabecera("estado", estado);
    d.PonerCabecera("codigoZEFOR", codigo);
    d.Guardar(documento);
}

std::vector<int> HijosJava(int padre) {
    std::vector<int> r;
    for (const auto& e : fs::directory_iterator("/proc")) {
        const std::string n = e.path().filename().string();
        if (n.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::ifstream f(e.path() / "stat");
        std::string stat((std::istreambuf_iterator<char>(f)), {});
        // pid (comm) state ppid ...
        const auto cierre = stat.rfind(')');
        // A process that ends after the listing leaves no text to read and is skipped here. The
        // last ')' closes the name even if the name contains one: in "4321 (java) S 4300" it is at
        // 10, so the rest starts at 12 and gives state S and parent 4300.
        if (cierre == std::string::npos || stat.find("(java)") == std::string::npos)
            continue;
        std::istringstream resto(stat.substr(cierre + 2));
        std::string estado;
        int ppid = 0;
        resto >> estado >> ppid;
        if (ppid == padre)
            r.push_back(std::stoi(n));
    }
    return r;
}

std::string LeerTodo(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

void EscribirTodo(const fs::path& p, const std::string& bytes) {
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ListarCarpeta(const fs::path& carpeta) {
    std::vector<std::string> v;
    for (const auto& e : fs::directory_iterator(carpeta))
        v.push_back(e.path().filename().string());
    std::sort(v.begin(), v.end());
    std::string s;
    for (const auto& n : v)
        s += n + ";";
    return s;
}

} // namespace vintara::test

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace vintara::test {

SalidaProceso Ejecutar(const std::vector<std::string>& argv,
                       const std::vector<std::string>& entorno) {
    CarpetaTemporal dir;
    const auto out = dir / "out";
    const auto err = dir / "err";
    posix_spawn_file_actions_t acc;
    posix_spawn_file_actions_init(&acc);
    // Files take output of any length while the parent waits; a pipe nobody reads would fill up
    // and block the child.
    posix_spawn_file_actions_addopen(&acc, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&acc, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        env.emplace_back(*e);
    env.insert(env.end(), entorno.begin(), entorno.end());
    // Pointers are taken only once env is complete, since growing it could move the strings.
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    pid_t pid = 0;
    SalidaProceso r;
    if (posix_spawn(&pid, args[0], &acc, nullptr, args.data(), envp.data()) != 0) {
        posix_spawn_file_actions_destroy(&acc);
        return r;
    }
    posix_spawn_file_actions_destroy(&acc);
    int st = 0;
    waitpid(pid, &st, 0);
    // A child ended by a signal gives 128 plus the signal number, so signal 9 gives 137; -1 stays
    // the mark of a failed start.
    r.codigo = WIFEXITED(st) ? WEXITSTATUS(st) : 128 + WTERMSIG(st);
    r.out = LeerTodo(out);
    r.err = LeerTodo(err);
    return r;
}

SalidaProceso Cli(const std::vector<std::string>& args) {
    std::vector<std::string> v{(BinDir() / "src" / "vintara-cli").string()};
    v.insert(v.end(), args.begin(), args.end());
    return Ejecutar(v);
}

void PrepararCarpetaJava(const fs::path& trabajo) {
    fs::create_directories(trabajo / "temporals");
    // copy_file throws when the target exists, so trabajo must not hold these files yet.
    for (const auto& e : fs::directory_iterator(BinDir() / "java"))
        if (e.is_regular_file())
            fs::copy_file(e.path(), trabajo / e.path().filename());
    for (const auto& e : fs::directory_iterator(Recursos() / "java"))
        fs::copy_file(e.path(), trabajo / e.path().filename());
}

// The variable belongs to the whole process, and Ejecutar copies the environment, so programs
// started meanwhile receive it too.
BibliotecasAusentes::BibliotecasAusentes(const char* sonames) {
    ::setenv("VINTARA_BIBLIOTECA_AUSENTE", sonames, 1);
}
BibliotecasAusentes::~BibliotecasAusentes() {
    ::unsetenv("VINTARA_BIBLIOTECA_AUSENTE");
}

} // namespace vintara::test
