// What can be saved can be opened: the largest justification seen (10 participants x 30 lines
// x 400 invoices, some 84 MB) is saved, opened again and found whole.
#include <gtest/gtest.h>

#include "JustificacionGrande.h"
#include "Soporte.h"
#include "storage/Documento.h"

using namespace vintara;
namespace fs = std::filesystem;

TEST(JustificacionGrande, LaMesGranEsDesaIEsTornaAObrir) {
    test::CarpetaTemporal dir;
    const fs::path f = dir / "Gran.zef";
    TJustificacion j = bench::JustificacionGrande(400);
    j.GuardarSolicitud(f);
    EXPECT_GT(fs::file_size(f), std::uintmax_t{64} * 1024 * 1024);
    EXPECT_LT(fs::file_size(f), TamanoMaximoDocumento);
    TJustificacion otra = TJustificacion::Abrir("Gran", f, false);
    ASSERT_EQ(otra.NumParticipantes(), bench::kParticipantes);
    otra.CargarParticipante(bench::kParticipantes);
    ASSERT_EQ(otra.Lineas().size(), std::size_t(bench::kLineas));
    EXPECT_EQ(otra.Lineas().back().facturas.NumFilas(), 401); // the title row and 400
    TSolicitud leida = TSolicitud::Cargar(f);
    EXPECT_EQ(leida.Cabecera("hash"), leida.CalcularHuella());
}
