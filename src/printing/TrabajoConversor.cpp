/*
 * Turns the pages of a print document into one finished PDF by running a Java converter as a
 * separate process. GenerarPDF passes the job to Generar, which chooses between one launcher run
 * and three separate runs, and both write to a provisional output. The one-run way streams records
 * from RegistrosTrabajo to a converter kept running or to a fresh process; the three-run way
 * passes files through a private folder. Generar confirms the output last, once no failure text
 * was left and the document is complete. Failures travel as ErrorVintara, so the cleanup of a job
 * rests on destructors.
 */
#include "printing/TrabajoConversor.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "printing/CarpetaPrivadaTrabajo.h"
#include "printing/ConversorResidente.h"
#include "printing/OpcionMemoriaJava.h"
#include "printing/RellenarPlantilla.h"
#include "printing/SalidaProvisional.h"
#include "printing/TXMLTFORMS.h"
#include "printing/TextoOculto.h"
#include "printing/TextosImpresion.h"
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
constexpr std::string_view ClaseLanzador = "velmo.conversores.lanzador.LanzadorConversor";
// Stands in the header templates where the job's code goes. PlantillasCabecera replaces it, and
// with an empty code nothing is left in its place.
constexpr std::string_view Marca = "#codigoZEFOR#";

// Options for the JVM have to come before the main class, since Java hands whatever follows the
// class name to the program. Callers therefore append the class name next and their own arguments
// after it.
std::vector<std::string> Inicio(const std::string& memoria,
                                const std::vector<std::string>& opciones, std::string_view clases) {
    std::vector<std::string> a{memoria};
    a.insert(a.end(), opciones.begin(), opciones.end());
    a.emplace_back("-cp");
    a.emplace_back(clases);
    return a;
}

// Job files are temporary and private: written plainly (no sync), readable by the user only.
void EscribirPlano(const fs::path& ruta, std::string_view bytes) {
    // O_CLOEXEC keeps the descriptor from leaking into the Java processes started later. The mode
    // 0600 only applies when the file is created here.
    const int fd = ::open(ruta.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    bool ok = fd >= 0;
    // write may take fewer bytes than it is offered, so the loop goes on from where it stopped: of
    // 10000 bytes with 4096 taken, the next call offers the remaining 5904. Empty content skips
    // the loop and leaves an empty file.
    for (std::size_t hecho = 0; ok && hecho < bytes.size();) {
        const ssize_t w = ::write(fd, bytes.data() + hecho, bytes.size() - hecho);
        if (w < 0 && errno == EINTR)
            continue;
        // A return of zero counts as a failure too; taken as progress, it would keep the loop
        // turning without end.
        ok = w > 0;
        if (ok)
            hecho += static_cast<std::size_t>(w);
    }
    // Kept before close, which could overwrite the reason a write failed.
    const int error = errno;
    if (fd >= 0 && ::close(fd) != 0)
        ok = false;
    if (!ok)
        throw ErrorVintara(std::string(TextosImpresion::NoEscrito) + ruta.string() + ": " +
                           std::strerror(error));
}

// What a page file holds: the page as it prints (the T-FORMS text sent to the agency keeps
// its hidden blocks).
std::string ContenidoPagina(const TXMLTFORMS& t, std::size_t i) {
    // The declaration and the bytes have to agree, so the UTF-8 text is converted to windows-1252
    // after its hidden blocks are taken out. Both ways of running the converter get their pages
    // from here.
    return "<?xml version=\"1.0\" encoding=\"windows-1252\"?>" +
           Utf8ACp1252(SinTextoOculto(t.TextoDocumento(i)));
}

// The header/footer templates of a job, code filled in (targets ini_t, par_t, imp_t).
std::array<std::string, 3> PlantillasCabecera(const fs::path& W, bool electronico,
                                              const std::string& codigo) {
    // The order is a contract: RegistrosTrabajo sends positions 0, 1 and 2 as primera, seguents
    // and darrera, and TresEjecuciones writes them under DestinosCabecera. For an electronic job,
    // position 1 is read from xml_p_par_codigo_telem.xtf.
    const char* fuentes[] = {"xml_p_ini_codigo", "xml_p_par_codigo", "xml_p_imp_codigo"};
    std::array<std::string, 3> r;
    for (int i = 0; i < 3; ++i)
        r[static_cast<std::size_t>(i)] = ReemplazarTodo(
            LeerFichero(W / (std::string(fuentes[i]) + (electronico ? "_telem" : "") + ".xtf")),
            Marca, codigo);
    return r;
}
// Runs parallel to the array PlantillasCabecera returns; reordering one without the other would
// put a template under the wrong name.
constexpr const char* DestinosCabecera[] = {"ini_t.xtf", "par_t.xtf", "imp_t.xtf"};

// The converter's response (a comApp document): fails the job, or shows its remark.
void EvaluarRespuesta(const std::string& comApp, const EntornoConversor& entorno) {
    // With an empty response these stay empty, which the test below takes as a failure, so a
    // silent converter is never mistaken for a successful one.
    std::string estado, codigoError, descripcion;
    if (!comApp.empty()) {
        const TXml respuesta = TXml::Leer(comApp);
        const NodoXml r = BuscarHijo(respuesta.Raiz(), "response");
        const NodoXml error = BuscarHijo(r, "error");
        estado = TextoNodo(BuscarHijo(r, "state"));
        codigoError = TextoNodo(BuscarHijo(error, "code"));
        descripcion = TextoNodo(BuscarHijo(error, "description"));
    }
    // State "0" passes, and state "1" passes only with code "0". State "1" with code "7", or state
    // "2", throws the converter's description.
    if (estado != "0" && !(estado == "1" && codigoError == "0")) {
        // A converter that died before answering leaves no response.
        if (descripcion.empty())
            descripcion = std::string(TextosImpresion::ConversorSinResposta);
        throw ErrorVintara(descripcion);
    }
    // State "1" can only get here with code "0", as the other codes have thrown above; its
    // description is a remark and not an error.
    if (estado == "1" && entorno.informar)
        entorno.informar(descripcion);
}

} // namespace

