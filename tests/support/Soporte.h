#pragma once
// Shared test helpers: a temporary folder removed at the end, fixture and resource paths.
#include <filesystem>
#include <string>
#include <vector>

namespace vintara::test {

class CarpetaTemporal {
public:
    CarpetaTemporal();
    ~CarpetaTemporal();
    CarpetaTemporal(const CarpetaTemporal&) = delete;
    CarpetaTemporal& operator=(const CarpetaTemporal&) = delete;
    const std::filesystem::path& ruta() const { return ruta_; }
    std::filesystem::path operator/(const std::string& nombre) const { return ruta_ / nombre; }

private:
    std::filesystem::path ruta_;
};

std::filesystem::path Fixtures(); // tests/fixtures
std::filesystem::path Recursos(); // resources/
std::filesystem::path BinDir();   // build folder
std::string LeerTodo(const std::filesystem::path& p);
// Rewrites a stored document as one that obtained `codigo` in `estado` ("Presentada",
// "PresentadaM"), as a submission leaves it.
void MarcarPresentada(const std::filesystem::path& documento, const std::string& estado,
                      const std::string& codigo);
void EscribirTodo(const std::filesystem::path& p, const std::string& bytes);
// Names of the entries of a folder, sorted (to check nothing was left behind).
std::string ListarCarpeta(const std::filesystem::path& carpeta);
// VINTARA_BIBLIOTECA_AUSENTE set to the sonames while the object lives: those libraries
// count as missing, as on a broken installation.
class BibliotecasAusentes {
public:
    explicit BibliotecasAusentes(const char* sonames);
    ~BibliotecasAusentes();
    BibliotecasAusentes(const BibliotecasAusentes&) = delete;
    BibliotecasAusentes& operator=(const BibliotecasAusentes&) = delete;
};
// The java processes whose parent is `padre`, read from /proc.
std::vector<int> HijosJava(int padre);
// The converter's working folder as a workspace holds it: our jars from the build and the
// converter's resources, with an empty temporals/.
void PrepararCarpetaJava(const std::filesystem::path& trabajo);

} // namespace vintara::test

namespace vintara::test {

struct SalidaProceso {
    int codigo = -1;
    std::string out;
    std::string err;
};
// Runs a program with an argument vector (no shell) and captures its output.
SalidaProceso Ejecutar(const std::vector<std::string>& argv,
                       const std::vector<std::string>& entorno = {});
// Runs the vintara-cli of this build.
SalidaProceso Cli(const std::vector<std::string>& args);

} // namespace vintara::test
