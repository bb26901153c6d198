#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/sha.h>

#include <sys/resource.h>

#include <csignal>

#include <filesystem>

#include "Soporte.h"
#include "storage/TCrypto.h"
#include "storage/Utilidades/Errores.h"

using namespace vintara;
namespace fs = std::filesystem;

namespace {

const std::string kClave = "tdfnnz tc vnvazz cctx ypczpbd:Rcwbe, 5.818.275 pin";

// Reference construction written block by block with raw AES, independent of TCrypto's use of
// OpenSSL's CBC mode: CBC over the full blocks, AES_K(last ciphertext block) over the tail.
std::string Referencia(const std::string& sal, const std::string& iv, const std::string& p,
                       const std::string& clave) {
    unsigned char k[32];
    const std::string m = sal + clave;
    SHA256(reinterpret_cast<const unsigned char*>(m.data()), m.size(), k);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(ctx, EVP_aes_256_ecb(), nullptr, k, nullptr);
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    auto aes = [&](const std::string& b) {
        std::string o(16, '\0');
        int n = 0;
        EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(o.data()), &n,
                          reinterpret_cast<const unsigned char*>(b.data()), 16);
        return o;
    };
    std::string out = sal + iv;
    std::string prev = iv;
    size_t i = 0;
    for (; i + 16 <= p.size(); i += 16) {
        std::string b = p.substr(i, 16);
        for (int j = 0; j < 16; ++j)
            b[j] ^= prev[j];
        prev = aes(b);
        out += prev;
    }
    const std::string s = aes(prev);
    for (size_t j = 0; i + j < p.size(); ++j)
        out += static_cast<char>(p[i + j] ^ s[j]);
    EVP_CIPHER_CTX_free(ctx);
    return out;
}

std::string Contenido(size_t n) {
    std::string s(n, '\0');
    for (size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>((i * 131 + 7) & 0xFF);
    return s;
}

} // namespace

TEST(TCrypto, CoincideConLaConstruccionDeReferenciaParaCadaLongitud) {
    TCrypto c(kClave);
    // 0: only salt and IV; 15: all tail keyed by AES(IV); 32: no tail; 33: tail keyed by the
    // second ciphertext block; 8192+5: tail past a whole chunk.
    for (size_t n : {0, 1, 15, 16, 17, 32, 33, 8191, 8192, 8197, 100000}) {
        const std::string p = Contenido(n);
        const Bytes cifrado = c.CifrarFlujo(p);
        ASSERT_EQ(cifrado.size(), 24 + n) << n;
        EXPECT_EQ(cifrado, Referencia(cifrado.substr(0, 8), cifrado.substr(8, 16), p, kClave)) << n;
        EXPECT_EQ(c.DescifrarFlujo(cifrado), p) << n;
    }
}

TEST(TCrypto, SalEIvNuevosEnCadaCifrado) {
    TCrypto c(kClave);
    const Bytes a = c.CifrarFlujo("mateix contingut");
    const Bytes b = c.CifrarFlujo("mateix contingut");
    EXPECT_NE(a.substr(0, 24), b.substr(0, 24));
    EXPECT_EQ(c.DescifrarFlujo(a), c.DescifrarFlujo(b));
}

TEST(TCrypto, ClaveDistintaNoRecuperaElContenido) {
    const Bytes x = TCrypto(kClave).CifrarFlujo("<solicitud/>");
    EXPECT_NE(TCrypto("una altra").DescifrarFlujo(x), "<solicitud/>");
}

TEST(TCrypto, LaClaveSeTomaEnCp1252) {
    // "ç" is one byte (0xE7) in the key material, not its two UTF-8 bytes.
    const std::string p = Contenido(40);
    const Bytes x = TCrypto("clau\xc3\xa7").CifrarFlujo(p);
    EXPECT_EQ(x, Referencia(x.substr(0, 8), x.substr(8, 16), p, "clau\xe7"));
}

TEST(TCrypto, ContenedorDemasiadoCortoFalla) {
    TCrypto c(kClave);
    EXPECT_THROW(c.DescifrarFlujo(std::string(23, 'x')), ErrorVintara);
    EXPECT_EQ(c.DescifrarFlujo(std::string(24, 'x')), "");
}

TEST(TCrypto, FicheroEnSitioYSinRestos) {
    test::CarpetaTemporal dir;
    TCrypto c(kClave);
    const auto f = dir / "conf.xml";
    test::EscribirTodo(f, "<ini/>");
    c.CifrarFichero(f, f);
    EXPECT_EQ(test::ListarCarpeta(dir.ruta()), "conf.xml;");
    EXPECT_EQ(fs::file_size(f), 24u + 6u);
    EXPECT_EQ(c.DescifrarFicheroAMemoria(f), "<ini/>");
    EXPECT_THROW(c.DescifrarFicheroAMemoria(dir / "no-existeix"), ErrorVintara);
}

TEST(TCrypto, EscrituraFallidaDejaElFicheroAnterior) {
    test::CarpetaTemporal dir;
    TCrypto c(kClave);
    const auto f = dir / "doc.zef";
    c.GuardarCifrado(f, "primer");
    // A file-size limit makes the write fail half-way, as a full disk would.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit previo{};
    getrlimit(RLIMIT_FSIZE, &previo);
    rlimit limite = previo;
    limite.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &limite);
    EXPECT_THROW(c.GuardarCifrado(f, std::string(100000, 'x')), ErrorVintara);
    setrlimit(RLIMIT_FSIZE, &previo);
    EXPECT_EQ(c.DescifrarFicheroAMemoria(f), "primer");
    EXPECT_EQ(test::ListarCarpeta(dir.ruta()), "doc.zef;");
}

