// The print commands around the converter: viewer and Java checks, the output named by the
// document, messages shown for each failure, the PDF opened, nothing left behind. A shell
// script plays Java.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Soporte.h"
#include "form/Justificacion.h"
#include "model/NormalizarProyecto.h"
#include "operations/ImprimirSolicitud.h"
#include "printing/TextosImpresion.h"
#include "storage/EspacioTrabajo.h"
#include "storage/Utilidades/SistemaFalso.h"

using namespace vintara;
namespace fs = std::filesystem;

namespace {

// FALSO_MODO: "fallo" answers state 2; otherwise every run succeeds and the last one (or the
// launcher doing the three steps in one) writes the output PDF. Arguments of every run go to
// FALSO_LOG.
constexpr const char* JavaFalso = R"(#!/bin/sh
printf '%s|' "$@" >> "$FALSO_LOG"; printf '\n' >> "$FALSO_LOG"
while [ $# -gt 0 ]; do case "$1" in Brenvo|velmo/*|velmo.*) break;; esac; shift; done
clase="$1"; shift
case "$clase" in
Brenvo)
  if [ "$FALSO_MODO" = fallo ]; then
    r='<response><state>2</state><error><code>7</code><description>Pàgina il·legible</description></error></response>'
  else
    r='<response><state>0</state></response>'
  fi
  sed -i "s#<response/>#$r#" "$1";;
velmo/conversores/paginacionpdf/PdfMerge) : > "$2";;
velmo/conversores/paginacionpdf/PostProcesoCabsPies) printf '%%PDF-1.4 fals\n%%%%EOF\n' > "${12}";;
velmo.conversores.lanzador.LanzadorConversor)
  cat > "$FALSO_LOG.trabajo"
  if [ "$FALSO_MODO" = fallo ]; then
    printf '<comApp><response><state>2</state><error><code>7</code><description>Pàgina il·legible</description></error></response></comApp>'
  else
    printf '<comApp><response><state>0</state></response></comApp>'; printf '%%PDF-1.4 fals\n%%%%EOF\n' > "$1"
  fi;;
esac
)";

// Each callback of the environment appends a tagged entry to sucesos_, so a test checks both which
// messages appear and their order by comparing one vector. A test steers the run by setting
// aviso_, sinJava_ and visorAbre_, which the callbacks read when they are called.
class Imprimir : public ::testing::Test {
protected:
    void SetUp() override {
        raiz_ = tmp_.ruta() / "espai";
        EspacioTrabajo(raiz_).Preparar(test::Recursos());
        java_ = tmp_.ruta() / "java";
        test::EscribirTodo(java_, JavaFalso);
        // The script is started as a program through its #! line, so the file needs the execute
        // bit.
        fs::permissions(java_, fs::perms::owner_all);
        log_ = tmp_.ruta() / "log";
        // Environment variables belong to the whole process and reach the script by inheritance.
        // The final 1 overwrites what an earlier test left, so each test logs into its own folder
        // and starts in the succeeding mode.
        setenv("FALSO_LOG", log_.c_str(), 1);
        setenv("FALSO_MODO", "", 1);
    }

    TJustificacion Nueva() {
        const TXml r =
            TXml::Leer(test::LeerTodo(test::Fixtures() / "proyectos" / "IND12-0001.xml"));
        // The name given here decides the output name the tests expect: "Prova" becomes Prova.pdf.
        return TJustificacion::Nueva("Prova", NormalizarProyecto(r), false);
    }

    // The callbacks capture this, so the result must not outlive the fixture. The designated
    // initialisers have to keep the order in which TEntornoImpresion declares its members, or the
    // code does not compile.
    TEntornoImpresion Entorno() {
        TEntornoImpresion e{
            .avisoVisor = [this] { return aviso_; },
            .detectarJava = [this]() -> std::optional<fs::path> {
                if (sinJava_)
                    return std::nullopt;
                return java_;
            },
            .informar = [this](const std::string& m) { sucesos_.push_back("info:" + m); },
            .error = [this](const std::string& m) { sucesos_.push_back("error:" + m); },
            .mostrarEspera = [this](const std::string& m) { sucesos_.push_back("espera:" + m); },
            .ocultarEspera = [this] { sucesos_.push_back("oculta"); },
            .pitido = [this] { sucesos_.push_back("pitido"); },
            .abrirPdf =
                [this](const std::string& visor, const fs::path& pdf) {
                    // Just the file name is recorded here, which keeps the expected text free of
                    // the temporary folder. pdfSinAbrir records the full path instead, because
                    // there the location is what the user needs.
                    sucesos_.push_back("obre:" + visor + ":" + pdf.filename().string());
                    return visorAbre_;
                },
            .pdfSinAbrir =
                [this](const fs::path& pdf) { sucesos_.push_back("on:" + pdf.string()); },
            .conversor = EntornoConversor{sistema_},
        };
        return e;
    }

