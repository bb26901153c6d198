/*
 * Checks how the presentation mode, the project's settings and the saved state decide what the
 * justification form shows and lets the user edit. Most tests build a document from an XML project
 * fixture, pass it through EstadoAlAbrir and read the resulting TEstadoVentana. That call also
 * writes to the document, for example the code viewers, so headers and fields are set before it.
 * Later actions such as MarcarCasilla take the window state and the document together and have to
 * keep both in step.
 */
#include <gtest/gtest.h>

#include "Soporte.h"
#include "form/Justificacion.h"
#include "form/ModosJustificacion.h"
#include "model/NormalizarProyecto.h"

using namespace vintara;

namespace {

TJustificacion Nueva(const std::string& fixture, bool telematico = false) {
    const TXml r = TXml::Leer(test::LeerTodo(test::Fixtures() / "proyectos" / fixture));
    return TJustificacion::Nueva("prova", NormalizarProyecto(r), telematico);
}

} // namespace

TEST(ModosJustificacion, ModalitatDePresentacio) {
    // Each row gives a code, the server's answer and the result expected. A code such as
    // "AB19-0001" is decided without the server, while "AB12-0001" takes whatever the server says.
    struct Cas {
        std::string codi;
        bool servidor; // what the server would answer
        bool esperat;
        std::string preguntat; // call asked about ("" : not asked)
    } casos[] = {
        {"AB19-0001", false, true, ""},
        {"TEL19-0003", false, true, ""},
        {"AB12-0001", true, true, "AB12"},
        {"AB12-0001", false, false, "AB12"},
        {"AB19", false, true, ""},         // no "-": the whole code
        {"AB1-9019", false, false, "AB1"}, // only the part before the first "-" counts
        {"", false, false, ""},
    };
    for (const Cas& c : casos) {
        std::string preguntat;
        // The callback stands in for the server and notes what it was asked. preguntat stays empty
        // if it is never called, which is how the table tells a local decision from a server one.
        const bool t = DecidirTelematico(c.codi, [&](const std::string& conv) {
            preguntat = conv;
            return c.servidor;
        });
        EXPECT_EQ(t, c.esperat) << c.codi;
        EXPECT_EQ(preguntat, c.preguntat) << c.codi;
    }
}

TEST(ModosJustificacion, DisposicioPerModalitat) {
    TJustificacion j = Nueva("IND12-0001.xml");
    // Both states come from the same document, so the differences below follow from the second
    // argument, the telematic mode.
    const TEstadoVentana paper = EstadoAlAbrir(j, false, true);
    const TEstadoVentana telem = EstadoAlAbrir(j, true, true);
    EXPECT_EQ(paper.tituloImprimir, "Imprimir sol·licitud");
    EXPECT_EQ(telem.tituloImprimir, "Generar sol·licitud");
    EXPECT_EQ(paper.imagenes.at("pagina1"), "PNG\\p1_1.png");
    EXPECT_EQ(telem.imagenes.at("pagina1"), "PNG\\p1_1_telem.png");
    EXPECT_EQ(telem.imagenes.at("pagina6p"), "PNG\\altres_ajuts_telem.png");
    EXPECT_TRUE(paper.Campo("memoria").visible);
    EXPECT_FALSE(telem.Campo("memoria").visible);
    // Telematic mode makes these fields mandatory and editable with tag 0. On paper they carry tag
    // 10 and a white background, and that tag keeps them read-only even after a locked form is
    // unlocked.
    for (auto n : {"solnombre", "soldni", "a_xmlRepresentant", "a_xmlNifpersona"}) {
        EXPECT_TRUE(telem.Campo(n).obligado) << n;
        EXPECT_TRUE(telem.Campo(n).habilitado) << n;
        EXPECT_EQ(telem.Campo(n).tag, 0) << n;
        EXPECT_FALSE(paper.Campo(n).obligado) << n;
        EXPECT_EQ(paper.Campo(n).tag, 10) << n;
        EXPECT_EQ(paper.Campo(n).color, ColorBlanco) << n;
    }
    // Place and date are hidden in telematic mode, so they must also stop being mandatory;
    // otherwise the user would be asked for a field that cannot be seen.
    for (auto n : {"solmunif", "soldiaf", "solmesf", "solanyof", "BitBtnMes", "a_solmunif"}) {
        EXPECT_FALSE(telem.Campo(n).visible) << n;
        EXPECT_FALSE(telem.Campo(n).obligado) << n;
        EXPECT_TRUE(paper.Campo(n).visible) << n;
    }
    EXPECT_TRUE(paper.Campo("solmunif").obligado);
    EXPECT_FALSE(paper.Campo("a_solmunif").obligado);
}