// Cuts at the first dot, not the last: "acta.v2.pdf" gives "acta". Without a dot, find returns
// npos and substr keeps the whole name.
std::string BaseTrabajo(const fs::path& salida) {
    const std::string n = salida.filename().string();
    return n.substr(0, n.find('.'));
}

// Two digits are a minimum, not a limit: base "acta" with ".xml" gives "actatemp03.xml" for page 3
// and "actatemp100.xml" for page 100. The buffer has room for the 20 digits of the largest 64-bit
// number.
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
                                          const fs::path& carpeta, const fs::path& total) {
    // The merge is told a folder and not a list of pages, so what it joins depends on what the
    // conversion left in that folder.
    auto a = Inicio(memoria, opciones, ClasesPaginacion);
    a.emplace_back(ClaseFusion);
    a.push_back(carpeta.string());
    a.push_back(total.string());
    return a;
}

std::vector<std::string> ArgumentosPostProceso(const std::string& memoria,
                                               const std::vector<std::string>& opciones,
                                               bool borrador, const fs::path& plantillas,
                                               const fs::path& total, const fs::path& salida,
                                               const std::string& fuentes) {
    auto a = Inicio(memoria, opciones, ClasesPaginacion);
    a.emplace_back(ClasePostProceso);
    // Arguments are told apart by position, so a job with a code still passes an empty string
    // here, and the three empty ones below hold their places too. Dropping one would shift all
    // that follow.
    a.emplace_back(borrador ? "xml_borrador.xtf" : "");
    for (const char* s : {"", "", ""})
        a.emplace_back(s);
    for (const char* d : DestinosCabecera)
        a.push_back((plantillas / d).string());
    // The same values ParametrosCabecera gives the launcher, followed there too by the fonts
    // folder; a change to one list without the other would make the two ways of printing differ.
    for (const char* s : {"2.5", "1", "0"})
        a.emplace_back(s);
    a.push_back(total.string());
    a.push_back(salida.string());
    a.push_back(fuentes);
    return a;
}

