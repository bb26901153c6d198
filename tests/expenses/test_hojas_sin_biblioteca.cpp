// A workbook read or written where the system's zip reader or workbook writer cannot be
// loaded: the user is told which library is missing and that CSV still works, nothing is
// written, and the file is never taken for an unknown format.
#include <gtest/gtest.h>

#include "Soporte.h"
#include "expenses/ExportarGastos.h"
#include "expenses/LeerFicheroImportado.h"
#include "expenses/LeerHojaCalculo.h"

using namespace vintara;
namespace fs = std::filesystem;

namespace {

std::vector<THojaExportada> Hojas() {
    return {{"Factures", {"Num. factura", "Import"}, {{"F-1", "12,50"}}, {false, true}}};
}

} // namespace

TEST(HojasSinBiblioteca, LaImportacionDiceQueFaltaMinizip) {
    const std::string libro = test::LeerTodo(test::Fixtures() / "importacion" / "factures.xlsx");
    ASSERT_TRUE(HojasLibro(libro)); // the same workbook reads with the library there
    test::BibliotecasAusentes a("libminizip.so.1");
    const std::string mensaje =
        "No es poden llegir fulls de càlcul XLSX ni ODS: falta la biblioteca del sistema "
        "libminizip.so.1 (paquet libminizip1). Deseu el full en CSV i importeu-lo així.";
    EXPECT_EQ(DetectarFormato(libro, "factures.xlsx"), FormatoImportado::Xlsx);
    const auto hojas = HojasLibro(libro);
    ASSERT_FALSE(hojas);
    EXPECT_EQ(hojas.error(), mensaje);
    const auto tabla = LeerTablaImportada(libro, "factures.xlsx", {});
    ASSERT_FALSE(tabla);
    EXPECT_EQ(tabla.error(), mensaje);
    // Plain text does not need it.
    EXPECT_TRUE(LeerTablaImportada("Num. factura;Import\r\nF-1;12,50\r\n", "f.csv", {}));
}

TEST(HojasSinBiblioteca, LaExportacionXlsxLoDiceYNoEscribeNada) {
    test::CarpetaTemporal dir;
    const fs::path anterior = dir / "anterior.xlsx";
    test::EscribirTodo(anterior, "el full d'abans");
    test::BibliotecasAusentes a("libxlsxwriter.so.4");
    for (const fs::path& destino : {anterior, dir / "nou.xlsx"}) {
        SCOPED_TRACE(destino.string());
        const auto r = ExportarHojas(Hojas(), destino);
        ASSERT_FALSE(r);
        EXPECT_EQ(r.error(), "No es pot exportar en format XLSX: falta la biblioteca del sistema "
                             "libxlsxwriter.so.4 (paquet libxlsxwriter4). Podeu exportar les "
                             "despeses en CSV.");
    }
    EXPECT_EQ(test::LeerTodo(anterior), "el full d'abans");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.ruta()), fs::directory_iterator()), 1);
    EXPECT_TRUE(ExportarHojas(Hojas(), dir / "factures.csv"));
}