    test::CarpetaTemporal tmp_;
    fs::path raiz_, java_, log_;
    TSistemaFalso sistema_;
    TAvisoVisor aviso_{std::string(VisorPorDefecto), DecisionVisor::Continuar};
    bool sinJava_ = false;
    bool visorAbre_ = true;
    std::vector<std::string> sucesos_;
};

} // namespace

// Prints the same justification twice, first as final (false) and then as draft (true), to show
// that the flag changes both the file name and the job sent to the converter.
TEST_F(Imprimir, DefinitiuIEsborrany) {
    TJustificacion j = Nueva();
    j.Documento().PonerCabecera("codigoZEFOR", "0000004321");
    const TCarpetasImpresion c = CarpetasImpresion(raiz_);
    const auto pdf = ImprimirSolicitud(j, false, c, Entorno());
    ASSERT_TRUE(pdf);
    EXPECT_EQ(*pdf, raiz_ / "PDF" / "Prova.pdf");
    EXPECT_TRUE(fs::exists(*pdf));
    // The comparison fixes the whole sequence: the wait message is gone before the beep, and the
    // viewer opens last.
    EXPECT_EQ(sucesos_, (std::vector<std::string>{"espera:Generant PDF", "oculta", "pitido",
                                                  "obre:acrobat:Prova.pdf"}));
    // The code goes into the header templates; a final print passes no draft template.
    const std::string trabajo = test::LeerTodo(log_.string() + ".trabajo");
    // The .trabajo file holds what the launcher class received on standard input, so these checks
    // also require that the launcher was the class run.
    EXPECT_NE(trabajo.find("Codi TOLVI: VNT 0000004321"), std::string::npos);
    EXPECT_EQ(trabajo.find("\nfondo "), std::string::npos);
    EXPECT_EQ(test::ListarCarpeta(raiz_ / "java" / "temporals"), "");

    sucesos_.clear();
    // This removes the argument log but not the .trabajo file beside it. The launcher rewrites
    // that one with >, so the check for the draft template below reads the second job, not the
    // first.
    fs::remove(log_);
    aviso_ = {"/usr/bin/visor", DecisionVisor::Continuar};
    const auto b = ImprimirSolicitud(j, true, c, Entorno());
    ASSERT_TRUE(b);
    // The prefix gives the draft its own file, so it does not replace Prova.pdf.
    EXPECT_EQ(*b, raiz_ / "PDF" / "Esborrany_Prova.pdf");
    EXPECT_EQ(sucesos_.back(), "obre:/usr/bin/visor:Esborrany_Prova.pdf");
    EXPECT_NE(test::LeerTodo(log_.string() + ".trabajo").find("\nfondo "), std::string::npos);
}

TEST_F(Imprimir, ParadesAbansDeGenerar) {
    TJustificacion j = Nueva();
    const TCarpetasImpresion c = CarpetasImpresion(raiz_);
    struct Caso {
        TAvisoVisor aviso;
        bool sinJava;
        std::vector<std::string> sucesos;
    };
    const std::string sinJava = "info:" + std::string(TextosImpresion::SinJava);
    // The first two cases stop on the viewer decision alone and show nothing. The last two go past
    // it and stop at the missing Java with one message, whether or not a viewer is known. No case
    // gets as far as the wait message.
    const Caso casos[] = {
        {{"acrobat", DecisionVisor::Actualizar}, false, {}},
        {{"", DecisionVisor::Volver}, false, {}},
        {{"acrobat", DecisionVisor::Continuar}, true, {sinJava}},
        {{"", DecisionVisor::Continuar}, true, {sinJava}},
    };
    for (const auto& caso : casos) {
        sucesos_.clear();
        aviso_ = caso.aviso;
        sinJava_ = caso.sinJava;
        EXPECT_FALSE(ImprimirSolicitud(j, false, c, Entorno()));
        EXPECT_EQ(sucesos_, caso.sucesos);
    }
    // The script's first command creates this log, so a run in any of the four cases would have
    // left it behind.
    EXPECT_FALSE(fs::exists(log_)); // Java never ran
}