std::string ArchivoClasesPara(const fs::path& java, const fs::path& carpeta) {
    // FNV-1a over the runtime's and the jars' identities.
    std::uint64_t h = 1469598103934665603ull;
    // Adds one field to the hash, byte by byte, with unsigned arithmetic that wraps by design. The
    // closing 0xff, which UTF-8 text does not contain, marks the field's end, so "ab" then "c"
    // hashes differently from "a" then "bc".
    auto mezclar = [&h](std::string_view t) {
        for (unsigned char c : t)
            h = (h ^ c) * 1099511628211ull;
        h = (h ^ 0xff) * 1099511628211ull;
    };
    std::error_code ec;
    for (const fs::path& f : {java, carpeta / JarLanzador, fs::path("/usr/share/java/itext.jar"),
                              fs::path("/usr/share/java/core-renderer.jar")}) {
        // canonical follows symbolic links, so pointing a link at another Java changes the name
        // even though the given path stays the same. A file that is not there adds nothing, and
        // the rest still count.
        const fs::path real = fs::canonical(f, ec);
        if (ec)
            continue;
        mezclar(real.string());
        mezclar(std::to_string(fs::file_size(real, ec)));
        mezclar(std::to_string(fs::last_write_time(real, ec).time_since_epoch().count()));
    }
    // Sixteen hexadecimal digits padded with zeros make a name of 30 characters, which fits the
    // buffer. PonerArchivoClases recognises old archives by this same prefix and suffix, so the
    // three have to change together.
    char nombre[40];
    std::snprintf(nombre, sizeof nombre, "Conversor-%016llx.jsa",
                  static_cast<unsigned long long>(h));
    return nombre;
}

namespace {

// The launcher's counterpart of Inicio. The jar and the archive are given by bare name, so they
// resolve against the folder the process runs in.
std::vector<std::string> InicioLanzador(const std::string& memoria,
                                        const std::vector<std::string>& opciones,
                                        const std::optional<ArchivoClases>& archivo) {
    std::vector<std::string> a{memoria};
    a.insert(a.end(), opciones.begin(), opciones.end());
    if (archivo) {
        // An archive this Java still cannot use is skipped without a word: the run is only
        // slower.
        a.push_back((archivo->crear ? "-XX:ArchiveClassesAtExit=" : "-XX:SharedArchiveFile=") +
                    archivo->nombre);
        a.emplace_back("-Xlog:cds=off");
        a.emplace_back("-Xlog:cds+dynamic=off");
    }
    // The class path is the same for making and for mapping an archive, as Java only accepts an
    // archive whose class path matches.
    a.emplace_back("-cp");
    a.emplace_back(JarLanzador);
    a.emplace_back(ClaseLanzador);
    return a;
}

void ParametrosCabecera(std::vector<std::string>& a, const std::string& fuentes) {
    for (const char* s : {"2.5", "1", "0"})
        a.emplace_back(s);
    a.push_back(fuentes);
}

} // namespace

std::vector<std::string> ArgumentosLanzador(const std::string& memoria,
                                            const std::vector<std::string>& opciones,
                                            const std::optional<ArchivoClases>& archivo,
                                            const fs::path& salida, const std::string& fuentes) {
    auto a = InicioLanzador(memoria, opciones, archivo);
    a.push_back(salida.string());
    ParametrosCabecera(a, fuentes);
    return a;
}

// Takes the place of ArgumentosLanzador for a converter that serves many jobs: "--residente"
// stands where the output path would, since that path is given with each job.
std::vector<std::string> ArgumentosResidente(const std::string& memoria,
                                             const std::vector<std::string>& opciones,
                                             const std::optional<std::string>& archivo,
                                             const std::string& fuentes) {
    auto a = InicioLanzador(memoria, opciones,
                            archivo ? std::optional(ArchivoClases{*archivo, false}) : std::nullopt);
    a.emplace_back("--residente");
    ParametrosCabecera(a, fuentes);
    return a;
}

// RegistroLanzador("fondo", "abc") gives "fondo 3\nabc". The length counts bytes, which lets the
// data hold line breaks of its own. A record without data, such as "fi 0\n", is still not an empty
// string, and RegistrosTrabajo relies on that.
std::string RegistroLanzador(std::string_view tipo, std::string_view datos) {
    std::string r(tipo);
    r += ' ';
    r += std::to_string(datos.size());
    r += '\n';
    r += datos;
    return r;
}

// Sections with nothing to say are created empty. The page paths go under workPaths in the order
// given, and EvaluarRespuesta later looks for its answer in the response section of this same
// document.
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

