// The attachment check tool (Quellin2.jar) on valid and broken PDFs: the result files of the
// three-path contract, T with a report or T.txt with the problem, and never both.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Soporte.h"
#include "printing/AdjuntoMemoria.h"
#include "printing/NombreAdjunto.h"
#include "printing/TextosAdjunto.h"

namespace vintara {
namespace {

namespace fs = std::filesystem;

std::string Entorno(const char* nombre) {
    const char* v = std::getenv(nombre);
    return v ? v : "";
}

struct Resultado {
    bool informe = false; // T exists and is not empty
    std::string problema; // content of T.txt, when it exists
    bool hayProblema = false;
};

// Runs the tool the way the application does: copy P next to S, output T beside them, the
// jar's folder as working folder and the slash form of the main class.
Resultado Comprobar(const fs::path& original) {
    test::CarpetaTemporal dir;
    const fs::path s = dir / original.filename().string();
    fs::copy_file(original, s);
    const fs::path p = dir / ("pdf_" + original.filename().string());
    const fs::path t = dir / ("tmp_" + original.filename().string());
    fs::copy_file(s, p);
    const fs::path jar = Entorno("VINTARA_PDFCHECK_JAR");
    const auto r =
        test::Ejecutar({Entorno("VINTARA_JAVA_BIN"), "-Xmx128M", "-cp", ".:" + jar.string(),
                        "com/morvat/quellin/Main", t.string(), s.string(), p.string()});
    EXPECT_EQ(r.codigo, 0) << r.err;
    Resultado res;
    res.informe = fs::exists(t) && fs::file_size(t) > 0;
    res.hayProblema = fs::exists(t.string() + ".txt");
    if (res.hayProblema)
        res.problema = test::LeerTodo(t.string() + ".txt");
    EXPECT_FALSE(res.informe && res.hayProblema);
    // The tool leaves nothing but its one result beside S and P (no temporary files).
    std::vector<std::string> esperado{s.filename().string(), p.filename().string(),
                                      t.filename().string() + (res.hayProblema ? ".txt" : "")};
    std::sort(esperado.begin(), esperado.end());
    std::string lista;
    for (const auto& n : esperado)
        lista += n + ";";
    EXPECT_EQ(test::ListarCarpeta(dir.ruta()), lista);
    return res;
}

fs::path Pdf(const std::string& nombre) {
    return test::Fixtures() / "pdf" / nombre;
}

TEST(ComprobadorJava, PdfAceptables) {
    for (const char* f :
         {"clasico.pdf", "formulario.pdf", "reales/cairo.pdf", "reales/itext_formulario.pdf",
          "reales/itext_comprimit.pdf", "reales/pdfbox_imagen.pdf", "xref_stream.pdf"}) {
        const auto r = Comprobar(Pdf(f));
        EXPECT_TRUE(r.informe) << f << ": " << r.problema;
        EXPECT_FALSE(r.hayProblema) << f;
    }
}

TEST(ComprobadorJava, PdfConProblemas) {
    struct Caso {
        const char* fichero;
        const char* problema;
    } casos[] = {
        {"javascript.pdf", "El PDF conté JavaScript."},
        {"tabla_desplazada.pdf", "La taula de referències creuades del PDF està malmesa"},
        {"truncado.pdf", "La taula de referències creuades del PDF està malmesa"},
        {"reales/pdfbox_xifrat.pdf", "El PDF està xifrat amb contrasenya."},
        {"reales/pdfbox_xifrat_propietari.pdf", "El PDF està xifrat."},
        {"pages_directo.pdf", "El PDF no té cap pàgina."},
        {"reales/README.md", "El fitxer no és un PDF llegible"},
    };
    for (const auto& c : casos) {
        const auto r = Comprobar(Pdf(c.fichero));
        EXPECT_FALSE(r.informe) << c.fichero;
        ASSERT_TRUE(r.hayProblema) << c.fichero;
        EXPECT_EQ(r.problema.rfind(c.problema, 0), 0u) << c.fichero << ": " << r.problema;
    }
}

TEST(ComprobadorJava, SinArgumentosNoEscribeNada) {
    const auto r =
        test::Ejecutar({Entorno("VINTARA_JAVA_BIN"), "-jar", Entorno("VINTARA_PDFCHECK_JAR")});
    EXPECT_EQ(r.codigo, 2);
    EXPECT_NE(r.err.find("Us:"), std::string::npos);
}

// Attaching with the real tool: its verdict first, the library only when it finds a problem.
TEST(ComprobadorJava, AdjuntarConLaHerramientaReal) {
    test::CarpetaTemporal dir;
    TComprobadorAdjunto c;
    c.java = Entorno("VINTARA_JAVA_BIN");
    c.opcionMemoria = "-Xmx128M";
    c.carpetaJava = fs::path(Entorno("VINTARA_PDFCHECK_JAR")).parent_path();
    c.carpetaTemporal = dir.ruta();
    const std::string noValido = "El fitxer PDF seleccionat no és vàlid";
    const std::string contrasenya(TextosAdjunto::ConContrasena);
    struct Caso {
        const char* fichero;
        std::string refusal; // empty: attached
    } casos[] = {
        {"reales/itext_comprimit.pdf", ""}, // the tool reads what the library cannot
        {"javascript.pdf", ""},             // the tool objects, the library loads it
        {"truncado.pdf", noValido},         // both refuse it
        {"tabla_desplazada.pdf", noValido},
        // qpdf --encrypt u o 256: nobody opens it without the password, whatever the library
        // (which ignores the encryption) reads; with an owner password alone it opens.
        {"contrasenya_usuari.pdf", contrasenya},
        {"reales/pdfbox_xifrat.pdf", contrasenya},
        {"contrasenya_propietari.pdf", ""},
    };
    for (const auto& caso : casos) {
        const auto r = AdjuntarMemoria(dir / "adjunts", Pdf(caso.fichero), c);
        EXPECT_EQ(r.cambiado, caso.refusal.empty()) << caso.fichero << ": " << r.mensaje;
        if (!caso.refusal.empty()) {
            EXPECT_EQ(r.mensaje, caso.refusal) << caso.fichero;
        }
    }
    EXPECT_EQ(test::ListarCarpeta(dir / "adjunts"),
              "contrasenyapropietari.pdf;itextcomprimit.pdf;javascript.pdf;");
}

} // namespace
} // namespace vintara
