/*
 * Runs whole PDF jobs against a shell script that stands in for Java, and checks the command
 * lines, the data handed over, the resulting file and what is left on disk. The fixture writes the
 * script and the page templates into a temporary folder; Generar then builds the pages, picks the
 * outcome and returns the error text. Script and tests talk through environment variables and
 * through files named after the log, which the tests read once a job has ended. The log grows with
 * every run of the script, so the order of jobs within a test can be read from it. Tests that hold
 * for both ways of running the converter are parameterised, while the others fix one way
 * themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <regex>

#include <unistd.h>

#include "Soporte.h"
#include "printing/CarpetaPrivadaTrabajo.h"
#include "printing/TXMLTFORMS.h"
#include "printing/TrabajoConversor.h"
#include "storage/Utilidades/Errores.h"
#include "storage/Utilidades/SistemaFalso.h"
#include "storage/Xml.h"

using namespace vintara;
namespace fs = std::filesystem;

namespace {

// Plays the converter: the three runs, or the launcher doing them in one. FALSO_MODO picks
// the outcome; every run appends its arguments (joined by "|") to FALSO_LOG, the templates it
// is given and the launcher's standard input are copied beside.
constexpr const char* JavaFalso = R"sh(#!/bin/sh
printf '%s|' "$@" >> "$FALSO_LOG"; printf '\n' >> "$FALSO_LOG"; FALSO_ARGS="$*"
while [ $# -gt 0 ]; do case "$1" in Brenvo|velmo/*|velmo.*) break;; esac; shift; done
clase="$1"; shift
case "$clase" in
Brenvo)
  cp "$1" "$FALSO_LOG.comapp"
  stat -c '%a' "$(dirname "$1")" > "$FALSO_LOG.permisos"
  case "$FALSO_MODO" in
    INT|TERM) kill -$FALSO_MODO $PPID; sleep 1; exit 0;;
  esac
  case "$FALSO_MODO" in
    mudo) exit 3;;
    aviso) r='<response><state>1</state><error><code>0</code><description>Avís del conversor</description></error></response>';;
    fallo) r='<response><state>1</state><error><code>5</code><description>Pàgina il·legible</description></error></response>';;
    *) r='<response><state>0</state></response>';;
  esac
  sed -i "s#<response/>#$r#" "$1";;
velmo/conversores/paginacionpdf/PdfMerge) : > "$2";;
velmo/conversores/paginacionpdf/PostProcesoCabsPies)
  cat "$5" > "$FALSO_LOG.ini"; cat "$7" > "$FALSO_LOG.imp"
  case "$FALSO_MODO" in
    ocupado) printf 'El proceso no tiene acceso al archivo' > "${12}.txt";;
    roto) printf 'Plantilla trencada' > "${12}.txt";;
    nada) ;;
    truncado) printf '%%PDF-1.4 tall' > "${12}";;
    *) printf '%%PDF-1.4 fals\n%%%%EOF\n' > "${12}";;
  esac;;
velmo.conversores.lanzador.LanzadorConversor)
  cat > "$FALSO_LOG.trabajo"
  for a in $FALSO_ARGS; do case "$a" in -XX:ArchiveClassesAtExit=*) [ -n "$FALSO_CDS" ] && echo cds > "${a#*=}";; esac; done
  case "$FALSO_MODO" in
    mudo) exit 3;;
    aviso) r='<response><state>1</state><error><code>0</code><description>Avís del conversor</description></error></response>';;
    fallo) r='<response><state>1</state><error><code>5</code><description>Pàgina il·legible</description></error></response>';;
    *) r='<response><state>0</state></response>';;
  esac
  printf '<?xml version="1.0" encoding="UTF-8"?><comApp>%s</comApp>' "$r"
  case "$FALSO_MODO" in
    fallo) ;;
    ocupado) printf 'El proceso no tiene acceso al archivo' > "$1.txt";;
    roto) printf 'Plantilla trencada' > "$1.txt";;
    nada) ;;
    truncado) printf '%%PDF-1.4 tall' > "$1";;
    *) printf '%%PDF-1.4 fals\n%%%%EOF\n' > "$1";;
  esac;;
esac
)sh";

// TEST_F tests use this class directly although it can take a parameter. GetParam is valid only
// inside TEST_P, so the mode lives in a member with a default and only the derived class reads the
// parameter.
class TrabajoConversor : public ::testing::TestWithParam<ModoConversor> {
protected:
    void SetUp() override {
        java_ = tmp_ / "java-falso";
        test::EscribirTodo(java_, JavaFalso);
        // The script is started as a program in place of Java, so it needs the execute permission.
        fs::permissions(java_, fs::perms::owner_all);
        fs::create_directories(tmp_ / "java" / "temporals");
        fs::create_directories(tmp_ / "PDF");
        // Each template's text names its kind and its variant, so a copy taken by the script shows
        // which file was chosen. The paper ones hold the mark twice, which shows whether every
        // occurrence is filled in.
        for (const char* t : {"ini", "par", "imp"}) {
            test::EscribirTodo(tmp_ / "java" / ("xml_p_" + std::string(t) + "_codigo.xtf"),
                               std::string(t) + " paper [#codigoZEFOR#] [#codigoZEFOR#]\n");
            test::EscribirTodo(tmp_ / "java" / ("xml_p_" + std::string(t) + "_codigo_telem.xtf"),
                               std::string(t) + " telem [#codigoZEFOR#]\n");
        }
        test::EscribirTodo(tmp_ / "java" / "xml_borrador.xtf", "fons esborrany\n");
        // The script inherits this variable. The path lies in the test's own temporary folder, so
        // logs of different tests do not mix.
        setenv("FALSO_LOG", Log().c_str(), 1);
        // This is 2 GB in KB. With it the tests expect a Java limit of 384 MB; the one that lowers
        // it to 256 MB expects 256.
        sistema_.memoriaKB = 2048ull * 1024;
    }
    // Also the stem of the script's other copies, such as the request in ".comapp" and the first
    // template in ".ini".
    fs::path Log() const { return tmp_ / "log"; }
    // The name has a space and two dots: working files are named after the part before the first
    // dot, "Sol 1", while the PDF keeps the full name.
    fs::path Salida() const { return tmp_ / "PDF" / "Sol 1.v2.pdf"; }

    // Runs a job of n pages; returns the error text, empty on success.
    std::string Generar(const char* modo, const std::string& codigo, bool electronico = false,
                        int paginas = 2) {
        // Set again on every call, so a job never inherits the outcome of the one before.
        setenv("FALSO_MODO", modo, 1);
        TXMLTFORMS t;
        // Each page carries its own index and a euro sign, so that both the order of the pages and
        // their encoding can be checked on the other side.
        for (int i = 0; i < paginas; ++i)
            t.AnadirDocumento("<html><body>" + std::to_string(i) + " €</body></html>");
        EntornoConversor e{sistema_};
        e.modo = modo_;
        // Warnings pile up over several jobs of one test; a test that counts them clears the list
        // first.
        e.informar = [this](const std::string& s) { avisos_.push_back(s); };
        // Only the application's own errors become text. Any other exception leaves the function
        // and makes the test fail.
        try {
            t.GenerarPDF(java_, tmp_ / "java", electronico, codigo, Salida(), e);
            return {};
        } catch (const ErrorVintara& ex) {
            return ex.what();
        }
    }
    // Nothing of the job remains: only the templates in the folder, nothing in temporals.
    void SinRestos() const {
        EXPECT_EQ(test::ListarCarpeta(tmp_ / "java" / "temporals"), "");
        // This is the exact list SetUp leaves, so SinRestos serves only tests that neither add nor
        // remove files in this folder.
        EXPECT_EQ(test::ListarCarpeta(tmp_ / "java"),
                  "temporals;xml_borrador.xtf;xml_p_imp_codigo.xtf;xml_p_imp_codigo_telem.xtf;xml_"
                  "p_ini_codigo.xtf;"
                  "xml_p_ini_codigo_telem.xtf;xml_p_par_codigo.xtf;xml_p_par_codigo_telem.xtf;");
        // The converter leaves its complaint in a text file named after its output, and that must
        // be gone too.
        EXPECT_FALSE(fs::exists(Salida().string() + ".txt"));
        const std::string pdf = test::ListarCarpeta(tmp_ / "PDF");
        // The folder may be empty, after a failure with no earlier PDF, or hold the PDF alone. A
        // provisional file beside it fails here.
        EXPECT_TRUE(pdf.empty() || pdf == Salida().filename().string() + ";") << pdf;
    }

    test::CarpetaTemporal tmp_;
    fs::path java_;
    TSistemaFalso sistema_;
    std::vector<std::string> avisos_;
    ModoConversor modo_ = ModoConversor::TresEjecuciones;
};

// The job each mode hands over, and what each outcome of the converter gives.
class ModosConversor : public TrabajoConversor {
protected:
    void SetUp() override {
        TrabajoConversor::SetUp();
        // The base SetUp leaves the mode alone, so after this line Generar uses the mode of the
        // current parameter.
        modo_ = GetParam();
    }
};

} // namespace

TEST(ArgumentosConversor, LasTresEjecuciones) {
    const std::vector<std::string> o{"-XX:+UseSerialGC"};
    // Java hands everything after the main class to the program, so the memory limit and the extra
    // options must stand before it.
    EXPECT_EQ(ArgumentosConversion("-Xmx256M", o, "/w/java/temporals/Xcomunicacion.xml",
                                   "/usr/share/fonts/"),
              (std::vector<std::string>{
                  "-Xmx256M", "-XX:+UseSerialGC", "-cp",
                  ".:Brenvo.jar:Trimel.jar:iText-2.0.8.jar:ss_css2.jar:jdom.jar:xercesImpl.jar:"
                  "xml-apis.jar:saxpath.jar:jaxen-core.jar:jaxen-jdom.jar",
                  "Brenvo", "/w/java/temporals/Xcomunicacion.xml", "/usr/share/fonts/"}));
    EXPECT_EQ(ArgumentosFusion("-Xmx384M", {}, "/w/java/temporals/.t",
                               "/w/java/temporals/.t/XtempTotal.pdf"),
              (std::vector<std::string>{
                  "-Xmx384M", "-cp", ".:Sefrud.jar:Trimel.jar:iText-2.0.8.jar:ss_css2.jar",
                  "velmo/conversores/paginacionpdf/PdfMerge", "/w/java/temporals/.t",
                  "/w/java/temporals/.t/XtempTotal.pdf"}));
    // These arguments are read by position, so the empty ones must be kept. Counting the
    // background as 1, the three empty ones are 2 to 4, the templates 5 to 7 and the output 12,
    // which are the numbers the script uses.
    const std::vector<std::string> cola{
        "",    "",  "",  "/t/ini_t.xtf",      "/t/par_t.xtf", "/t/imp_t.xtf",
        "2.5", "1", "0", "/t/XtempTotal.pdf", "/p/X.pdf",     "/fonts/"};
    for (bool borrador : {true, false}) {
        // A final print passes an empty background and does not leave it out, or all the later
        // arguments would move up one place.
        std::vector<std::string> esperado{"-Xmx64M", "-cp",
                                          ".:Sefrud.jar:Trimel.jar:iText-2.0.8.jar:ss_css2.jar",
                                          "velmo/conversores/paginacionpdf/PostProcesoCabsPies",
                                          borrador ? "xml_borrador.xtf" : ""};
        esperado.insert(esperado.end(), cola.begin(), cola.end());
        EXPECT_EQ(ArgumentosPostProceso("-Xmx64M", {}, borrador, "/t", "/t/XtempTotal.pdf",
                                        "/p/X.pdf", "/fonts/"),
                  esperado);
    }
    // One run: no "." on the class path (the class archive needs it that way), the archive
    // mapped or made, the output and the fonts.
    struct Caso {
        std::optional<ArchivoClases> archivo;
        const char* opcion;
    };
    for (const auto& c :
         {Caso{std::nullopt, nullptr},
          Caso{ArchivoClases{"C.jsa", false}, "-XX:SharedArchiveFile=C.jsa"},
          Caso{ArchivoClases{"C.jsa.7", true}, "-XX:ArchiveClassesAtExit=C.jsa.7"}}) {
        std::vector<std::string> esperado{"-Xmx384M", "-XX:+UseSerialGC"};
        // Java writes its own log messages to standard output by default, the stream on which the
        // launcher gives its response, so the class archive messages are switched off whenever an
        // archive is named.
        if (c.opcion)
            esperado.insert(esperado.end(), {c.opcion, "-Xlog:cds=off", "-Xlog:cds+dynamic=off"});
        esperado.insert(esperado.end(),
                        {"-cp", "Conversor.jar", "velmo.conversores.lanzador.LanzadorConversor",
                         "/p/X.pdf", "2.5", "1", "0", "/fonts/"});
        EXPECT_EQ(ArgumentosLanzador("-Xmx384M", o, c.archivo, "/p/X.pdf", "/fonts/"), esperado);
        // The converter kept running: the same memory option and archive, its output per
        // job; it never makes an archive (that needs the run to end).
        if (c.archivo && c.archivo->crear)
            continue;
        // The list is changed in place, so this has to come after the comparison with the
        // launcher's arguments.
        std::replace(esperado.begin(), esperado.end(), std::string("/p/X.pdf"),
                     std::string("--residente"));
        EXPECT_EQ(ArgumentosResidente("-Xmx384M", o,
                                      c.archivo ? std::optional(c.archivo->nombre) : std::nullopt,
                                      "/fonts/"),
                  esperado);
    }
    // The length counts the bytes of the data, here 2 + 1 + 2 = 5, so the data may itself contain
    // line breaks. Nothing is added after it.
    EXPECT_EQ(RegistroLanzador("pagina", "ab\ncd"), "pagina 5\nab\ncd");
    EXPECT_EQ(RegistroLanzador("fi", ""), "fi 0\n");
}

TEST(ArgumentosConversor, NombresDePaginaYPeticion) {
    // The cut is at the first dot, not the last.
    EXPECT_EQ(BaseTrabajo("/a/b/Sol 1.v2.pdf"), "Sol 1");
    // The index is padded to two digits but not cut to two, so page 123 keeps all three.
    EXPECT_EQ(NombrePagina("X", 0, ".xml"), "Xtemp00.xml");
    EXPECT_EQ(NombrePagina("X", 11, ".pdf"), "Xtemp11.pdf");
    EXPECT_EQ(NombrePagina("X", 123, ".pdf"), "Xtemp123.pdf");
    const std::string p = PeticionComApp({"/t/Xtemp00.xml", "/t/Xtemp01.xml"});
    EXPECT_EQ(p.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<comApp>", 0), 0u) << p;
    const TXml x = TXml::Leer(p);
    std::string hijos;
    // The walk takes every child node, so a stray text node between the elements would also show
    // up in the list and break the comparison.
    for (NodoXml n = x.Raiz()->children; n; n = n->next)
        hijos += NombreNodo(n) + ";";
    EXPECT_EQ(hijos,
              "conf;params;workPaths;appPaths;signaturePDF;signatureXMLZIP;savePDF;response;");
    const auto inFiles = Hijos(BuscarHijo(BuscarHijo(x.Raiz(), "workPaths"), "inFiles"), "inFile");
    ASSERT_EQ(inFiles.size(), 2u);
    EXPECT_EQ(TextoNodo(inFiles[1]), "/t/Xtemp01.xml");
}

// Twelve pages take the index past one digit, where names without padding would sort 10 before 2.
TEST_F(TrabajoConversor, FinalConCodigoDocePaginas) {
    EXPECT_EQ(Generar("ok", "VNT 0000000001", false, 12), "");
    EXPECT_EQ(test::LeerTodo(Salida()), "%PDF-1.4 fals\n%%EOF\n");
    EXPECT_TRUE(avisos_.empty());
    // Twelve page files named 00 to 11, in order, in the request.
    const TXml peticion = TXml::Leer(test::LeerTodo(Log().string() + ".comapp"));
    const auto inFiles =
        Hijos(BuscarHijo(BuscarHijo(peticion.Raiz(), "workPaths"), "inFiles"), "inFile");
    ASSERT_EQ(inFiles.size(), 12u);
    EXPECT_EQ(fs::path(TextoNodo(inFiles[0])).filename(), "Sol 1temp00.xml");
    EXPECT_EQ(fs::path(TextoNodo(inFiles[11])).filename(), "Sol 1temp11.xml");
    // Code in every occurrence; the final print names no watermark.
    EXPECT_EQ(test::LeerTodo(Log().string() + ".ini"),
              "ini paper [VNT 0000000001] [VNT 0000000001]\n");
    // The job's files, templates included, lived in a folder of the user's own.
    const std::string log = test::LeerTodo(Log());
    // The log puts a bar after each argument, so the class name followed by four empty arguments
    // gives five bars: the empty background and the three unused places. The back reference
    // requires all three templates to be in the same job folder.
    EXPECT_TRUE(std::regex_search(
        log, std::regex(R"(PostProcesoCabsPies\|\|\|\|\|([^|]*/temporals/\.treball-[0-9]+-[^/|]+)/)"
                        R"(ini_t\.xtf\|\1/par_t\.xtf\|\1/imp_t\.xtf\|2\.5\|1\|0\|)")))
        << log;
    // Mode 700 lets only the owner enter the folder, which holds the pages of the document.
    EXPECT_EQ(test::LeerTodo(Log().string() + ".permisos"), "700\n");
    EXPECT_NE(log.find("-Xmx384M|"), std::string::npos);
    SinRestos();
}

