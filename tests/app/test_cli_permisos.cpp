// Files with personal data are their owner's only: after every command, in a workspace whose
// folder already existed open to others (0755) and with a permissive umask, every file is
// 0600 and every folder 0700.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "Soporte.h"

using namespace vintara;
namespace fs = std::filesystem;

namespace {

// Every path under `raiz` readable, writable or enterable by others.
std::string Abiertos(const fs::path& raiz) {
    std::string r;
    for (const auto& e : fs::recursive_directory_iterator(raiz)) {
        struct stat st {};
        if (::lstat(e.path().c_str(), &st) != 0 || S_ISLNK(st.st_mode))
            continue;
        if ((st.st_mode & 077) != 0)
            r += e.path().lexically_relative(raiz).string() + " ";
    }
    return r;
}

} // namespace

TEST(CliPermisos, CadaOrdreDeixaElsFitxersPrivats) {
    test::CarpetaTemporal dir;
    const fs::path home = dir / "ws";
    fs::create_directories(home);
    fs::permissions(home, fs::perms(0755), fs::perm_options::replace);
    const mode_t antes = ::umask(022);
    // Outside files open to everyone, as a user's files are.
    const fs::path fora = dir / "fora";
    fs::create_directories(fora / "Ext");
    test::EscribirTodo(fora / "informe.pdf",
                       test::LeerTodo(test::Fixtures() / "pdf" / "clasico.pdf"));
    test::EscribirTodo(fora / "Ext" / "annex.pdf", "x");
    const auto cli = [&](std::vector<std::string> a) {
        a.insert(a.begin(), {"--home", home.string()});
        const auto r = test::Cli(a);
        EXPECT_NE(r.codigo, 2) << a[2] << ": " << r.err;
        EXPECT_EQ(Abiertos(home), "") << "after " << a[2];
        return r;
    };
    cli({"settings", "proxy/server=x"});
    cli({"new", "Doc", "--from-file",
         (test::Fixtures() / "proyectos" / "IND12-0001.xml").string()});
    cli({"attach", "Doc", (fora / "informe.pdf").string()});
    cli({"send-form", "Doc"});
    cli({"duplicate", "Doc"});
    cli({"rename", "Copia de Doc", "Altra"});
    cli({"export-doc", "Doc", fora.string()});
    fs::copy_file(home / "Sol·licituds" / "Doc.zef", fora / "Ext.zef");
    cli({"import-doc", (fora / "Ext.zef").string()});
    cli({"export", "Doc", "1", (home / "despeses.csv").string()});
    cli({"barcode", "ABC", (home / "codi.png").string()});
    cli({"delete", "Altra"});
    ::umask(antes);
}
