/*
 * Loads the test agency's project list into a map keyed by project code and answers lookups on it.
 * Cargar reads the index line by line, splits each on tabs, turns the state word into an enum and,
 * for justifiable projects, loads the XML answer too. The first fault throws, so a catalogue
 * exists only when the whole index was accepted. Nothing changes the map afterwards.
 */
#include "CatalogoProyectos.h"

#include <sstream>

#include "storage/Utilidades/Errores.h"
#include "storage/Utilidades/Ficheros.h"
#include "storage/Xml.h"

namespace vintara::agencia {
namespace fs = std::filesystem;

namespace {

// Keeps empty fields, so positions stay fixed: "a", tab, tab, "b" gives three fields with an empty
// one in the middle, and a final tab adds an empty last field.
std::vector<std::string> PartirTabuladores(const std::string& linea) {
    std::vector<std::string> campos;
    std::string::size_type inicio = 0;
    while (true) {
        const auto tab = linea.find('\t', inicio);
        campos.push_back(linea.substr(inicio, tab == std::string::npos ? tab : tab - inicio));
        if (tab == std::string::npos)
            return campos;
        inicio = tab + 1;
    }
}

EstadoProyecto LeerEstado(const std::string& texto, const std::string& donde) {
    if (texto == "ok")
        return EstadoProyecto::Justificable;
    if (texto == "nojustificable")
        return EstadoProyecto::NoJustificable;
    if (texto == "wsacceso")
        return EstadoProyecto::ServicioCaido;
    throw ErrorVintara(donde + ": estat desconegut \"" + texto + "\"");
}

} // namespace

std::string PrefijoConvocatoria(const std::string& codigoProyecto) {
    return codigoProyecto.substr(0, codigoProyecto.find('-'));
}

CatalogoProyectos CatalogoProyectos::Cargar(const fs::path& carpeta) {
    CatalogoProyectos c;
    const fs::path indice = carpeta / "proyectos.txt";
    std::istringstream in(LeerFichero(indice));
    std::string linea;
    // n also counts blank and comment lines, so that error messages give the real line in the
    // file.
    for (int n = 1; std::getline(in, linea); ++n) {
        if (!linea.empty() && linea.back() == '\r')
            linea.pop_back();
        if (linea.empty() || linea[0] == '#')
            continue;
        const std::string donde = indice.string() + ":" + std::to_string(n);
        const auto campos = PartirTabuladores(linea);
        // All five fields are required in each state, although the last, the XML file name, is
        // used for justifiable projects only.
        if (campos.size() != 5)
            throw ErrorVintara(donde + ": s'esperaven 5 camps separats per tabulador");
        ProyectoAgencia p;
        p.codigo = campos[0];
        p.codigoWeb = campos[1];
        p.estado = LeerEstado(campos[2], donde);
        p.telematico = campos[3] == "S";
        if (p.estado == EstadoProyecto::Justificable) {
            p.datos = LeerFichero(carpeta / campos[4]);
            try {
                TXml::Leer(p.datos); // a broken fixture is a setup fault, not an answer
            } catch (const ErrorVintara& e) {
                throw ErrorVintara(donde + ": " + e.what());
            }
        }
        // A project code that appears twice keeps its last line.
        c.proyectos_[p.codigo] = std::move(p);
    }
    return c;
}

// The pointer refers into the map: it is valid while the catalogue lives. Null means an unknown
// code.
const ProyectoAgencia* CatalogoProyectos::Buscar(const std::string& codigo) const {
    const auto it = proyectos_.find(codigo);
    return it == proyectos_.end() ? nullptr : &it->second;
}

bool CatalogoProyectos::ConvocatoriaTelematica(const std::string& prefijo) const {
    // One electronic project is enough: if IND12-0002 is marked "S", the call IND12 is electronic
    // for IND12-0001 as well.
    for (const auto& [codigo, p] : proyectos_)
        if (p.telematico && PrefijoConvocatoria(codigo) == prefijo)
            return true;
    return false;
}

} // namespace vintara::agencia
