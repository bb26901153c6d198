// The real converter on a small job: a T-FORMS page with the barcode embedded and a plain
// XHTML page, through the three Java runs, checked on the produced PDF itself.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

#include "Soporte.h"
#include "printing/CodBarras/DibujarCodigoBarras.h"
#include "printing/CodBarras/ImagenJpeg.h"
#include "printing/TXMLTFORMS.h"
#include "storage/Utilidades/Base64.h"
#include "storage/Utilidades/Errores.h"
#include "storage/Utilidades/SistemaLocal.h"

using namespace vintara;
namespace fs = std::filesystem;

namespace {

// Wraps a page and its picture in one T-FORMS document: the barcode is drawn on a grey image,
// compressed as JPEG and written in base64 under images. The name given there has to match the src
// of the img tag, since that name is the only link between the two.
std::string Pagina1(const std::string& codigo) {
    // The same 300 by 37 as the width and height of the img tag, so the page asks for the picture
    // at its own size.
    TImagenGris im(300, 37);
    // The bars hold "VNT13-" before the code while the visible line reads "VNT " before it, so the
    // text check and the barcode check expect different strings.
    DibujarCodigoBarras(im, "VNT13-" + codigo);
    return "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n"
           "<tforms><tform><name>pag1</name><label>Sol·licitud</label>"
           "<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><style type=\"text/css\">"
           "@page{size:A4;margin:2.5cm 1.5cm}body{font-family:Arial;font-size:10pt}"
           ".codi{font-family:'Courier New'}img{margin:20px}"
           "</style></head><body><h1>Sol·licitud de justificació</h1>"
           "<p>Import presentat: 1.234,50 € &amp; despeses</p>"
           "<p class=\"codi\">Codi TOLVI: VNT " +
           codigo +
           "</p><img src=\"codigobarras.jpg\" width=\"300\" height=\"37\"/></body></html>"
           "<images><image><name>codigobarras.jpg</name><content>" +
           CodificarBase64(CodificarJpeg(im)) + "</content></image></images></tform></tforms>";
}

// Bare XHTML with no tforms wrapper, the other kind of input AnadirDocumento is given here.
constexpr const char* Pagina2 = "<html xmlns=\"http://www.w3.org/1999/xhtml\"><body>"
                                "<h2>Declaració d'altres ajuts</h2><p>Niña, àèéíòóú ç</p>"
                                "</body></html>";

class Conversor : public ::testing::TestWithParam<ModoConversor> {
protected:
    void SetUp() override {
        const char* j = std::getenv("VINTARA_JAVA_BIN");
        // A fatal failure in SetUp keeps the test body from running, so a missing variable stops
        // here and java_ is never built from a null pointer.
        ASSERT_TRUE(j && *j);
        java_ = j;
        trabajo_ = tmp_ / "java";
        test::PrepararCarpetaJava(trabajo_);
    }

    std::string Texto(const fs::path& pdf) {
        // The final "-" sends the text to standard output, where it is captured instead of going
        // to a file.
        return test::Ejecutar({"/usr/bin/pdftotext", "-layout", pdf.string(), "-"}).out;
    }
    // Returns the page count as pdfinfo prints it, or "?" when there is no such line, which then
    // fails the comparison with a number.
    std::string Paginas(const fs::path& pdf) {
        const auto info = test::Ejecutar({"/usr/bin/pdfinfo", pdf.string()}).out;
        const auto p = info.find("Pages:");
        if (p == std::string::npos)
            return "?";
        // Skips the six characters of "Pages:" and the padding after them; "Pages:    2" followed
        // by a newline yields "2".
        const auto ini = info.find_first_not_of(' ', p + 6);
        return info.substr(ini, info.find('\n', ini) - ini);
    }

    EntornoConversor Entorno() {
        EntornoConversor e{sistema_};
        e.modo = GetParam();
        return e;
    }

    test::CarpetaTemporal tmp_;
    fs::path java_, trabajo_;
    TSistemaLocal sistema_;
};

} // namespace

// Both ways of running the converter: the three steps in one process (the default) and one
// process per step.
INSTANTIATE_TEST_SUITE_P(Modos, Conversor,
                         ::testing::Values(ModoConversor::UnaEjecucion,
                                           ModoConversor::TresEjecuciones));

