#include "storage/TCrypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>
#include <memory>

#include "storage/EscrituraAtomica.h"
#include "storage/Utilidades/Codificacion.h"
#include "storage/Utilidades/Errores.h"
#include "storage/Utilidades/Ficheros.h"

namespace vintara {
namespace {

constexpr size_t kSal = 8;
constexpr size_t kIV = 16;
constexpr size_t kBloque = 16;
constexpr size_t kTrozo = 8192; // multiple of the block size: chaining carries across chunks

using Contexto = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::array<unsigned char, 32> DerivarClave(std::string_view sal, const std::string& clave) {
    std::array<unsigned char, 32> k{};
    std::string material(sal);
    material += clave;
    SHA256(reinterpret_cast<const unsigned char*>(material.data()), material.size(), k.data());
    return k;
}

Contexto NuevoContexto(const EVP_CIPHER* cifra, const unsigned char* clave, const unsigned char* iv,
                       bool cifrar) {
    Contexto ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx || EVP_CipherInit_ex(ctx.get(), cifra, nullptr, clave, iv, cifrar ? 1 : 0) != 1)
        throw ErrorVintara("Error inicialitzant el xifratge.");
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    return ctx;
}

// Runs the cipher over whole blocks in 8192-byte chunks, appending to out. Appending from a
// small buffer writes each output page once (no zero-fill pass over a fresh buffer).
void Procesar(EVP_CIPHER_CTX* ctx, const unsigned char* in, size_t n, Bytes& out) {
    unsigned char trozo[kTrozo];
    for (size_t hecho = 0; hecho < n;) {
        const size_t t = std::min(kTrozo, n - hecho);
        int escrito = 0;
        if (EVP_CipherUpdate(ctx, trozo, &escrito, in + hecho, static_cast<int>(t)) != 1 ||
            static_cast<size_t>(escrito) != t)
            throw ErrorVintara("Error en el xifratge.");
        out.append(reinterpret_cast<const char*>(trozo), t);
        hecho += t;
    }
}

// Tail of r bytes: exclusive-or with AES_K of the last full ciphertext block (or the IV).
void Cola(const unsigned char* clave, const unsigned char* bloque, const unsigned char* in,
          size_t r, Bytes& out) {
    if (r == 0)
        return;
    auto ctx = NuevoContexto(EVP_aes_256_ecb(), clave, nullptr, true);
    unsigned char s[kBloque];
    int escrito = 0;
    if (EVP_CipherUpdate(ctx.get(), s, &escrito, bloque, kBloque) != 1)
        throw ErrorVintara("Error en el xifratge.");
    for (size_t i = 0; i < r; ++i)
        out += static_cast<char>(in[i] ^ s[i]);
}

std::string Hex(const unsigned char* d, size_t n) {
    static const char* kDigitos = "0123456789ABCDEF";
    std::string s;
    s.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        s += kDigitos[d[i] >> 4];
        s += kDigitos[d[i] & 0x0F];
    }
    return s;
}

} // namespace

TCrypto::TCrypto(std::string_view clave) : clave_(Utf8ACp1252(clave)) {}

Bytes TCrypto::CifrarFlujo(std::string_view plano) const {
    unsigned char cab[kSal + kIV];
    if (RAND_bytes(cab, sizeof cab) != 1)
        throw ErrorVintara("No s'han pogut generar bytes aleatoris.");
    Bytes out;
    out.reserve(sizeof cab + plano.size());
    out.append(reinterpret_cast<const char*>(cab), sizeof cab);
    const auto k = DerivarClave(std::string_view(out.data(), kSal), clave_);
    const unsigned char* iv = cab + kSal;
    const auto* in = reinterpret_cast<const unsigned char*>(plano.data());
    const size_t completos = plano.size() / kBloque * kBloque;
    auto ctx = NuevoContexto(EVP_aes_256_cbc(), k.data(), iv, true);
    Procesar(ctx.get(), in, completos, out);
    const auto* ultimo =
        completos == 0 ? iv
                       : reinterpret_cast<const unsigned char*>(out.data()) + out.size() - kBloque;
    Cola(k.data(), ultimo, in + completos, plano.size() - completos, out);
    return out;
}

Bytes TCrypto::DescifrarFlujo(std::string_view cifrado) const {
    if (cifrado.size() < kSal + kIV)
        throw ErrorVintara("El fitxer xifrat és massa curt per ser vàlid.");
    const auto k = DerivarClave(cifrado.substr(0, kSal), clave_);
    const auto* iv = reinterpret_cast<const unsigned char*>(cifrado.data() + kSal);
    const auto* c = iv + kIV;
    const size_t n = cifrado.size() - kSal - kIV;
    Bytes out;
    out.reserve(n);
    const size_t completos = n / kBloque * kBloque;
    auto ctx = NuevoContexto(EVP_aes_256_cbc(), k.data(), iv, false);
    Procesar(ctx.get(), c, completos, out);
    Cola(k.data(), completos == 0 ? iv : c + completos - kBloque, c + completos, n - completos,
         out);
    return out;
}

void TCrypto::CifrarFichero(const std::filesystem::path& origen,
                            const std::filesystem::path& destino) const {
    GuardarCifrado(destino, LeerFichero(origen));
}

Bytes TCrypto::DescifrarFicheroAMemoria(const std::filesystem::path& origen) const {
    return DescifrarFlujo(LeerFichero(origen));
}

void TCrypto::GuardarCifrado(const std::filesystem::path& destino, std::string_view plano) const {
    EscribirFicheroAtomico(destino, CifrarFlujo(plano));
}

std::string TCrypto::HuellaSHA256(std::string_view textoUtf8) {
    const std::string bytes = Utf8ACp1252(textoUtf8);
    unsigned char d[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), d);
    return Hex(d, sizeof d);
}

std::string TCrypto::HuellaMD5(std::string_view bytes) {
    unsigned char d[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), d, &n, EVP_md5(), nullptr) != 1)
        throw ErrorVintara("Error calculant la suma MD5.");
    std::string h = Hex(d, n);
    h.erase(0, h.find_first_not_of('0') == std::string::npos ? h.size() : h.find_first_not_of('0'));
    return h;
}

} // namespace vintara