TEST_F(Imprimir, ErrorsDelConversorIDelFitxer) {
    TJustificacion j = Nueva();
    const TCarpetasImpresion c = CarpetasImpresion(raiz_);
    setenv("FALSO_MODO", "fallo", 1);
    EXPECT_FALSE(ImprimirSolicitud(j, false, c, Entorno()));
    // The description in the converter's answer ends the message, and \r separates its lines. The
    // wait message is hidden before the error is shown, and a failed print does not beep.
    EXPECT_EQ(sucesos_, (std::vector<std::string>{
                            "espera:Generant PDF", "oculta",
                            "error:Formulari No Generat\rS'ha produït el següent error: "
                            "Pàgina il·legible"}));
    EXPECT_EQ(test::ListarCarpeta(raiz_ / "java" / "temporals"), "");
    EXPECT_FALSE(fs::exists(raiz_ / "PDF" / "Prova.pdf"));

    // An output that cannot be created.
    setenv("FALSO_MODO", "", 1);
    sucesos_.clear();
    // A regular file takes the place of the output folder, so nothing can be created beneath it
    // whatever the user's permissions.
    test::EscribirTodo(tmp_.ruta() / "fitxer", "x");
    EXPECT_FALSE(
        ImprimirSolicitud(j, false, c, Entorno(), std::nullopt, tmp_.ruta() / "fitxer" / "x.pdf"));
    // The message names the file after the document, 'Prova.pdf', although the path passed ends in
    // x.pdf.
    EXPECT_EQ(sucesos_, (std::vector<std::string>{
                            "espera:Generant PDF", "oculta",
                            "error:No s'ha pogut crear el Formulari.\rComprove que l'arxiu\r"
                            "'Prova.pdf'\rno estiga sent utilitzat."}));

    // A template that cannot be read.
    sucesos_.clear();
    // The template stays missing for the rest of the test, so this case has to come last.
    fs::remove(raiz_ / "Plantillas" / "VNTA12_formulari_pag3.bd");
    EXPECT_FALSE(ImprimirSolicitud(j, false, c, Entorno()));
    // Stops here on a different count, because the next check indexes the third event.
    ASSERT_EQ(sucesos_.size(), 3u);
    // rfind with position 0 tests for a prefix. The rest of the text depends on the read error and
    // is left open.
    EXPECT_EQ(sucesos_[2].rfind("error:Formulari No Generat\rS'ha produït el següent error: ", 0),
              0u);
}

TEST_F(Imprimir, Manual) {
    TJustificacion j = Nueva();
    j.Documento().PonerCabecera("codigoZEFOR", "0000000099");
    // Stands in for a PDF printed earlier. The manual print must write beside it under the
    // SenseCodi_ prefix and leave its content as it was, which the last check confirms.
    test::EscribirTodo(raiz_ / "PDF" / "Prova.pdf", "PDF amb el codi de l'agència");
    const auto pdf = ImprimirSolicitudManual(j, CarpetasImpresion(raiz_), Entorno());
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->filename(), "SenseCodi_Prova.pdf");
    EXPECT_NE(test::LeerTodo(*pdf).find("%PDF"), std::string::npos);
    EXPECT_EQ(test::LeerTodo(raiz_ / "PDF" / "Prova.pdf"), "PDF amb el codi de l'agència");
}

// A PDF that no viewer opens is not lost silently: the user is told where it is, both when
// the desktop has no viewer and when the viewer fails to start.
TEST_F(Imprimir, SinVisorDiceDondeEstaElPdf) {
    TJustificacion j = Nueva();
    j.Documento().PonerCabecera("codigoZEFOR", "0000004321");
    const TCarpetasImpresion c = CarpetasImpresion(raiz_);
    const std::string on = "on:" + (raiz_ / "PDF" / "Prova.pdf").string();

    // With no viewer name there is no attempt to open, so no "obre" entry appears. The call still
    // returns the path, since the PDF was made.
    aviso_ = {"", DecisionVisor::Continuar};
    ASSERT_TRUE(ImprimirSolicitud(j, false, c, Entorno()));
    EXPECT_EQ(sucesos_, (std::vector<std::string>{"espera:Generant PDF", "oculta", "pitido", on}));

    sucesos_.clear();
    aviso_ = {std::string(VisorPorDefecto), DecisionVisor::Continuar};
    // Now the viewer is tried and refuses, so the "obre" entry comes first and the location
    // follows it.
    visorAbre_ = false;
    ASSERT_TRUE(ImprimirSolicitud(j, false, c, Entorno()));
    EXPECT_EQ(sucesos_, (std::vector<std::string>{"espera:Generant PDF", "oculta", "pitido",
                                                  "obre:acrobat:Prova.pdf", on}));
}