// One run: the pages and the filled templates travel on the converter's standard input.
TEST_F(TrabajoConversor, UnaEjecucionSinFicheros) {
    modo_ = ModoConversor::UnaEjecucion;
    EXPECT_EQ(Generar("ok", "VNT 0000000001", false, 12), "");
    EXPECT_EQ(test::LeerTodo(Salida()), "%PDF-1.4 fals\n%%EOF\n");
    const std::string trabajo = test::LeerTodo(Log().string() + ".trabajo");
    std::string tipos;
    // Reads the records one after another: kind, space, length, line break, then that many bytes.
    // The next record starts right after the data, so "fi 0" and its line break advance the
    // position by 5.
    for (std::size_t p = 0; p < trabajo.size();) {
        const auto blanco = trabajo.find(' ', p), fin = trabajo.find('\n', p);
        // Without this stop, a missing line break would make the arithmetic below work with npos.
        ASSERT_NE(fin, std::string::npos) << trabajo.substr(p);
        const std::string tipo = trabajo.substr(p, blanco - p);
        const std::size_t largo = std::stoul(trabajo.substr(blanco + 1, fin - blanco - 1));
        const std::string datos = trabajo.substr(fin + 1, largo);
        if (tipo == "pagina") {
            // The pages come before the templates, so the number of p's gathered so far is the
            // index of this page. The euro sign must arrive as the single byte 80 of Windows-1252,
            // after the XML declaration.
            EXPECT_EQ(datos, "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<html><body>" +
                                 std::to_string(std::count(tipos.begin(), tipos.end(), 'p')) +
                                 " \x80</body></html>\r\n");
        } else if (tipo == "primera") {
            EXPECT_EQ(datos, "ini paper [VNT 0000000001] [VNT 0000000001]\n");
        }
        // Only the first letter of each kind is kept. The first template, "primera", also gives a
        // p, so twelve pages make thirteen of them; a background, "fondo", would add an f.
        tipos += tipo.substr(0, 1);
        p = fin + 1 + largo;
    }
    EXPECT_EQ(tipos, "pppppppppppppsdf") << "12 pages, the three templates, the end; no watermark";
    // The script copies the request only when it plays the first of the three runs, so no copy
    // means that path was not taken.
    EXPECT_FALSE(fs::exists(Log().string() + ".comapp"));
    SinRestos();
}