TEST(ModosJustificacion, DisposicionsDelProjecte) {
    // admetparcials "S", justpresentada "N", annex "S": type 1.
    TJustificacion ind = Nueva("IND12-0001.xml");
    TEstadoVentana v = EstadoAlAbrir(ind, false, true);
    EXPECT_TRUE(v.GrupoObligado("correo"));
    EXPECT_TRUE(v.GrupoObligado("Manifesta"));
    EXPECT_FALSE(v.Campo("PanelTotal").visible);
    EXPECT_TRUE(v.Campo("PanelParcial").visible);
    EXPECT_FALSE(v.Campo("pag").habilitado);
    // The payment number can be edited only while sol6 is checked, so checking it has to enable
    // pag and change its colour.
    MarcarCasilla(v, ind, "sol6", true);
    EXPECT_TRUE(v.Campo("pag").habilitado);
    EXPECT_EQ(v.Campo("pag").color, ColorEditable);
    // A real number is stored first to show that switching to sol5 discards it: "2" becomes "-1",
    // the value validation reports as a missing payment number.
    ind.PonerCampo("pag", "2");
    MarcarCasilla(v, ind, "sol5", true);
    EXPECT_FALSE(ind.Marcada("sol6"));
    EXPECT_FALSE(v.Campo("pag").habilitado);
    EXPECT_EQ(v.Campo("pag").color, ColorBlanco);
    EXPECT_EQ(ind.Campo("pag"), "-1");
    EXPECT_FALSE(v.Campo("logo_feder1").visible);

    // admetparcials "N", FEDER, no other-aids annex: type 3.
    TJustificacion inte = Nueva("INT12-0002.xml");
    TEstadoVentana w = EstadoAlAbrir(inte, false, true);
    // Without partial payments sol5 is checked on opening and both boxes are disabled, leaving no
    // way to reach sol6.
    EXPECT_TRUE(inte.Marcada("sol5"));
    EXPECT_FALSE(w.Campo("sol5").habilitado);
    EXPECT_FALSE(w.Campo("sol6").habilitado);
    MarcarCasilla(w, inte, "sol6", true); // disabled: the click does nothing
    EXPECT_TRUE(inte.Marcada("sol5"));
    EXPECT_FALSE(w.GrupoObligado("correo"));
    EXPECT_TRUE(w.Campo("logo_feder6").visible);
    EXPECT_EQ(inte.Campo("tipo_solicitud"), "3");
    EXPECT_FALSE(w.GrupoObligado("Manifesta"));
    EXPECT_TRUE(w.GrupoObligado("Autoritza"));
    // sol1 is hidden for this type, and sol7 moves up 35 to take up the space. The copies with the
    // a_ prefix follow the same rule with their own offset, 36.
    EXPECT_FALSE(w.Campo("sol1").visible);
    EXPECT_TRUE(w.Campo("sol7").visible);
    EXPECT_EQ(w.imagenes.at("pagina1"), "PNG\\p1_3.png");
    EXPECT_EQ(w.Campo("sol7").desplazamientoY, -35);
    EXPECT_FALSE(w.Campo("a_sol1").visible);
    EXPECT_EQ(w.Campo("a_sol7").desplazamientoY, -36);
    EXPECT_EQ(w.imagenes.at("declaracions"), "PNG\\p5_3.png");
    // Applying the layouts again moves nothing.
    AplicarDisenoProyecto(w, inte, false);
    // Offsets must be set from the original position, not added to the current one: a second pass
    // that accumulated would give -70 and -72 here.
    EXPECT_EQ(w.Campo("sol7").desplazamientoY, -35);
    EXPECT_EQ(w.Campo("a_sol7").desplazamientoY, -36);

    // Type 2 hides both mandatory groups.
    TJustificacion dos = Nueva("IND12-0001.xml", true);
    // The fixture alone would give type 1. The type is overwritten before EstadoAlAbrir because
    // the layout is chosen from this field.
    dos.PonerCampo("tipo_solicitud", "2");
    TEstadoVentana x = EstadoAlAbrir(dos, true, true);
    EXPECT_FALSE(x.GrupoObligado("Manifesta"));
    EXPECT_FALSE(x.GrupoObligado("Autoritza"));
    for (auto n : {"sol1", "sol2", "sol7", "sol8"})
        EXPECT_FALSE(x.Campo(n).visible) << n;
    // The image name combines both choices: 2 for the type and _telem for the mode.
    EXPECT_EQ(x.imagenes.at("pagina1"), "PNG\\p1_2_telem.png");
    EXPECT_EQ(x.Campo("pag").desplazamientoY, -100);
}

