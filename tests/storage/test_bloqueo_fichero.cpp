// One writer per file: the lock names its holder, is gone when its holder dies (no stale
// lock), and a save over a file that changed on disk since it was read is refused.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "Soporte.h"
#include "storage/BloqueoFichero.h"
#include "storage/Documento.h"

using namespace vintara;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(BloqueoFichero, UnSegonEscriptorSapQuiLaTe) {
    test::CarpetaTemporal dir;
    const fs::path doc = dir / "Prova.zef";
    {
        TBloqueo b = TBloqueo::Tomar(doc, "La sol·licitud Prova");
        std::string titular;
        EXPECT_FALSE(TBloqueo::Intentar(doc, &titular));
        EXPECT_NE(titular.find("(procés " + std::to_string(::getpid())), std::string::npos)
            << titular;
        EXPECT_NE(titular.find(" des de "), std::string::npos);
        try {
            (void)TBloqueo::Tomar(doc, "La sol·licitud Prova", 100ms);
            ADD_FAILURE() << "taken twice";
        } catch (const ErrorBloqueado& e) {
            EXPECT_EQ(std::string(e.what()).rfind("La sol·licitud Prova no es pot modificar: el "
                                                  "fitxer està obert a ",
                                                  0),
                      0u)
                << e.what();
            EXPECT_EQ(e.Titular(), titular);
        }
        // Another lock of the same folder is independent.
        EXPECT_TRUE(TBloqueo::Intentar(dir / "Altra.zef"));
    }
    // Let go: free again, and nothing left in the folder.
    EXPECT_FALSE(TitularBloqueo(doc));
    EXPECT_EQ(test::ListarCarpeta(dir.ruta()), "");
}

// The holder is named by its account and machine as the system knows them, also when the
// session has no USER; a lock file written by an older version still reads as it was written.
TEST(BloqueoFichero, ElTitularEsDiuPelSeuCompteIEquip) {
    test::CarpetaTemporal dir;
    const fs::path doc = dir / "Prova.zef";
    const passwd* pw = ::getpwuid(::geteuid());
    ASSERT_NE(pw, nullptr);
    char maquina[256] = {0};
    ASSERT_EQ(::gethostname(maquina, sizeof maquina - 1), 0);
    const std::string esperat = std::string(pw->pw_name) + "@" + maquina + " (procés ";
    const std::string user = std::getenv("USER") ? std::getenv("USER") : "";
    for (const bool ambUser : {true, false}) {
        if (ambUser)
            ::setenv("USER", "un-altre-nom", 1);
        else
            ::unsetenv("USER");
        std::string titular;
        {
            TBloqueo b = TBloqueo::Tomar(doc, "La sol·licitud Prova");
            EXPECT_FALSE(TBloqueo::Intentar(doc, &titular));
        }
        EXPECT_EQ(titular.rfind(esperat, 0), 0u) << titular;
    }
    ::setenv("USER", user.c_str(), 1);

    const std::string antic = "?@vm (procés 4242, vintara) des de 03/01/2027 10:15";
    test::EscribirTodo(FicheroBloqueo(doc), antic + "\n");
    const int fd = ::open(FicheroBloqueo(doc).c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    EXPECT_EQ(TitularBloqueo(doc), antic);
    ::close(fd);
}

TEST(BloqueoFichero, UnTitularMortNoDeixaElBloqueigPres) {
    test::CarpetaTemporal dir;
    const fs::path doc = dir / "Prova.zef";
    const pid_t fill = ::fork();
    if (fill == 0) {
        auto b = TBloqueo::Intentar(doc);
        ::_exit(b ? 0 : 1); // dies holding it: nothing lets go but the system
    }
    int estado = 0;
    ::waitpid(fill, &estado, 0);
    ASSERT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
    EXPECT_TRUE(fs::exists(FicheroBloqueo(doc)));                       // the file stays behind...
    EXPECT_NO_THROW(TBloqueo::Tomar(doc, "La sol·licitud Prova", 0ms)); // ...but binds nobody
}

TEST(BloqueoFichero, DesarSobreUnFitxerQueHaCanviatEsRebutja) {
    test::CarpetaTemporal dir;
    const fs::path doc = dir / "Prova.zef";
    TSolicitud::Nueva("IND12-0001").Guardar(doc);
    TSolicitud finestra = TSolicitud::Cargar(doc);
    TSolicitud ordre = TSolicitud::Cargar(doc);
    ordre.PonerCampo("ruta", "informe.pdf");
    ordre.Guardar(doc);
    ordre.PonerCampo("solnif", "B1");
    EXPECT_NO_THROW(ordre.Guardar(doc)); // its own save does not count as a change

    finestra.PonerCampo("solnom", "X");
    EXPECT_TRUE(finestra.CambiadoEnDisco());
    EXPECT_THROW(finestra.Guardar(doc), ErrorCambiadoEnDisco);
    EXPECT_EQ(TSolicitud::Cargar(doc).Campo("ruta"), "informe.pdf");
    // Saved elsewhere it is written whole; taking the new version as read allows the save.
    EXPECT_NO_THROW(finestra.Guardar(dir / "Copia.zef"));
    TSolicitud altra = TSolicitud::Cargar(doc);
    test::EscribirTodo(doc, test::LeerTodo(doc)); // rewritten in place: a change too
    EXPECT_THROW(altra.Guardar(doc), ErrorCambiadoEnDisco);
    altra.AceptarVersionEnDisco();
    EXPECT_NO_THROW(altra.Guardar(doc));
}

TEST(BloqueoFichero, UnDocumentMassaGranEsRebutjaAbansDeLlegirlo) {
    test::CarpetaTemporal dir;
    const fs::path doc = dir / "Gran.zef";
    {
        std::FILE* f = std::fopen(doc.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        // Sparse: the size is there without writing it.
        ASSERT_EQ(::ftruncate(::fileno(f), static_cast<off_t>(TamanoMaximoDocumento + 1)), 0);
        std::fclose(f);
    }
    try {
        (void)TSolicitud::Cargar(doc);
        ADD_FAILURE() << "read";
    } catch (const ErrorVintara& e) {
        EXPECT_NE(std::string(e.what()).find("és massa gran"), std::string::npos) << e.what();
    }
}
