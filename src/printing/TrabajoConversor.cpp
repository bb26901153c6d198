#include "printing/TrabajoConversor.h"

#include <cstdio>
#include <system_error>

#include "printing/OpcionMemoriaJava.h"
#include "printing/TXMLTFORMS.h"
#include "printing/TextosImpresion.h"
#include "storage/EscrituraAtomica.h"
#include "storage/Utilidades/Codificacion.h"
#include "storage/Utilidades/Errores.h"
#include "storage/Utilidades/Procesos.h"
#include "storage/Xml.h"

namespace vintara {
namespace fs = std::filesystem;

namespace {

// Class paths of the runs as the converter's installation names them; jars that are not
// installed are skipped by Java, the converter's own jars name Debian's in their manifests.
constexpr std::string_view ClasesConversion =
    ".:Brenvo.jar:Trimel.jar:iText-2.0.8.jar:ss_css2.jar:jdom.jar:xercesImpl.jar:xml-apis.jar:"
    "saxpath.jar:jaxen-core.jar:jaxen-jdom.jar";
constexpr std::string_view ClasesPaginacion = ".:Sefrud.jar:Trimel.jar:iText-2.0.8.jar:ss_css2.jar";
constexpr std::string_view ClaseFusion = "velmo/conversores/paginacionpdf/PdfMerge";
constexpr std::string_view ClasePostProceso = "velmo/conversores/paginacionpdf/PostProcesoCabsPies";
constexpr std::string_view Marca = "#codigoZEFOR#";

std::vector<std::string> Inicio(const std::string& memoria,
                                const std::vector<std::string>& opciones, std::string_view clases) {
    std::vector<std::string> a{memoria};
    a.insert(a.end(), opciones.begin(), opciones.end());
    a.emplace_back("-cp");
    a.emplace_back(clases);
    return a;
}

std::string Reemplazar(std::string texto, std::string_view que, std::string_view por) {
    std::string r;
    r.reserve(texto.size());
    std::size_t desde = 0;
    for (auto p = texto.find(que); p != std::string::npos; p = texto.find(que, desde)) {
        r.append(texto, desde, p - desde);
        r += por;
        desde = p + que.size();
    }
    r.append(texto, desde);
    return r;
}

// Removes every file of the job when the job ends, however it ends.
class FicherosTrabajo {
public:
    ~FicherosTrabajo() {
        for (const auto& f : ficheros_) {
            std::error_code ec;
            fs::remove(f, ec);
        }
    }
    const fs::path& Anadir(fs::path f) { return ficheros_.emplace_back(std::move(f)); }

private:
    std::vector<fs::path> ficheros_;
};

std::optional<fs::file_time_type> Fecha(const fs::path& f) {
    std::error_code ec;
    auto t = fs::last_write_time(f, ec);
    if (ec)
        return std::nullopt;
    return t;
}

} // namespace

std::string BaseTrabajo(const fs::path& salida) {
    const std::string n = salida.filename().string();
    return n.substr(0, n.find('.'));
}

std::string NombrePagina(const std::string& base, std::size_t pagina, std::string_view extension) {
    char nn[24];
    std::snprintf(nn, sizeof nn, "%02zu", pagina);
    return base + "temp" + nn + std::string(extension);
}

std::vector<std::string> ArgumentosConversion(const std::string& memoria,
                                              const std::vector<std::string>& opciones,
                                              const fs::path& comunicacion,
                                              const std::string& fuentes) {
    auto a = Inicio(memoria, opciones, ClasesConversion);
    a.emplace_back("Brenvo");
    a.push_back(comunicacion.string());
    a.push_back(fuentes);
    return a;
}

std::vector<std::string> ArgumentosFusion(const std::string& memoria,
                                          const std::vector<std::string>& opciones,
                                          const fs::path& trabajo, const fs::path& total) {
    auto a = Inicio(memoria, opciones, ClasesPaginacion);
    a.emplace_back(ClaseFusion);
    a.push_back((trabajo / "temporals").string());
    a.push_back(total.string());
    return a;
}

std::vector<std::string> ArgumentosPostProceso(const std::string& memoria,
                                               const std::vector<std::string>& opciones,
                                               bool borrador, const fs::path& total,
                                               const fs::path& salida, const std::string& fuentes) {
    auto a = Inicio(memoria, opciones, ClasesPaginacion);
    a.emplace_back(ClasePostProceso);
    a.emplace_back(borrador ? "xml_borrador.xtf" : "");
    for (const char* s : {"", "", "", "ini_t.xtf", "par_t.xtf", "imp_t.xtf", "2.5", "1", "0"})
        a.emplace_back(s);
    a.push_back(total.string());
    a.push_back(salida.string());
    a.push_back(fuentes);
    return a;
}

std::string PeticionComApp(const std::vector<fs::path>& paginas) {
    TXml xml = TXml::Nuevo("comApp");
    const NodoXml raiz = xml.Raiz();
    for (const char* h : {"conf", "params", "workPaths", "appPaths", "signaturePDF",
                          "signatureXMLZIP", "savePDF", "response"})
        AnadirHijo(raiz, h);
    const NodoXml lista = AnadirHijo(BuscarHijo(raiz, "workPaths"), "inFiles");
    for (const auto& p : paginas)
        AnadirHijo(lista, "inFile", p.string());
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + XmlNodo(raiz) + "\n";
}

void TXMLTFORMS::GenerarPDF(const fs::path& java, const fs::path& trabajo, bool electronico,
                            const std::string& codigo, const fs::path& salida,
                            const EntornoConversor& entorno) const {
    const fs::path W = trabajo.lexically_normal();
    const fs::path T = W / "temporals";
    const std::string B = BaseTrabajo(salida);
    std::error_code ec;
    fs::create_directories(T, ec);

    FicherosTrabajo ficheros;
    // A failure file left by an earlier, interrupted job must not be taken for this one's.
    const fs::path fallo = ficheros.Anadir(fs::path(salida.string() + ".txt"));
    fs::remove(fallo, ec);

    std::vector<fs::path> paginas;
    for (std::size_t i = 0; i < NumeroDocumentos(); ++i) {
        const fs::path xml = ficheros.Anadir(T / NombrePagina(B, i, ".xml"));
        ficheros.Anadir(T / NombrePagina(B, i, ".pdf"));
        EscribirFicheroAtomico(xml, "<?xml version=\"1.0\" encoding=\"windows-1252\"?>" +
                                        Utf8ACp1252(TextoDocumento(i)));
        paginas.push_back(xml);
    }
    const fs::path comunicacion = ficheros.Anadir(T / (B + "comunicacion.xml"));
    EscribirFicheroAtomico(comunicacion, PeticionComApp(paginas));
    const fs::path total = ficheros.Anadir(T / (B + "tempTotal.pdf"));

    const std::string X = OpcionMemoriaJava(entorno.sistema);
    const std::string& F = entorno.carpetaFuentes;
    const auto& O = entorno.opcionesJvm;

    EjecutarYEsperar(java.string(), ArgumentosConversion(X, O, comunicacion, F), W,
                     entorno.alEsperar, entorno.limite);
    {
        const TXml respuesta = TXml::Leer(LeerFichero(comunicacion));
        const NodoXml r = BuscarHijo(respuesta.Raiz(), "response");
        const NodoXml error = BuscarHijo(r, "error");
        const std::string estado = TextoNodo(BuscarHijo(r, "state"));
        const std::string codigoError = TextoNodo(BuscarHijo(error, "code"));
        std::string descripcion = TextoNodo(BuscarHijo(error, "description"));
        if (estado != "0" && !(estado == "1" && codigoError == "0")) {
            // A converter that died before answering leaves the request as it was written.
            if (descripcion.empty())
                descripcion = std::string(TextosImpresion::ConversorSinResposta);
            throw ErrorVintara(descripcion);
        }
        if (estado == "1" && entorno.informar)
            entorno.informar(descripcion);
    }

    EjecutarYEsperar(java.string(), ArgumentosFusion(X, O, W, total), W, entorno.alEsperar,
                     entorno.limite);

    const char* fuentes[] = {"xml_p_ini_codigo", "xml_p_par_codigo", "xml_p_imp_codigo"};
    const char* destinos[] = {"ini_t.xtf", "par_t.xtf", "imp_t.xtf"};
    for (int i = 0; i < 3; ++i) {
        const fs::path origen =
            W / (std::string(fuentes[i]) + (electronico ? "_telem" : "") + ".xtf");
        const fs::path destino = ficheros.Anadir(W / destinos[i]);
        EscribirFicheroAtomico(destino, Reemplazar(LeerFichero(origen), Marca, codigo));
    }

    const auto antes = Fecha(salida);
    EjecutarYEsperar(java.string(), ArgumentosPostProceso(X, O, codigo.empty(), total, salida, F),
                     W, entorno.alEsperar, entorno.limite);

    if (fs::exists(fallo, ec)) {
        const std::string texto = LeerFichero(fallo);
        fs::remove(fallo, ec);
        if (texto.find(TextosImpresion::ProcesoSinAcceso) != std::string::npos)
            throw ErrorVintara(std::string(TextosImpresion::ComproveArxiu) + "\r'" +
                               salida.string() + "'\r" +
                               std::string(TextosImpresion::NoEstigaUtilitzat));
        throw ErrorVintara(texto);
    }
    const auto despues = Fecha(salida);
    if (!despues || (antes && *antes == *despues))
        throw ErrorVintara(std::string(TextosImpresion::ConversorSinDocumento) + "'" +
                           salida.string() + "'.");
}

} // namespace vintara