TEST_P(Conversor, FinalConCodigoDeBarras) {
    TXMLTFORMS t;
    t.AnadirDocumento(Pagina1("0000000001"));
    t.AnadirDocumento(Pagina2);
    const fs::path salida = tmp_ / "Prova.pdf";
    EntornoConversor e = Entorno();
    std::vector<std::string> avisos;
    e.informar = [&](const std::string& s) { avisos.push_back(s); };
    t.GenerarPDF(java_, trabajo_, false, "VNT 0000000001", salida, e);

    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty vector.
    EXPECT_TRUE(avisos.empty()) << avisos.front();
    EXPECT_EQ(test::LeerTodo(salida).substr(0, 5), "%PDF-");
    EXPECT_EQ(Paginas(salida), "2");
    const std::string texto = Texto(salida);
    // The page numbers and "Presentació en paper" are in neither input page, so finding them shows
    // that the printing added them. The "&amp;" of the source has to read back as a plain "&".
    for (const char* s : {"Sol·licitud de justificació", "1.234,50 € & despeses",
                          "Codi TOLVI: VNT 0000000001", "Declaració d'altres ajuts", "àèéíòóú ç",
                          "Pàgina 1 de 2", "Pàgina 2 de 2", "Presentació en paper"})
        EXPECT_NE(texto.find(s), std::string::npos) << s << "\n" << texto;
    EXPECT_EQ(texto.find("ESBORRANY"), std::string::npos);
    // Only the output remains, beside nothing of the job.
    EXPECT_EQ(test::ListarCarpeta(trabajo_ / "temporals"), "");
    EXPECT_FALSE(fs::exists(trabajo_ / "ini_t.xtf"));

    // The printed barcode reads back.
    if (fs::exists("/usr/bin/zbarimg") && fs::exists("/usr/bin/pdftoppm")) {
        // Only page 1 is rendered, as it alone carries the barcode. With two pages in the document
        // pdftoppm names the picture p-1.png; from ten pages on it would pad the number and the
        // name below would not match.
        test::Ejecutar({"/usr/bin/pdftoppm", "-png", "-r", "300", "-f", "1", "-l", "1",
                        salida.string(), (tmp_ / "p").string()});
        // With --raw the bare data is printed without the symbology name in front, so the output
        // can be compared whole, its closing newline included.
        const auto r =
            test::Ejecutar({"/usr/bin/zbarimg", "-q", "--raw", (tmp_ / "p-1.png").string()});
        EXPECT_EQ(r.out, "VNT13-0000000001\n") << r.err;
    }
}

// Passes true and an empty code where the final print passes false and a code. The "Codi TOLVI:"
// label still has to appear, with nothing of the code after it; Pagina2 holds no "VNT" of its own
// that could disturb that check.
TEST_P(Conversor, BorradorElectronico) {
    TXMLTFORMS t;
    t.AnadirDocumento(Pagina2);
    const fs::path salida = tmp_ / "Esborrany_Prova.pdf";
    t.GenerarPDF(java_, trabajo_, true, "", salida, Entorno());
    EXPECT_EQ(Paginas(salida), "1");
    const std::string texto = Texto(salida);
    EXPECT_NE(texto.find("ESBORRANY · SENSE VALIDESA"), std::string::npos) << texto;
    EXPECT_NE(texto.find("Presentació telemàtica"), std::string::npos) << texto;
    EXPECT_NE(texto.find("Codi TOLVI:"), std::string::npos) << texto;
    EXPECT_EQ(texto.find("VNT"), std::string::npos) << "a draft carries no code\n" << texto;
}

TEST_P(Conversor, ImagenQueFaltaFallaConSuMotivo) {
    TXMLTFORMS t;
    t.AnadirDocumento("<html xmlns=\"http://www.w3.org/1999/xhtml\"><body>"
                      "<img src=\"no-existeix.jpg\"/></body></html>");
    const fs::path salida = tmp_ / "Prova.pdf";
    EntornoConversor e = Entorno();
    try {
        t.GenerarPDF(java_, trabajo_, false, "VNT 1", salida, e);
        // Reached only if GenerarPDF returns normally. An exception of another type is not caught
        // here, and GoogleTest reports it as a failure too.
        ADD_FAILURE() << "a missing image must fail the job";
    } catch (const ErrorVintara& e) {
        EXPECT_NE(std::string(e.what()).find("no-existeix.jpg"), std::string::npos) << e.what();
    }
    // A failed job must leave neither a partial PDF nor working files.
    EXPECT_FALSE(fs::exists(salida));
    EXPECT_EQ(test::ListarCarpeta(trabajo_ / "temporals"), "");
}