namespace {

// An installation whose converter must run step by step (another converter put in the
// folder, say) asks for it in the environment.
bool TresEjecucionesPedidas() {
    // Only the exact value "tres" counts; an unset variable or another text changes nothing.
    // Generar asks this in automatic mode only, so an explicitly chosen mode wins over the
    // environment.
    const char* v = std::getenv("VINTARA_CONVERSOR");
    return v && std::string_view(v) == "tres";
}

// The archive a run made replaces those made for other runtimes or jars.
void PonerArchivoClases(const fs::path& W, const std::string& hecho, const std::string& nombre) {
    std::error_code ec;
    // Covers a run that left no archive as well as one that left an empty one: for a missing file
    // file_size reports through ec. Nothing is then put in place, and a later run can make it.
    if (fs::file_size(W / hecho, ec) == 0 || ec) {
        fs::remove(W / hecho, ec);
        return;
    }
    // A rename inside one folder swaps the name in a single step, so a process starting meanwhile
    // finds a whole archive or none.
    fs::rename(W / hecho, W / nombre, ec);
    for (fs::directory_iterator it(W, ec), fin; !ec && it != fin; it.increment(ec)) {
        const std::string n = it->path().filename().string();
        // An archive another process is still making is called something like
        // Conversor-….jsa.4021; it does not end in .jsa and so survives this sweep.
        if (n != nombre && n.starts_with("Conversor-") && n.ends_with(".jsa")) {
            // A separate error code, so that a file that cannot be removed does not end the loop,
            // which stops on ec.
            std::error_code r;
            fs::remove(it->path(), r);
        }
    }
}

// The records of a one-run job, one at a time as the converter takes them: no more than a
// page of the job is in hand.
class RegistrosTrabajo {
public:
    RegistrosTrabajo(const TXMLTFORMS& t, const fs::path& W, bool electronico,
                     const std::string& codigo)
        : t_(t), W_(W), electronico_(electronico), codigo_(codigo) {}
    // The next record; empty once the closing one is given.
    std::string Siguiente() {
        if (pagina_ < t_.NumeroDocumentos())
            return RegistroLanzador("pagina", ContenidoPagina(t_, pagina_++));
        switch (paso_++) {
        case 0:
            if (codigo_.empty())
                return RegistroLanzador("fondo", LeerFichero(W_ / "xml_borrador.xtf"));
            // paso_ has already moved on to 1, so this call goes straight to the first header and
            // recurses no further.
            return Siguiente();
        case 1:
            cabeceras_ = PlantillasCabecera(W_, electronico_, codigo_);
            return RegistroLanzador("primera", cabeceras_[0]);
        case 2:
            return RegistroLanzador("seguents", cabeceras_[1]);
        case 3:
            return RegistroLanzador("darrera", cabeceras_[2]);
        case 4:
            return RegistroLanzador("fi", "");
        default:
            return {};
        }
    }

private:
    // References, not copies: the document, the folder and the code must outlive this object, as
    // the parameters of EnResidente and UnaEjecucion do.
    const TXMLTFORMS& t_;
    const fs::path& W_;
    bool electronico_;
    const std::string& codigo_;
    // Index of the next page to hand out, from zero; paso_ only starts to move once it reaches the
    // number of documents.
    std::size_t pagina_ = 0;
    int paso_ = 0;
    // Filled with the first header and kept for the two that follow, so the templates are read
    // once per job.
    std::array<std::string, 3> cabeceras_;
};

// The job to the window's converter, which is started when none is running: the pages go
// as they are made, and the next print finds it warm. It only maps an archive made earlier
// by a one-shot run (making one needs the run to end).
std::vector<std::string> ArgumentosDelResidente(const fs::path& java, const fs::path& W,
                                                const EntornoConversor& entorno) {
    // Left unset when archives are switched off or none has been made for this Java and these
    // jars; the converter then starts without one.
    std::optional<std::string> archivo;
    if (entorno.archivoClases) {
        const std::string nombre = ArchivoClasesPara(java, W);
        std::error_code ec;
        if (fs::exists(W / nombre, ec))
            archivo = nombre;
    }
    return ArgumentosResidente(OpcionMemoriaJava(entorno.sistema), entorno.opcionesJvm, archivo,
                               entorno.carpetaFuentes);
}

void EnResidente(const TXMLTFORMS& t, const fs::path& java, const fs::path& W, bool electronico,
                 const std::string& codigo, const fs::path& salida,
                 const EntornoConversor& entorno) {
    const std::string respuesta = entorno.residente->Imprimir(
        java, W, ArgumentosDelResidente(java, W, entorno), salida,
        [&](const TConversorResidente::Enviar& enviar) {
            // Made inside the callback, so each call of it sends a complete job from the first
            // page on.
            RegistrosTrabajo registros(t, W, electronico, codigo);
            for (std::string r = registros.Siguiente(); !r.empty(); r = registros.Siguiente())
                enviar(r);
        },
        entorno.alEsperar, entorno.limite);
    EvaluarRespuesta(respuesta, entorno);
}

// The three steps in one Java run, the job on its standard input.
void UnaEjecucion(const TXMLTFORMS& t, const fs::path& java, const fs::path& W, bool electronico,
                  const std::string& codigo, const fs::path& salida,
                  const EntornoConversor& entorno) {
    std::error_code ec;
    const bool archivoPorHacer =
        entorno.archivoClases && !fs::exists(W / ArchivoClasesPara(java, W), ec);
    // While this Java has no class archive, a print runs once on its own to make it, and the
    // window's converter starts after it, unseen, with the archive.
    if (entorno.residente && (entorno.residente->Proceso() != 0 || !archivoPorHacer)) {
        EnResidente(t, java, W, electronico, codigo, salida, entorno);
        return;
    }
    RegistrosTrabajo registros(t, W, electronico, codigo);

    std::string respuesta;
    std::optional<ArchivoClases> archivo;
    std::string nombre;
    if (entorno.archivoClases) {
        nombre = ArchivoClasesPara(java, W);
        std::error_code ec;
        if (fs::exists(W / nombre, ec))
            archivo = ArchivoClases{nombre, false};
        else // made under a name of this process's, put in place whole once the run ends
            archivo = ArchivoClases{nombre + "." + std::to_string(::getpid()), true};
    }
    // The records are pulled through a lambda that refers to registros, and the converter's answer
    // is collected in respuesta; both have to live until this call returns.
    EjecutarYEsperar(java.string(),
                     ArgumentosLanzador(OpcionMemoriaJava(entorno.sistema), entorno.opcionesJvm,
                                        archivo, salida, entorno.carpetaFuentes),
                     W, entorno.alEsperar, entorno.limite,
                     {.salida = &respuesta, .producir = [&] { return registros.Siguiente(); }});
    // Done before the response is judged, since EvaluarRespuesta may throw and a failed print
    // would otherwise throw away a good archive.
    if (archivo && archivo->crear)
        PonerArchivoClases(W, archivo->nombre, nombre);
    EvaluarRespuesta(respuesta, entorno);
    // Reached only after a successful print. The document already exists, so a converter that
    // fails to start must not turn this job into an error.
    if (entorno.residente) {
        try {
            entorno.residente->Preparar(java, W, ArgumentosDelResidente(java, W, entorno));
        } catch (const ErrorVintara&) {
            // the next print starts it
        }
    }
}

// Brenvo, PdfMerge and PostProcesoCabsPies, their files in a private folder.
void TresEjecuciones(const TXMLTFORMS& t, const fs::path& java, const fs::path& W, bool electronico,
                     const std::string& codigo, const fs::path& salida,
                     const EntornoConversor& entorno) {
    const TCarpetaPrivadaTrabajo carpeta(W / "temporals");
    // Refers into carpeta, which therefore has to stay alive until the last of the three runs has
    // ended.
    const fs::path& T = carpeta.ruta();
    const std::string B = BaseTrabajo(salida);

    std::vector<fs::path> paginas;
    for (std::size_t i = 0; i < t.NumeroDocumentos(); ++i) {
        paginas.push_back(T / NombrePagina(B, i, ".xml"));
        EscribirPlano(paginas.back(), ContenidoPagina(t, i));
    }
    const fs::path comunicacion = T / (B + "comunicacion.xml");
    EscribirPlano(comunicacion, PeticionComApp(paginas));
    const fs::path total = T / (B + "tempTotal.pdf");

    const std::string X = OpcionMemoriaJava(entorno.sistema);
    const std::string& F = entorno.carpetaFuentes;
    const auto& O = entorno.opcionesJvm;

    EjecutarYEsperar(java.string(), ArgumentosConversion(X, O, comunicacion, F), W,
                     entorno.alEsperar, entorno.limite);
    // The converter's answer is read from the file that carried the request. Judging it here stops
    // a failed conversion before the merge goes looking for its pages.
    EvaluarRespuesta(LeerFichero(comunicacion), entorno);

    EjecutarYEsperar(java.string(), ArgumentosFusion(X, O, T, total), W, entorno.alEsperar,
                     entorno.limite);

    // The filled headers go to the private folder, so the templates in W keep their mark for the
    // next job.
    const auto cabeceras = PlantillasCabecera(W, electronico, codigo);
    for (std::size_t i = 0; i < 3; ++i)
        EscribirPlano(T / DestinosCabecera[i], cabeceras[i]);

    // An empty code makes the document a draft. No response is read after this run; Generar finds
    // out about a failure from the text left beside the output or from an incomplete document.
    EjecutarYEsperar(java.string(),
                     ArgumentosPostProceso(X, O, codigo.empty(), T, total, salida, F), W,
                     entorno.alEsperar, entorno.limite);
}

} // namespace