// The class archive is made by the first run for this Java and its jars, mapped by the next
// ones; one made for another runtime goes.
TEST_F(TrabajoConversor, ArchivoDeClasesDeEsteJava) {
    modo_ = ModoConversor::UnaEjecucion;
    const fs::path W = tmp_ / "java";
    test::EscribirTodo(W / "Conversor.jar", "jar");
    // Has the name pattern of an archive but belongs to another runtime, so the next job has to
    // remove it.
    test::EscribirTodo(W / "Conversor-0000000000000000.jsa", "d'un altre Java");
    // The name depends on the contents of the jar, so it is asked for only once the jar has been
    // written.
    const std::string nombre = ArchivoClasesPara(java_, W);
    // Makes the script write a small file wherever it is asked to create an archive; without it
    // none would be made and the second job would have nothing to map.
    setenv("FALSO_CDS", "1", 1);
    EXPECT_EQ(Generar("ok", "VNT 1"), "");
    EXPECT_EQ(Generar("ok", "VNT 1"), "");
    // The environment belongs to the whole process and would otherwise reach the tests that
    // follow.
    unsetenv("FALSO_CDS");
    const std::string log = test::LeerTodo(Log());
    // The dot after the name shows that the archive is first made under a longer, provisional
    // name; the bar in the next search demands the exact final name. Creation has to come earlier
    // in the log than use.
    const auto crear = log.find("-XX:ArchiveClassesAtExit=" + nombre + ".");
    const auto usar = log.find("-XX:SharedArchiveFile=" + nombre + "|");
    EXPECT_TRUE(crear != std::string::npos && usar != std::string::npos && crear < usar) << log;
    // The script wrote this under the provisional name, so finding it here shows that the archive
    // was moved into place after the run.
    EXPECT_EQ(test::LeerTodo(W / nombre), "cds\n");
    EXPECT_FALSE(fs::exists(W / "Conversor-0000000000000000.jsa"));
    // Another jar: another archive.
    test::EscribirTodo(W / "Conversor.jar", "un altre jar");
    EXPECT_NE(ArchivoClasesPara(java_, W), nombre);
}

