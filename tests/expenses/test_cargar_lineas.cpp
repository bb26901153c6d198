// Loading a participant's lines from its justification data: every line takes the items of
// its category and concept (letter case aside), and its lists come out as entering the rows
// one at a time would leave them: cells, widths, heights and totals.
#include <gtest/gtest.h>

#include "expenses/LineaGasto.h"

using namespace vintara;

namespace {

constexpr std::string_view kFormulario =
    "<projectes><projecte><participants><participant><codipart>P1</codipart><nom>Empresa</nom>"
    "<fases><fase><nomfase>F</nomfase><pressupost>"
    "<catcon><categoria>Cat</categoria><concepte>Con</concepte><tipusdetall>Factures"
    "</tipusdetall><costsubven>100.00</costsubven><costgestionat>0</costgestionat></catcon>"
    "<catcon><categoria>CAT</categoria><concepte>con</concepte><tipusdetall>Factures"
    "</tipusdetall><costsubven>100.00</costsubven><costgestionat>0</costgestionat></catcon>"
    "<catcon><categoria>Viatges</categoria><concepte>Fires</concepte><tipusdetall>Altres"
    "</tipusdetall><costsubven>100.00</costsubven><costgestionat>0</costgestionat><paisos>"
    "<pais><nompais>França</nompais><ordre>1</ordre><unitatsaprov>2</unitatsaprov></pais>"
    "<pais><nompais>Itàlia</nompais><ordre>2</ordre><unitatsaprov>1</unitatsaprov></pais>"
    "</paisos></catcon>"
    "</pressupost></fase></fases></participant></participants></projecte></projectes>";

FilaLeida Factura(const std::string& numero, const std::string& importe,
                  const std::string& detall = "Material") {
    FilaLeida f(std::size(ElementosFactura));
    f[cfNumero] = numero;
    f[cfDetalle] = detall;
    f[cfPresentado] = importe;
    return f;
}

FilaLeida Nomina(const std::string& dni, const std::string& coste) {
    FilaLeida n(std::size(ElementosNomina));
    n[cnDni] = dni;
    n[cnCosteTotal] = coste;
    return n;
}

// The list as entering the rows one at a time leaves it.
TTabla UnaAUna(TTabla t, const std::vector<FilaLeida>& filas) {
    for (const auto& f : filas)
        AnadirFila(t, f);
    t.FijarAltura(0, CalcularAlturaFila(t, 0));
    return t;
}

FilaLeida EnPais(FilaLeida f, const std::string& pais) {
    f[cfPais] = pais;
    return f;
}

} // namespace

TEST(CargarLineas, CadaLineaTomaSusFilasComoUnaAUna) {
    auto formulario = TXmlFormulario::Abrir(kFormulario);
    ASSERT_TRUE(formulario);
    const FilaLeida vacia(std::size(ElementosFactura));
    const std::string largo = "Material divers per al projecte de recerca"; // wraps: taller
    TDatosJustificacion d;
    d.tieneFase = true;
    d.pressupost = {
        {"cat",
         "CON",
         "",
         "",
         "",
         "",
         false,
         {vacia, Factura("F1", "1,00", largo), vacia, Factura("F2", "2,50")},
         {}},
        {"Cat", "Con", "", "", "", "", false, {Factura("F3", "3,00")}, {Nomina("1X", "5,00")}},
        {"Viatges", "Fires", "França", "2", "", "", true, {Factura("F4", "4,00")}, {}},
        {"Altres", "Fires", "", "9", "", "", false, {Factura("no", "9,00")}, {}},
        {"Viatges", "Fires", "Itàlia", "1", "", "", true, {Factura("F5", "5,00")}, {}},
    };
    std::vector<TLineaGasto> lineas;
    CargarLineasParticipante(lineas, formulario->Participant(), d, {});
    ASSERT_EQ(lineas.size(), 3U);

    // The two lines of one category and concept take the same rows; leading empty rows go,
    // as they would have been overwritten.
    const std::vector<FilaLeida> propias = {Factura("F1", "1,00", largo), vacia,
                                            Factura("F2", "2,50"), Factura("F3", "3,00")};
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        const TLineaGasto& l = lineas[static_cast<std::size_t>(i)];
        TTabla esperada = NuevaTablaFacturas();
        esperada.FijarAncho(cfPais, 1);
        EXPECT_EQ(l.facturas, UnaAUna(esperada, propias));
        EXPECT_GT(l.facturas.Altura(1), AlturaLinea);
        EXPECT_EQ(l.t_importpres, "6,50");
        // A line of invoices shows no payrolls, but keeps what the text held.
        EXPECT_EQ(l.nominas, UnaAUna(NuevaTablaNominas(), {Nomina("1X", "5,00")}));
    }

    const TLineaGasto& viajes = lineas[2];
    TTabla esperada = NuevaTablaFacturas();
    esperada.FijarAncho(cfPais, 80);
    EXPECT_EQ(viajes.facturas, UnaAUna(esperada, {EnPais(Factura("F4", "4,00"), "França"),
                                                  EnPais(Factura("F5", "5,00"), "Itàlia")}));
    EXPECT_EQ(viajes.t_importpres, "9,00");
    EXPECT_TRUE(viajes.nominas.SinDatos());
}

// Rows that are all empty leave the list as it was, one empty data row of the usual height.
TEST(CargarLineas, SoloFilasVacias) {
    auto formulario = TXmlFormulario::Abrir(kFormulario);
    ASSERT_TRUE(formulario);
    TDatosJustificacion d;
    d.tieneFase = true;
    d.pressupost = {
        {"Cat",
         "Con",
         "",
         "",
         "",
         "",
         false,
         {FilaLeida(std::size(ElementosFactura)), FilaLeida(std::size(ElementosFactura))},
         {}}};
    std::vector<TLineaGasto> lineas;
    CargarLineasParticipante(lineas, formulario->Participant(), d, {});
    ASSERT_EQ(lineas.size(), 3U);
    TTabla esperada = NuevaTablaFacturas();
    esperada.FijarAncho(cfPais, 1);
    EXPECT_EQ(lineas[0].facturas, UnaAUna(esperada, d.pressupost[0].facturas));
    EXPECT_TRUE(lineas[0].facturas.SinDatos());
    EXPECT_EQ(lineas[0].t_importpres, "0,00");
}
