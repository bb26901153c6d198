// A document and the files beside it through every store operation: after each, what the
// next opening (the recovery copy) and the next obtain-code (the pending journal) find.
#include <gtest/gtest.h>

#include "Soporte.h"
#include "operations/PresentarJustificacion.h"
#include "shell/AlmacenSolicitudes.h"
#include "shell/TextosPanel.h"
#include "storage/ClaveCifrado.h"
#include "storage/CopiaRecuperacion.h"
#include "storage/Documento.h"
#include "storage/TCrypto.h"

using namespace vintara;
namespace fs = std::filesystem;

namespace {

struct Respuestas : PreguntasImportacion, PreguntasExportacion {
    bool continuar = true;
    std::vector<std::string> pendientes; // the pending-submission questions asked
    bool ContinuarConPendiente(const std::string& texto) override {
        pendientes.push_back(texto);
        return continuar;
    }
    bool Sobreescribir(const std::string&) override { return true; }
    std::optional<std::string> NuevoNombre() override { return std::nullopt; }
    bool Sobreescribir(const fs::path&) override { return true; }
    std::optional<fs::path> GuardarComo(const fs::path&) override { return std::nullopt; }
};

class CicloVida : public ::testing::Test {
protected:
    test::CarpetaTemporal tmp;
    fs::path docs = tmp / "Sol·licituds";
    fs::path fuera = tmp / "fora";
    TAlmacenSolicitudes almacen{docs};

    void SetUp() override {
        fs::create_directories(docs);
        fs::create_directories(fuera);
    }

    // A document of the project with some data, as a window's first save leaves it.
    void Crear(const std::string& nombre, const std::string& nif = "B12345674") {
        ASSERT_TRUE(almacen.Crear(nombre, "IND12-0001"));
        TSolicitud s = TSolicitud::Cargar(almacen.Fichero(nombre));
        s.PonerCampo("xmlCodiproj", "IND12-0001");
        s.PonerCampo("solnif", nif);
        s.Guardar(almacen.Fichero(nombre));
    }
    void Pendiente(const std::string& nombre, const std::string& codigo) {
        const fs::path f = almacen.Fichero(nombre);
        GuardarDiario(f, {codigo, "04/01/2027 10:00", IdentidadEnFichero(f)});
    }
    void Copia(const std::string& nombre) {
        const fs::path f = almacen.Fichero(nombre);
        TSolicitud s = TSolicitud::Cargar(f);
        s.PonerCampo("solnom", "canvi sense desar");
        GuardarRecuperacion(f, s.Serializar(), IdentidadEnFichero(f));
    }
    // What obtain-code would resume and the opening would offer for that name.
    std::string CodigoPendiente(const std::string& nombre) {
        const auto p = PresentacionPendiente(almacen.Fichero(nombre));
        return p ? p->codigo : std::string();
    }
    bool CopiaOfrecida(const std::string& nombre) {
        return RecuperacionPropia(almacen.Fichero(nombre)).has_value();
    }
    bool Restos(const std::string& nombre) {
        return fs::exists(FicheroDiario(almacen.Fichero(nombre))) ||
               fs::exists(FicheroRecuperacion(almacen.Fichero(nombre)));
    }
};

enum class Operacion { Eliminar, Renombrar, Duplicar, ExportarEImportar, ImportarEncima, Nueva };

struct Caso {
    Operacion op;
    bool diario, copia;
};

std::string Nombre(Operacion op) {
    const char* n[] = {"eliminar",          "renombrar",      "duplicar",
                       "exportar+importar", "importar sobre", "nova"};
    return n[static_cast<int>(op)];
}

} // namespace