// Sizes around the pieces files are streamed in (256 KiB) and around the block.
const size_t kLongitudesFlujo[] = {
    0, 1, 15, 16, 17, (256u << 10) - 1, 256u << 10, (256u << 10) + 21, (1u << 20) + 7};

TEST(TCrypto, FicherosPorTrozosIgualQueLaConstruccionDeReferencia) {
    test::CarpetaTemporal dir;
    TCrypto c(kClave);
    for (size_t n : kLongitudesFlujo) {
        SCOPED_TRACE(n);
        const std::string p = Contenido(n);
        test::EscribirTodo(dir / "pla", p);
        c.CifrarFichero(dir / "pla", dir / "xifrat");
        const std::string x = test::LeerTodo(dir / "xifrat");
        ASSERT_EQ(x.size(), 24 + n);
        EXPECT_EQ(x, Referencia(x.substr(0, 8), x.substr(8, 16), p, kClave));

        c.GuardarCifrado(dir / "desat", p);
        const std::string g = test::LeerTodo(dir / "desat");
        EXPECT_EQ(g, Referencia(g.substr(0, 8), g.substr(8, 16), p, kClave));

        // Pieces that end anywhere give the same file as the whole.
        c.GuardarCifrado(dir / "desat", {std::string_view(p).substr(0, n / 3), "",
                                         std::string_view(p).substr(n / 3)});
        const std::string g2 = test::LeerTodo(dir / "desat");
        EXPECT_EQ(g2, Referencia(g2.substr(0, 8), g2.substr(8, 16), p, kClave));

        EXPECT_EQ(c.DescifrarFicheroAMemoria(dir / "xifrat"), p);
        // Read as it is decrypted, in pieces of an odd size.
        TLecturaDescifrada lectura(c, dir / "xifrat");
        std::string llegit(1000, '\0'), tot;
        while (const std::size_t m = lectura.Leer(llegit.data(), llegit.size()))
            tot.append(llegit, 0, m);
        EXPECT_EQ(tot, p);
        c.DescifrarFichero(dir / "desat", dir / "tornat");
        EXPECT_EQ(test::LeerTodo(dir / "tornat"), p);
    }
    EXPECT_EQ(test::ListarCarpeta(dir.ruta()), "desat;pla;tornat;xifrat;");
}

// A file encrypted by the earlier, whole-file implementation: the streamed one reads it the
// same, and produces the same bytes for the same salt and IV.
TEST(TCrypto, ContenedorDeLaVersionAnterior) {
    const auto carpeta = test::Fixtures() / "contenedor";
    const std::string plano = test::LeerTodo(carpeta / "solicitud.xml");
    const std::string antiguo = test::LeerTodo(carpeta / "solicitud.xml.bd");
    TCrypto c(kClave);
    EXPECT_EQ(c.DescifrarFicheroAMemoria(carpeta / "solicitud.xml.bd"), plano);
    EXPECT_EQ(c.DescifrarFlujo(antiguo), plano);
    EXPECT_EQ(Referencia(antiguo.substr(0, 8), antiguo.substr(8, 16), plano, kClave), antiguo);
}

TEST(TCrypto, LecturaLimitadaYContenedorCorto) {
    test::CarpetaTemporal dir;
    TCrypto c(kClave);
    c.GuardarCifrado(dir / "doc", Contenido(1000));
    EXPECT_EQ(c.DescifrarFicheroAMemoria(dir / "doc", 1024, "massa gran"), Contenido(1000));
    try {
        c.DescifrarFicheroAMemoria(dir / "doc", 1023, "massa gran");
        ADD_FAILURE();
    } catch (const ErrorVintara& e) {
        EXPECT_STREQ(e.what(), "massa gran");
    }
    test::EscribirTodo(dir / "curt", std::string(23, 'x'));
    EXPECT_THROW(c.DescifrarFicheroAMemoria(dir / "curt"), ErrorVintara);
    EXPECT_THROW(c.DescifrarFichero(dir / "curt", dir / "sortida"), ErrorVintara);
    EXPECT_THROW(c.CifrarFichero(dir / "no-existeix", dir / "sortida"), ErrorVintara);
    EXPECT_EQ(test::ListarCarpeta(dir.ruta()), "curt;doc;");
}

TEST(TCrypto, Huellas) {
    EXPECT_EQ(TCrypto::HuellaSHA256("abc"),
              "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
    EXPECT_EQ(TCrypto::HuellaMD5("abc"), "900150983CD24FB0D6963F7D28E17F72");
    // MD5("a") = 0CC175B9C0F1B6A831C399E269772661: the leading zero goes.
    EXPECT_EQ(TCrypto::HuellaMD5("a"), "CC175B9C0F1B6A831C399E269772661");
    // The stamp is over Windows-1252 bytes: "é" hashes as the single byte 0xE9.
    unsigned char d[32];
    const unsigned char e9 = 0xE9;
    SHA256(&e9, 1, d);
    char hex[65];
    for (int i = 0; i < 32; ++i)
        std::snprintf(hex + 2 * i, 3, "%02X", d[i]);
    EXPECT_EQ(TCrypto::HuellaSHA256("\xc3\xa9"), std::string(hex));
    // Given in pieces (cut where no UTF-8 sequence is), the same stamp as the whole.
    const std::string text =
        "<a>Sol\xc2\xb7licitud \xe2\x82\xac</a>" + std::string(70000, 'x') + "\xc3\xa9";
    THuellaSHA256 h;
    for (std::string_view p :
         {std::string_view(text).substr(0, 6), std::string_view(text).substr(6, 14),
          std::string_view(text).substr(20)})
        h.Anadir(p);
    EXPECT_EQ(h.Final(), TCrypto::HuellaSHA256(text));
}