TEST_P(ModosConversor, BorradorYTelematico) {
    // With 256 MB of memory the limit goes down to 256 MB, in both modes.
    sistema_.memoriaKB = 256ull * 1024;
    // An empty code makes the job a draft: the background is added and the mark in the templates
    // is replaced by nothing, which leaves "[]".
    EXPECT_EQ(Generar("ok", "", true), "");
    const std::string log = test::LeerTodo(Log());
    EXPECT_NE(log.find("-Xmx256M|"), std::string::npos);
    if (modo_ == ModoConversor::TresEjecuciones) {
        EXPECT_EQ(test::LeerTodo(Log().string() + ".ini"), "ini telem []\n");
        EXPECT_EQ(test::LeerTodo(Log().string() + ".imp"), "imp telem []\n");
        EXPECT_NE(log.find("PostProcesoCabsPies|xml_borrador.xtf||||"), std::string::npos) << log;
    } else {
        const std::string trabajo = test::LeerTodo(Log().string() + ".trabajo");
        EXPECT_NE(
            trabajo.find("\nfondo " +
                         std::to_string(test::LeerTodo(tmp_ / "java" / "xml_borrador.xtf").size()) +
                         "\n"),
            std::string::npos);
        // "ini telem []" and its line break are 3 + 1 + 5 + 1 + 2 + 1 = 13 bytes.
        EXPECT_NE(trabajo.find("\nprimera 13\nini telem []\n"), std::string::npos) << trabajo;
        EXPECT_NE(trabajo.find("\ndarrera 13\nimp telem []\n"), std::string::npos) << trabajo;
    }
    SinRestos();
}