// After each operation, the side files are offered exactly where their document went, and a
// new document taking the old name (the way the faults showed) gets none of them.
TEST_F(CicloVida, CadaOperacionTrataElDocumentoComUnaUnitat) {
    for (Operacion op : {Operacion::Eliminar, Operacion::Renombrar, Operacion::Duplicar,
                         Operacion::ExportarEImportar, Operacion::ImportarEncima, Operacion::Nueva})
        for (bool diario : {false, true})
            for (bool copia : {false, true}) {
                SCOPED_TRACE(Nombre(op) + (diario ? " amb diari" : "") +
                             (copia ? " amb còpia" : ""));
                fs::remove_all(docs);
                fs::remove_all(fuera);
                fs::create_directories(docs);
                fs::create_directories(fuera);
                Crear("A");
                if (diario)
                    Pendiente("A", "1111");
                if (copia)
                    Copia("A");
                Respuestas r;
                const std::string esperado = diario ? "1111" : "";
                switch (op) {
                case Operacion::Eliminar:
                    ASSERT_TRUE(almacen.Eliminar("A", r));
                    EXPECT_FALSE(Restos("A"));
                    break;
                case Operacion::Renombrar:
                    ASSERT_TRUE(almacen.Renombrar("A", "B"));
                    EXPECT_EQ(CodigoPendiente("B"), esperado);
                    EXPECT_EQ(CopiaOfrecida("B"), copia);
                    EXPECT_FALSE(Restos("A"));
                    break;
                case Operacion::Duplicar: {
                    auto d = almacen.Duplicar("A");
                    ASSERT_TRUE(d.ok());
                    EXPECT_EQ(CodigoPendiente(d.valor()), "");
                    EXPECT_FALSE(CopiaOfrecida(d.valor()));
                    EXPECT_EQ(CodigoPendiente("A"), esperado); // the original keeps its own
                    EXPECT_EQ(CopiaOfrecida("A"), copia);
                    break;
                }
                case Operacion::ExportarEImportar: {
                    ASSERT_TRUE(almacen.Exportar("A", fuera, r));
                    r.continuar = true;
                    ASSERT_TRUE(almacen.Eliminar("A", r));
                    auto i = almacen.Importar({fuera / "A.ZEF"}, r);
                    ASSERT_TRUE(i.ok());
                    EXPECT_EQ(CodigoPendiente("A"), esperado);
                    EXPECT_EQ(CopiaOfrecida("A"), copia);
                    continue; // the same document is back: the rest does not apply
                }
                case Operacion::ImportarEncima: {
                    TSolicitud otra = TSolicitud::Nueva("IND12-0001");
                    otra.PonerCampo("xmlCodiproj", "IND12-0001");
                    otra.Guardar(fuera / "A.zef");
                    auto i = almacen.Importar({fuera / "A.zef"}, r);
                    ASSERT_TRUE(i.ok());
                    EXPECT_EQ(i.valor(), std::vector<std::string>{"A"});
                    EXPECT_EQ(CodigoPendiente("A"), "");
                    EXPECT_FALSE(CopiaOfrecida("A"));
                    break;
                }
                case Operacion::Nueva:
                    // Removed outside the application: the side files stay behind.
                    fs::remove(almacen.Fichero("A"));
                    break;
                }
                // Deleting or importing over a pending submission asked, naming its code.
                const bool pregunta =
                    diario && (op == Operacion::Eliminar || op == Operacion::ImportarEncima);
                ASSERT_EQ(r.pendientes.size(), pregunta ? 1u : 0u);
                if (pregunta) {
                    EXPECT_NE(r.pendientes[0].find("té una presentació pendent amb el codi 1111"),
                              std::string::npos)
                        << r.pendientes[0];
                }
                if (op == Operacion::Duplicar || op == Operacion::ImportarEncima)
                    continue;
                Crear("A", "A58818501");
                EXPECT_EQ(CodigoPendiente("A"), "");
                EXPECT_FALSE(CopiaOfrecida("A"));
            }
}

// A No to the pending-submission question leaves the document and its side files as they were.
TEST_F(CicloVida, UnNoALaPreguntaNoTocaRes) {
    Crear("A");
    Pendiente("A", "2222");
    Copia("A");
    const std::string bytes = test::LeerTodo(almacen.Fichero("A"));
    Respuestas r;
    r.continuar = false;
    ASSERT_TRUE(almacen.Eliminar("A", r));
    TSolicitud::Nueva("IND12-0001").Guardar(fuera / "A.zef");
    ASSERT_TRUE(almacen.Importar({fuera / "A.zef"}, r).ok());
    EXPECT_EQ(r.pendientes.size(), 2u);
    EXPECT_EQ(test::LeerTodo(almacen.Fichero("A")), bytes);
    EXPECT_EQ(CodigoPendiente("A"), "2222");
    EXPECT_TRUE(CopiaOfrecida("A"));
}

// Side files that reached a name some other way (an older version, a file manager) are
// offered only to the document they were made for; those written before records existed
// only to a document made before creations existed.
TEST_F(CicloVida, ElsRegistresNomesServeixenElSeuDocument) {
    Crear("A");
    const TIdentidadDocumento antiga = IdentidadEnFichero(almacen.Fichero("A"));
    const fs::path f = almacen.Fichero("A");
    fs::remove(f);
    Crear("A");
    GuardarDiario(f, {"3333", "", antiga});
    {
        TSolicitud s = TSolicitud::Cargar(f);
        GuardarRecuperacion(f, s.Serializar(), antiga);
    }
    EXPECT_EQ(CodigoPendiente("A"), "");
    EXPECT_FALSE(CopiaOfrecida("A"));
    EXPECT_FALSE(fs::exists(FicheroRecuperacion(f))); // a copy of nothing goes
    EXPECT_FALSE(almacen.Pendiente("A"));

    // Records-less side files: a new document (with its creation) is not theirs...
    GuardarDiario(f, {"4444", "", std::nullopt});
    TCrypto(ClaveCifrado())
        .GuardarCifrado(FicheroRecuperacion(f), TSolicitud::Cargar(f).Serializar());
    EXPECT_EQ(CodigoPendiente("A"), "");
    EXPECT_FALSE(CopiaOfrecida("A"));
    // ...a document of an older version (no creation) may be.
    TCrypto(ClaveCifrado())
        .GuardarCifrado(f, "<?xml version=\"1.0\" encoding=\"UTF-8\"?><solicitud><cabecera>"
                           "<versionform>VNT12</versionform><versionproy>06/07/2012"
                           "</versionproy><version>2.3</version><hash/><estado/>"
                           "<codigoZEFOR/></cabecera></solicitud>");
    TCrypto(ClaveCifrado())
        .GuardarCifrado(FicheroRecuperacion(f), TSolicitud::Cargar(f).Serializar());
    EXPECT_EQ(CodigoPendiente("A"), "4444");
    EXPECT_TRUE(CopiaOfrecida("A"));
}

// A copy made before the document was saved again is still its own, and says so.
TEST_F(CicloVida, CopiaAnteriorALaDarreraDesadaEsDiu) {
    Crear("A");
    Copia("A");
    EXPECT_FALSE(RecuperacionPropia(almacen.Fichero("A"))->desadaDespues);
    TSolicitud s = TSolicitud::Cargar(almacen.Fichero("A"));
    s.PonerCampo("solnom", "desat per una ordre");
    s.Guardar(almacen.Fichero("A"));
    EXPECT_TRUE(RecuperacionPropia(almacen.Fichero("A"))->desadaDespues);
}
