// The atomic writer: a new file is private, an existing one keeps its permissions, a link
// keeps pointing where it did (its target is replaced), and what is not a regular file
// (a device, a pipe, the standard output) is written into rather than replaced.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

#include "Soporte.h"
#include "storage/EscrituraAtomica.h"
#include "storage/Utilidades/Errores.h"

using namespace vintara;
namespace fs = std::filesystem;

namespace {

unsigned Modo(const fs::path& p) {
    struct stat st {};
    ::stat(p.c_str(), &st);
    return st.st_mode & 07777;
}

} // namespace

TEST(EscrituraAtomica, PermisosDeFicheroNuevoYExistente) {
    test::CarpetaTemporal dir;
    const mode_t mascara = ::umask(0);
    EscribirFicheroAtomico(dir / "nou", "a");
    EXPECT_EQ(Modo(dir / "nou"), 0600u);
    ::chmod((dir / "nou").c_str(), 0640);
    EscribirFicheroAtomico(dir / "nou", "b");
    ::umask(mascara);
    EXPECT_EQ(Modo(dir / "nou"), 0640u);
    EXPECT_EQ(test::LeerTodo(dir / "nou"), "b");
    EXPECT_EQ(test::ListarCarpeta(dir.ruta()), "nou;");
}

TEST(EscrituraAtomica, UnEnllacSegueixApuntantOnApuntava) {
    const struct {
        const char* nom;
        bool relatiu;
        bool objectiuExisteix;
    } casos[] = {{"absolut", false, true}, {"relatiu", true, true}, {"penjant", true, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nom);
        test::CarpetaTemporal dir;
        fs::create_directories(dir / "dades");
        const fs::path objectiu = dir / "dades" / "conf.bd";
        if (c.objectiuExisteix)
            test::EscribirTodo(objectiu, "vell");
        fs::create_symlink(c.relatiu ? fs::path("dades/conf.bd") : objectiu, dir / "enllac");
        EscribirFicheroAtomico(dir / "enllac", "nou");
        ASSERT_TRUE(fs::is_symlink(dir / "enllac"));
        EXPECT_EQ(test::LeerTodo(objectiu), "nou");
        EXPECT_EQ(test::ListarCarpeta(dir / "dades"), "conf.bd;");
    }
}

TEST(EscrituraAtomica, DispositiusICanonadesEsEscriuenSenseSubstituirLos) {
    test::CarpetaTemporal dir;
    // A pipe, reached through /proc/self/fd/N and through a link to it, as /dev/stdout is.
    int tub[2];
    ASSERT_EQ(::pipe(tub), 0);
    const fs::path perFd = "/proc/self/fd/" + std::to_string(tub[1]);
    EscribirFicheroAtomico(perFd, "hola ");
    fs::create_symlink(perFd, dir / "sortida");
    EscribirFicheroAtomico(dir / "sortida", "mon");
    ::close(tub[1]);
    char buf[64] = {0};
    const ssize_t n = ::read(tub[0], buf, sizeof buf - 1);
    ::close(tub[0]);
    EXPECT_EQ(std::string(buf, n > 0 ? static_cast<size_t>(n) : 0), "hola mon");
    EXPECT_TRUE(fs::is_symlink(dir / "sortida"));

    // A named pipe stays a pipe; /dev/null stays a device.
    const fs::path fifo = dir / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::string llegit;
    std::thread lector([&] { llegit = test::LeerTodo(fifo); });
    EscribirFicheroAtomico(fifo, "per la canonada");
    lector.join();
    EXPECT_EQ(llegit, "per la canonada");
    EXPECT_TRUE(fs::is_fifo(fifo));
    EscribirFicheroAtomico("/dev/null", "res");
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_EQ(test::ListarCarpeta(dir.ruta()), "fifo;sortida;");
}

TEST(EscrituraAtomica, UnaCarpetaEsRebutjaINoEsTocaRes) {
    test::CarpetaTemporal dir;
    fs::create_directories(dir / "carpeta");
    EXPECT_THROW(EscribirFicheroAtomico(dir / "carpeta", "x"), ErrorVintara);
    EXPECT_TRUE(fs::is_directory(dir / "carpeta"));
    EXPECT_EQ(test::ListarCarpeta(dir.ruta()), "carpeta;");
}
