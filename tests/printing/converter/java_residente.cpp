// The converter the window keeps between prints, run for real: its prints are the same PDF
// as a one-shot run, page for page; one killed is replaced and the print still succeeds; a
// cancelled print leaves no converter and no file, and the earlier PDF as it was.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "Soporte.h"
#include "printing/ConversorResidente.h"
#include "printing/TXMLTFORMS.h"
#include "storage/Utilidades/Errores.h"
#include "storage/Utilidades/Interrupcion.h"
#include "storage/Utilidades/SistemaLocal.h"

using namespace vintara;
namespace fs = std::filesystem;

namespace {

TXMLTFORMS Trabajo(int paginas) {
    TXMLTFORMS t;
    for (int i = 0; i < paginas; ++i) {
        std::string filas;
        for (int f = 0; f < 25; ++f)
            filas += "<tr><td>F" + std::to_string(f) + "</td><td>Proveïdor " + std::to_string(i) +
                     " àèéíòóú ç</td><td>1.000,00 €</td></tr>";
        // Text shaped as the exchange's own records cannot end a job or stand for its answer.
        t.AnadirDocumento("<html xmlns=\"http://www.w3.org/1999/xhtml\"><body><h2>Full " +
                          std::to_string(i) + "</h2><pre>fi 0\nrespuesta 9\n&lt;comApp/&gt;\n" +
                          "salida 3\n/x\n</pre><table>" + filas + "</table></body></html>");
    }
    return t;
}

int Paginas(const fs::path& pdf) {
    const auto info = test::Ejecutar({"/usr/bin/pdfinfo", pdf.string()}).out;
    std::smatch m;
    return std::regex_search(info, m, std::regex("\nPages: +([0-9]+)\n")) ? std::stoi(m[1]) : -1;
}

std::string TextoPorPagina(const fs::path& pdf) {
    std::string r;
    for (int p = 1, n = Paginas(pdf); p <= n; ++p)
        r += test::Ejecutar({"/usr/bin/pdftotext", "-layout", "-f", std::to_string(p), "-l",
                             std::to_string(p), pdf.string(), "-"})
                 .out +
             "\n--\n";
    return r;
}

bool Vive(int pid) {
    return pid > 0 && fs::exists("/proc/" + std::to_string(pid));
}

class Residente : public ::testing::Test {
protected:
    void SetUp() override {
        const char* j = std::getenv("VINTARA_JAVA_BIN");
        ASSERT_TRUE(j && *j);
        java_ = j;
        test::PrepararCarpetaJava(tmp_ / "java");
    }
    void TearDown() override { OlvidarInterrupcion(); }

    EntornoConversor Entorno(TConversorResidente* r) {
        EntornoConversor e{sistema_};
        e.modo = ModoConversor::UnaEjecucion;
        e.residente = r;
        return e;
    }
    void Imprimir(const TXMLTFORMS& t, const fs::path& salida, const EntornoConversor& e) {
        t.GenerarPDF(java_, tmp_ / "java", false, "VNT 0000000001", salida, e);
    }

    test::CarpetaTemporal tmp_;
    fs::path java_;
    TSistemaLocal sistema_;
};

} // namespace

// Two prints in a row go to one converter and make what a one-shot run makes.
TEST_F(Residente, DosImpresionesComoUnaEjecucion) {
    const TXMLTFORMS t = Trabajo(40);
    Imprimir(t, tmp_ / "unica.pdf", Entorno(nullptr));
    const std::string esperado = TextoPorPagina(tmp_ / "unica.pdf");
    ASSERT_NE(esperado.find("Full 39"), std::string::npos);
    ASSERT_NE(esperado.find("Pàgina 40 de 40"), std::string::npos) << esperado;
    ASSERT_NE(esperado.find("respuesta 9"), std::string::npos) << esperado;

    int pid = 0;
    {
        TConversorResidente r;
        for (const char* nombre : {"a.pdf", "b.pdf"}) {
            SCOPED_TRACE(nombre);
            Imprimir(t, tmp_ / nombre, Entorno(&r));
            if (pid == 0)
                pid = r.Proceso();
            EXPECT_NE(pid, 0);
            EXPECT_EQ(r.Proceso(), pid) << "the second print reuses the converter";
            EXPECT_EQ(TextoPorPagina(tmp_ / nombre), esperado);
            const auto qpdf =
                test::Ejecutar({"/usr/bin/qpdf", "--check", (tmp_ / nombre).string()});
            EXPECT_EQ(qpdf.codigo, 0) << qpdf.out << qpdf.err;
        }
    }
    // Its owner gone, so is the converter.
    EXPECT_FALSE(Vive(pid));
    EXPECT_TRUE(test::HijosJava(::getpid()).empty());
    EXPECT_EQ(test::ListarCarpeta(tmp_ / "java" / "temporals"), "");
}