// Whatever goes wrong, an earlier PDF of the same name stays byte for byte and nothing half
// written is left beside it; only a whole PDF replaces it.
TEST_P(ModosConversor, Resultados) {
    const std::string o = Salida().string();
    const std::string noGenerado = "El conversor no ha generat el document '" + o + "'.";
    struct Caso {
        const char* modo;
        std::string error;
    };
    // State 1 alone is not a failure: with code 0 it is a warning and the PDF is kept, with code 5
    // it is an error. A text file beside the output fails the job too, either with the converter's
    // words or, when the file is in use, with the application's own message. A PDF without its end
    // mark counts as not generated.
    const Caso casos[] = {
        {"aviso", ""},
        {"fallo", "Pàgina il·legible"},
        {"mudo", "El conversor no ha donat cap resposta. Comprove la instal·lació de Java."},
        {"ocupado", "Comprove que l'arxiu\r'" + o + "'\rno estiga sent utilitzat."},
        {"roto", "Plantilla trencada"},
        {"nada", noGenerado},
        {"truncado", noGenerado},
    };
    for (const auto& c : casos) {
        // Written again in each round, because the round that succeeds replaces it.
        test::EscribirTodo(Salida(), "PDF anterior");
        avisos_.clear();
        EXPECT_EQ(Generar(c.modo, "VNT 1"), c.error) << c.modo;
        EXPECT_EQ(test::LeerTodo(Salida()),
                  c.error.empty() ? "%PDF-1.4 fals\n%%EOF\n" : "PDF anterior")
            << c.modo;
        SinRestos();
    }
    // The same failure without an earlier PDF must not leave a file under that name.
    fs::remove(Salida());
    EXPECT_EQ(Generar("nada", "VNT 1"), noGenerado);
    EXPECT_FALSE(fs::exists(Salida()));
    // The list was last cleared before the truncated round, so this covers that job and the one
    // just above.
    EXPECT_TRUE(avisos_.empty());
    Generar("aviso", "VNT 1");
    EXPECT_EQ(avisos_, std::vector<std::string>{"Avís del conversor"});
    // All permission bits are compared, so any access for the group or others fails as well.
    EXPECT_EQ(fs::status(Salida()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_P(ModosConversor, PlantillaQueFaltaFallaSinRestos) {
    // Only the middle template is missing, so the job has to fail although the first one can be
    // read.
    fs::remove(tmp_ / "java" / "xml_p_par_codigo.xtf");
    const std::string e = Generar("ok", "VNT 1");
    EXPECT_NE(e.find("xml_p_par_codigo.xtf"), std::string::npos) << e;
    // The list in SinRestos includes the template removed above, so the folders are checked one by
    // one here.
    EXPECT_EQ(test::ListarCarpeta(tmp_ / "java" / "temporals"), "");
    EXPECT_FALSE(fs::exists(tmp_ / "java" / "ini_t.xtf"));
}

// Runs each TEST_P test once per mode; the TEST_F tests above are not repeated by it.
INSTANTIATE_TEST_SUITE_P(Modos, ModosConversor,
                         ::testing::Values(ModoConversor::TresEjecuciones,
                                           ModoConversor::UnaEjecucion));

// Stopped by SIGINT or SIGTERM while the converter runs: the application ends as the signal
// says, and the job's folder with its pages is gone.
TEST_F(TrabajoConversor, SenalBorraLaCarpetaDelTrabajo) {
    // In this style the child is a plain fork that shares the folder already set up. The other
    // style starts the program again and would run SetUp a second time.
    GTEST_FLAG_SET(death_test_style, "fast");
    for (const char* senal : {"INT", "TERM"}) {
        // The script sends the signal to its parent, which is the forked child running the job.
        // Ending with an exit code is not enough: the process must have died of that very signal.
        EXPECT_EXIT(Generar(senal, "VNT 1"),
                    ::testing::KilledBySignal(std::string(senal) == "INT" ? SIGINT : SIGTERM), "")
            << senal;
        // The script copies the request before it sends the signal, so this proves the job folder
        // existed. Without it, an empty folder would prove nothing.
        ASSERT_TRUE(fs::exists(Log().string() + ".comapp")) << "the signal came during the job";
        EXPECT_EQ(test::ListarCarpeta(tmp_ / "java" / "temporals"), "") << senal;
        // Removed so that the second signal cannot pass on the copy left by the first.
        fs::remove(Log().string() + ".comapp");
    }
}

// What killed jobs left is removed before the next job; a job still running is left alone.
TEST_F(TrabajoConversor, RestosDeTrabajosMuertos) {
    const fs::path T = tmp_ / "java" / "temporals";
    // The folder name carries the number of the process that owns it. The test's own number stands
    // for a running job, while 2147483646 is above any process number Linux gives out.
    const std::string viva = ".treball-" + std::to_string(::getpid()) + "-abc123";
    for (const std::string c : {".treball-2147483646-x1y2z3", viva.c_str()}) {
        fs::create_directories(T / c);
        test::EscribirTodo(T / c / "Sol 1temp00.xml", "dades");
    }
    // Loose job files straight in temporals carry no process number, so nothing can mark them as
    // in use and they go as well.
    for (const char* f :
         {"Sol 1temp00.xml", "Sol 1temp03.pdf", "Sol 1comunicacion.xml", "Sol 1tempTotal.pdf"})
        test::EscribirTodo(T / f, "dades");
    test::EscribirTodo(tmp_ / "java" / "ini_t.xtf", "x");
    LimpiarRestosConversor(tmp_ / "java");
    // Only the running job's folder is left.
    EXPECT_EQ(test::ListarCarpeta(T), viva + ";");
    EXPECT_FALSE(fs::exists(tmp_ / "java" / "ini_t.xtf"));
}

// What killed prints left beside a PDF goes at the next print of that name; what a running
// print is writing stays.
TEST_F(TrabajoConversor, ProvisionalesDePrintsMuertos) {
    const fs::path P = tmp_ / "PDF";
    const std::string viva = "Sol 1.v2.provisional-" + std::to_string(::getpid()) + "-abc123.pdf";
    // Two leftovers of a dead print of this name, one being written by a live process, and one of
    // a dead print of another document, which stays because cleaning goes by the name being
    // printed.
    for (const std::string& f : {std::string("Sol 1.v2.provisional-2147483646-x1y2z3.pdf"),
                                 std::string("Sol 1.v2.provisional-2147483646-x1y2z3.pdf.pagines"),
                                 viva, std::string("Altre.provisional-2147483646-q.pdf")})
        test::EscribirTodo(P / f, "tros");
    EXPECT_EQ(Generar("ok", "VNT 1"), "");
    EXPECT_EQ(test::ListarCarpeta(P),
              "Altre.provisional-2147483646-q.pdf;Sol 1.v2.pdf;" + viva + ";");
}