namespace {

void Generar(const TXMLTFORMS& t, const fs::path& java, const fs::path& trabajo, bool electronico,
             const std::string& codigo, const fs::path& salida, const EntornoConversor& entorno) {
    const fs::path W = trabajo.lexically_normal();
    std::error_code ec;
    // TresEjecuciones makes its private folder inside this one, so it has to be there before the
    // job starts.
    fs::create_directories(W / "temporals", ec);
    LimpiarRestosConversor(W);

    TSalidaProvisional provisional(salida);
    const fs::path& P = provisional.ruta();
    // What the converter leaves beside the output (its failure text, the rendered pages
    // before stamping) goes with the job, however it ends.
    const fs::path fallo(P.string() + ".txt");
    // Declared after provisional and so destroyed before it, also when an exception passes. The
    // dot ends the prefix, so the output itself does not match: for "x.pdf" it removes "x.pdf.txt"
    // but not "x.pdf". The error_code overloads keep file system errors from throwing while
    // another exception is under way.
    struct BorrarRestos {
        const fs::path& p;
        ~BorrarRestos() {
            const std::string prefijo = p.filename().string() + ".";
            std::error_code e;
            for (fs::directory_iterator it(p.parent_path(), e), fin; !e && it != fin;
                 it.increment(e))
                if (it->path().filename().string().starts_with(prefijo)) {
                    std::error_code r;
                    fs::remove(it->path(), r);
                }
        }
    } borrarRestos{P};

    // An explicit UnaEjecucion goes ahead without looking for the jar. Automatic mode needs both
    // the jar in W and no request for three runs.
    const bool una = entorno.modo == ModoConversor::UnaEjecucion ||
                     (entorno.modo == ModoConversor::Automatico && !TresEjecucionesPedidas() &&
                      fs::exists(W / JarLanzador, ec));
    if (una)
        UnaEjecucion(t, java, W, electronico, codigo, P, entorno);
    else
        TresEjecuciones(t, java, W, electronico, codigo, P, entorno);

    // Looked at before the completeness check because it gives the actual reason, where the check
    // could only say that the document is missing.
    if (fs::exists(fallo, ec)) {
        const std::string texto = LeerFichero(fallo);
        // The message names the path the user asked for, since the provisional one the converter
        // worked on would mean nothing to them.
        if (texto.find(TextosImpresion::ProcesoSinAcceso) != std::string::npos)
            throw ErrorVintara(std::string(TextosImpresion::ComproveArxiu) + "\r'" +
                               salida.string() + "'\r" +
                               std::string(TextosImpresion::NoEstigaUtilitzat));
        throw ErrorVintara(texto);
    }
    if (!provisional.Completa())
        throw ErrorVintara(std::string(TextosImpresion::ConversorSinDocumento) + "'" +
                           salida.string() + "'.");
    // Has to stay last: each failure above throws before it, and the provisional output is then
    // not confirmed.
    provisional.Confirmar();
}

} // namespace

void TXMLTFORMS::GenerarPDF(const fs::path& java, const fs::path& trabajo, bool electronico,
                            const std::string& codigo, const fs::path& salida,
                            const EntornoConversor& entorno) const {
    // Only ErrorVintara is looked at here; other exceptions pass through untouched. When the disk
    // is not full, the bare throw sends on the original error with its own text.
    try {
        Generar(*this, java, trabajo, electronico, codigo, salida, entorno);
    } catch (const ErrorVintara& e) {
        // Looked at once the job's files are gone: a full disk says so, whatever step of the
        // converter it stopped.
        if (DiscoLleno(salida, e.what()))
            throw ErrorVintara(std::string(TextosImpresion::DiscoLleno1) + salida.string() +
                               std::string(TextosImpresion::DiscoLleno2));
        throw;
    }
}

} // namespace vintara