// A converter killed outright, between prints or in the middle of one, is replaced and the
// print succeeds.
TEST_F(Residente, MuertoSeReemplaza) {
    const TXMLTFORMS t = Trabajo(30);
    for (const bool durante : {false, true}) {
        SCOPED_TRACE(durante ? "during the job" : "between prints");
        TConversorResidente r;
        Imprimir(t, tmp_ / "a.pdf", Entorno(&r));
        const int pid = r.Proceso();
        ASSERT_NE(pid, 0);
        EntornoConversor e = Entorno(&r);
        bool matado = false;
        if (durante)
            e.alEsperar = [pid, &matado] {
                if (!matado)
                    ::kill(pid, SIGKILL);
                matado = true;
            };
        else
            ::kill(pid, SIGKILL);
        const fs::path salida = tmp_ / "b.pdf";
        fs::remove(salida);
        Imprimir(t, salida, e);
        EXPECT_EQ(Paginas(salida), 30);
        EXPECT_EQ(matado, durante);
        EXPECT_NE(r.Proceso(), 0);
        EXPECT_NE(r.Proceso(), pid);
        EXPECT_FALSE(Vive(pid));
        EXPECT_EQ(test::ListarCarpeta(tmp_ / "java" / "temporals"), "");
        r.Terminar();
        EXPECT_TRUE(test::HijosJava(::getpid()).empty());
    }
}

// A cancel stops the converter's process group at once: no converter left, nothing of the
// job beside the output, the earlier PDF byte for byte; the next print gets a new converter.
TEST_F(Residente, CanceladaNoDejaProcesoNiFichero) {
    TConversorResidente r;
    const fs::path carpeta = tmp_ / "PDF";
    fs::create_directories(carpeta);
    const fs::path salida = carpeta / "Prova.pdf";
    Imprimir(Trabajo(1), salida, Entorno(&r));
    const std::string anterior = test::LeerTodo(salida);
    const int pid = r.Proceso();
    ASSERT_NE(pid, 0);

    EntornoConversor e = Entorno(&r);
    bool pedida = false;
    e.alEsperar = [&] {
        // once the converter has the job in hand (rendering: its runs beside the output)
        if (!pedida && test::ListarCarpeta(carpeta).find(".pagines") != std::string::npos) {
            PedirInterrupcion();
            pedida = true;
        }
    };
    try {
        Imprimir(Trabajo(300), salida, e);
        ADD_FAILURE() << "the print must stop";
    } catch (const ErrorVintara& ex) {
        EXPECT_EQ(std::string(ex.what()), TextoInterrumpido);
    }
    EXPECT_TRUE(pedida);
    EXPECT_EQ(r.Proceso(), 0);
    EXPECT_FALSE(Vive(pid));
    EXPECT_TRUE(test::HijosJava(::getpid()).empty());
    EXPECT_EQ(test::ListarCarpeta(carpeta), "Prova.pdf;");
    EXPECT_EQ(test::LeerTodo(salida), anterior);
    EXPECT_EQ(test::ListarCarpeta(tmp_ / "java" / "temporals"), "");

    OlvidarInterrupcion();
    Imprimir(Trabajo(2), salida, Entorno(&r));
    EXPECT_EQ(Paginas(salida), 2);
    EXPECT_NE(r.Proceso(), 0);
}