TEST(ModosJustificacion, EstatPresentadaBloquejaIMostraElCodi) {
    // Both presented states lock the form and show the code, but only "Presentada" shows the
    // barcode. The last row keeps a code in the header with no state, and nothing is shown.
    struct Cas {
        std::string estat;
        bool bloquejat, barres;
        std::string visor;
    } casos[] = {
        {"Presentada", true, true, "VNT 123456"},
        {"PresentadaM", true, false, "VNT 123456"},
        {"", false, false, ""},
    };
    for (const Cas& c : casos) {
        TJustificacion j = Nueva("COOP12-0004.xml");
        j.Documento().PonerCabecera("estado", c.estat);
        j.Documento().PonerCabecera("codigoZEFOR", "123456");
        const TEstadoVentana v = EstadoAlAbrir(j, false, false);
        EXPECT_EQ(v.bloqueado, c.bloquejat) << c.estat;
        EXPECT_EQ(v.codigoBarrasVisible, c.barres) << c.estat;
        EXPECT_EQ(v.Campo("IcodZEFOR_S_1").visible, c.barres) << c.estat;
        // Editing is offered exactly when the form is locked, since it is the way back to an
        // editable form.
        EXPECT_EQ(v.editarHabilitado, c.bloquejat) << c.estat;
        for (auto n : {"codZEFOR_S_1", "codZEFOR_S_2", "a_codZEFOR_S_6", "a_codZEFOR_S_7"})
            EXPECT_EQ(j.Campo(n), c.visor) << n;
        EXPECT_EQ(v.codigoFrames, c.visor);
        if (c.barres) {
            // The barcode joins the form version and the bare code with a hyphen; the "VNT "
            // prefix belongs to the viewers only.
            EXPECT_EQ(v.codigoBarras, j.Documento().Cabecera("versionform") + "-123456");
        }
        EXPECT_EQ(v.Campo("solmunif").habilitado, !c.bloquejat);
        EXPECT_EQ(v.Campo("lopd").habilitado, !c.bloquejat);
        EXPECT_EQ(v.botonesHabilitados, !c.bloquejat);
        // Frame inputs: disabled, grey where their panel is shown.
        const TEstadoCampo uni = EstadoCampoLinea(j.Lineas()[0], "xml2Unitatspresent", v);
        EXPECT_FALSE(uni.habilitado);
    }
    TJustificacion j = Nueva("COOP12-0004.xml");
    // Participant 2 is loaded because the grey colour needs a line whose units panel is enabled.
    j.CargarParticipante(2);
    j.Documento().PonerCabecera("estado", "Presentada");
    const TEstadoVentana v = EstadoAlAbrir(j, false, false);
    const TLineaGasto* equipament = nullptr;
    for (const auto& l : j.Lineas())
        if (l.unidadesHabilitadas)
            equipament = &l;
    ASSERT_NE(equipament, nullptr);
    const TEstadoCampo uni = EstadoCampoLinea(*equipament, "xml2Unitatspresent", v);
    EXPECT_FALSE(uni.habilitado);
    EXPECT_EQ(uni.color, ColorGris);
}

TEST(ModosJustificacion, EditarTreuElCodiDelFitxerDelsVisorsIDeLEmpremta) {
    test::CarpetaTemporal carpeta;
    const auto fichero = carpeta / "prova.zef";
    {
        // The inner block ends this document's life once it is saved, so what follows depends only
        // on the file.
        TJustificacion j = Nueva("COOP12-0004.xml");
        j.Documento().PonerCabecera("estado", "Presentada");
        j.Documento().PonerCabecera("codigoZEFOR", "998877");
        j.PonerCampo("codZEFOR_S_1", "VNT 998877");
        j.PonerCampo("codZEFOR_S_7", "VNT 998877");
        j.GuardarSolicitud(fichero);
    }
    TJustificacion abierta = TJustificacion::Abrir("prova", fichero, false);
    TEstadoVentana v = EstadoAlAbrir(abierta, false, false);
    ASSERT_TRUE(v.bloqueado);
    // Kept before editing, to compare once the layouts have been applied again.
    const int movido = v.Campo("sol5").desplazamientoX;

    // Takes the file, returns a fresh document and updates v in place. The result has no pending
    // changes because the file has already been rewritten.
    TJustificacion j = EditarJustificacion(fichero, "prova", v);
    EXPECT_FALSE(v.bloqueado);
    EXPECT_FALSE(v.editarHabilitado);
    EXPECT_FALSE(v.codigoBarrasVisible);
    EXPECT_EQ(j.Campo("codZEFOR_S_1"), "");
    EXPECT_EQ(j.Documento().CodigoZEFOR(), "");
    EXPECT_EQ(j.Documento().Estado(), "");
    EXPECT_TRUE(j.SinCambios());

    // Searching the whole serialised text, not just the known fields, catches a copy of the code
    // left anywhere in the file.
    const std::string plano = TSolicitud::Cargar(fichero).Serializar();
    EXPECT_EQ(plano.find("998877"), std::string::npos);
    TSolicitud leida = TSolicitud::Cargar(fichero);
    // The stored hash must be recalculated after the code is removed, or it would no longer match
    // the content.
    EXPECT_EQ(leida.Cabecera("hash"), leida.CalcularHuella());

    // Unlocked: editable fields again, read-only ones stay so, nothing moved twice.
    EXPECT_TRUE(v.Campo("solmunif").habilitado);
    EXPECT_EQ(v.Campo("solmunif").color, ColorEditable);
    EXPECT_FALSE(v.Campo("solmesf").habilitado);
    EXPECT_FALSE(v.Campo("solnombre").habilitado); // Tag 10 in paper mode
    EXPECT_TRUE(v.Campo("lopd").habilitado);
    EXPECT_EQ(v.Campo("sol5").desplazamientoX, movido);
    // admetparcials "N": sol5 stays checked and cannot be changed.
    EXPECT_TRUE(j.Marcada("sol5"));
    EXPECT_FALSE(v.Campo("sol5").habilitado);
    EXPECT_FALSE(v.Campo("sol6").habilitado);
}