// An output the post-processing step cannot write (here a folder in its place, which stops
// root too) ends with the message that names it.
TEST_P(Conversor, SalidaSinAccesoNombraElFichero) {
    TXMLTFORMS t;
    t.AnadirDocumento(Pagina2);
    const fs::path salida = tmp_ / "Prova.pdf";
    fs::create_directories(salida);
    try {
        t.GenerarPDF(java_, trabajo_, false, "VNT 1", salida, Entorno());
        ADD_FAILURE();
    } catch (const ErrorVintara& e) {
        // Compared whole, so the carriage returns between the parts and the quoted full path are
        // part of what is checked.
        EXPECT_EQ(std::string(e.what()),
                  "Comprove que l'arxiu\r'" + salida.string() + "'\rno estiga sent utilitzat.");
    }
    EXPECT_FALSE(fs::exists(salida.string() + ".txt"));
    EXPECT_EQ(test::ListarCarpeta(trabajo_ / "temporals"), "");
}

// Pages rendered on several workers make the same document as one worker, page for page,
// and a clean PDF; the hidden block of a page is not rendered.
TEST(ConversorParalelo, MismoPdfConUnoOVariosTrabajadores) {
    const char* j = std::getenv("VINTARA_JAVA_BIN");
    ASSERT_TRUE(j && *j);
    test::CarpetaTemporal tmp;
    test::PrepararCarpetaJava(tmp / "java");
    TXMLTFORMS t;
    t.AnadirDocumento(Pagina1("0000000001"));
    // Forty pages, numbered 0 to 39, after the barcode page make the 41 expected below.
    for (int i = 0; i < 40; ++i)
        t.AnadirDocumento("<html xmlns=\"http://www.w3.org/1999/xhtml\"><body><h2>Full " +
                          std::to_string(i) + "</h2><div class=\"ocult\">" +
                          std::string(2000, 'x') + "</div><p>Niña, àèéíòóú ç</p></body></html>");
    const TSistemaLocal sistema;
    std::vector<std::string> textos;
    for (const char* fils : {"1", "3"}) {
        EntornoConversor e{sistema};
        e.modo = ModoConversor::UnaEjecucion;
        // The worker count reaches the converter as a Java system property; the rest of the job is
        // the same in both rounds, apart from the output name.
        e.opcionesJvm.push_back(std::string("-Dconversor.fils=") + fils);
        const fs::path salida = tmp / (std::string("p") + fils + ".pdf");
        t.GenerarPDF(j, tmp / "java", false, "VNT 0000000001", salida, e);
        const auto info = test::Ejecutar({"/usr/bin/pdfinfo", salida.string()}).out;
        EXPECT_TRUE(std::regex_search(info, std::regex("\nPages: +41\n"))) << info;
        // qpdf exits with a non-zero code for warnings as well as errors, so zero means it found
        // neither.
        const auto qpdf = test::Ejecutar({"/usr/bin/qpdf", "--check", salida.string()});
        EXPECT_EQ(qpdf.codigo, 0) << qpdf.out << qpdf.err;
        std::string paginas;
        // Extracting page by page with a separator makes text that moved to another page change
        // the result, even if the whole text stayed the same.
        for (int p = 1; p <= 41; ++p)
            paginas += test::Ejecutar({"/usr/bin/pdftotext", "-layout", "-f", std::to_string(p),
                                       "-l", std::to_string(p), salida.string(), "-"})
                           .out +
                       "\n--\n";
        // A short run of x is enough to search for: the 2000 letters would still show one if the
        // block were printed broken over several lines.
        EXPECT_EQ(paginas.find("xxxxxxxx"), std::string::npos);
        EXPECT_NE(paginas.find("Full 39"), std::string::npos);
        textos.push_back(paginas);
    }
    // The extracted text is compared, not the bytes of the files: index 0 is the run with one
    // worker, index 1 the run with three.
    EXPECT_EQ(textos[0], textos[1]);
}
