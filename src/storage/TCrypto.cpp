#include "storage/TCrypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <optional>

#include "storage/EscrituraAtomica.h"
#include "storage/Utilidades/Codificacion.h"
#include "storage/Utilidades/Errores.h"
#include "storage/Utilidades/Ficheros.h"
#include "storage/Utilidades/Memoria.h"

namespace vintara {
namespace {

void LiberarContexto(EVP_CIPHER_CTX* c) {
    EVP_CIPHER_CTX_free(c);
}
void LiberarContextoMD(EVP_MD_CTX* c) {
    EVP_MD_CTX_free(c);
}

constexpr size_t kSal = 8;
constexpr size_t kIV = 16;
constexpr size_t kCabecera = kSal + kIV;
constexpr size_t kBloque = 16;
// Files go through the cipher in pieces of this size: small enough to stay in the cache
// between the read, the cipher and the write, big enough to keep system calls rare. A
// multiple of the block size, so the chaining carries across pieces.
constexpr size_t kTrozo = size_t{256} << 10;

using Contexto = std::unique_ptr<EVP_CIPHER_CTX, decltype(&LiberarContexto)>;
using Clave = std::array<unsigned char, 32>;

Clave DerivarClave(const unsigned char* sal, const std::string& clave) {
    Clave k{};
    std::string material(reinterpret_cast<const char*>(sal), kSal);
    material += clave;
    SHA256(reinterpret_cast<const unsigned char*>(material.data()), material.size(), k.data());
    return k;
}

Contexto NuevoContexto(const EVP_CIPHER* cifra, const unsigned char* clave, const unsigned char* iv,
                       bool cifrar) {
    Contexto ctx(EVP_CIPHER_CTX_new(), &LiberarContexto);
    if (!ctx || EVP_CipherInit_ex(ctx.get(), cifra, nullptr, clave, iv, cifrar ? 1 : 0) != 1)
        throw ErrorVintara("Error inicialitzant el xifratge.");
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    return ctx;
}

// The container's cipher over a stream: CBC over every whole block, then the tail of fewer
// than 16 bytes exclusive-ored with AES_K of the last ciphertext block (the IV when there is
// none). Every whole block belongs to the CBC part, so pieces can be processed as they come.
class Transformacion {
public:
    Transformacion(const unsigned char* cabecera, const std::string& clave, bool cifrar)
        : clave_(DerivarClave(cabecera, clave)),
          ctx_(NuevoContexto(EVP_aes_256_cbc(), clave_.data(), cabecera + kSal, cifrar)),
          cifrar_(cifrar) {
        std::memcpy(ultimo_, cabecera + kSal, kBloque);
    }

    // n a multiple of the block size; in and out may be the same place.
    void Bloques(const unsigned char* in, unsigned char* out, size_t n) {
        if (n == 0)
            return;
        unsigned char ultimoCifrado[kBloque];
        if (!cifrar_) // decrypting in place overwrites it
            std::memcpy(ultimoCifrado, in + n - kBloque, kBloque);
        int escrito = 0;
        if (EVP_CipherUpdate(ctx_.get(), out, &escrito, in, static_cast<int>(n)) != 1 ||
            static_cast<size_t>(escrito) != n)
            throw ErrorVintara("Error en el xifratge.");
        std::memcpy(ultimo_, cifrar_ ? out + n - kBloque : ultimoCifrado, kBloque);
    }

    // The last call: r < 16 bytes.
    void Cola(const unsigned char* in, unsigned char* out, size_t r) {
        if (r == 0)
            return;
        auto ctx = NuevoContexto(EVP_aes_256_ecb(), clave_.data(), nullptr, true);
        unsigned char s[kBloque];
        int escrito = 0;
        if (EVP_CipherUpdate(ctx.get(), s, &escrito, ultimo_, kBloque) != 1)
            throw ErrorVintara("Error en el xifratge.");
        for (size_t i = 0; i < r; ++i)
            out[i] = in[i] ^ s[i];
    }

    // Whole blocks first, then the tail: n bytes, the whole rest of the stream.
    void Final(const unsigned char* in, unsigned char* out, size_t n) {
        const size_t completos = n / kBloque * kBloque;
        Bloques(in, out, completos);
        Cola(in + completos, out + completos, n - completos);
    }

private:
    Clave clave_;
    Contexto ctx_;
    bool cifrar_;
    unsigned char ultimo_[kBloque];
};

std::array<unsigned char, kCabecera> CabeceraNueva() {
    std::array<unsigned char, kCabecera> cab{};
    BytesAleatorios(cab.data(), cab.size());
    return cab;
}

[[noreturn]] void FallarCorto() {
    throw ErrorVintara("El fitxer xifrat és massa curt per ser vàlid.");
}

unsigned char* U(char* p) {
    return reinterpret_cast<unsigned char*>(p);
}
const unsigned char* U(const char* p) {
    return reinterpret_cast<const unsigned char*>(p);
}

// Memory to memory: the output grows a piece at a time and each piece is written by the
// cipher while still in the cache.
Bytes TransformarEnMemoria(Transformacion& t, std::string_view in, Bytes out) {
    const size_t base = out.size();
    ReservarGrande(out, base + in.size());
    size_t hecho = 0;
    while (in.size() - hecho > kTrozo) {
        out.resize(base + hecho + kTrozo);
        t.Bloques(U(in.data() + hecho), U(out.data() + base + hecho), kTrozo);
        hecho += kTrozo;
    }
    out.resize(base + in.size());
    t.Final(U(in.data() + hecho), U(out.data() + base + hecho), in.size() - hecho);
    return out;
}

// File to file through one reused piece: read, transformed in place, written.
void TransformarFichero(Transformacion& t, TLecturaFichero& fuente, SalidaFichero& salida) {
    const std::unique_ptr<char[]> trozo(new char[kTrozo]);
    for (;;) {
        const size_t n = fuente.Leer(trozo.get(), kTrozo);
        if (n < kTrozo) { // the end
            t.Final(U(trozo.get()), U(trozo.get()), n);
            salida.Escribir({trozo.get(), n});
            return;
        }
        t.Bloques(U(trozo.get()), U(trozo.get()), n);
        salida.Escribir({trozo.get(), n});
    }
}

std::array<unsigned char, kCabecera> LeerCabecera(TLecturaFichero& fuente) {
    std::array<unsigned char, kCabecera> cab{};
    if (fuente.Leer(reinterpret_cast<char*>(cab.data()), cab.size()) != cab.size())
        FallarCorto();
    return cab;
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
    const auto cab = CabeceraNueva();
    Transformacion t(cab.data(), clave_, true);
    Bytes out;
    out.reserve(kCabecera + plano.size());
    out.append(reinterpret_cast<const char*>(cab.data()), cab.size());
    return TransformarEnMemoria(t, plano, std::move(out));
}

Bytes TCrypto::DescifrarFlujo(std::string_view cifrado) const {
    if (cifrado.size() < kCabecera)
        FallarCorto();
    Transformacion t(U(cifrado.data()), clave_, false);
    return TransformarEnMemoria(t, cifrado.substr(kCabecera), {});
}

void TCrypto::CifrarFichero(const std::filesystem::path& origen,
                            const std::filesystem::path& destino) const {
    TLecturaFichero fuente(origen);
    const auto cab = CabeceraNueva();
    Transformacion t(cab.data(), clave_, true);
    EscribirFicheroAtomico(destino, [&](SalidaFichero& salida) {
        salida.Escribir({reinterpret_cast<const char*>(cab.data()), cab.size()});
        TransformarFichero(t, fuente, salida);
    });
}

void TCrypto::DescifrarFichero(const std::filesystem::path& origen,
                               const std::filesystem::path& destino) const {
    TLecturaFichero fuente(origen);
    const auto cab = LeerCabecera(fuente);
    Transformacion t(cab.data(), clave_, false);
    EscribirFicheroAtomico(destino,
                           [&](SalidaFichero& salida) { TransformarFichero(t, fuente, salida); });
}

Bytes TCrypto::DescifrarFicheroAMemoria(const std::filesystem::path& origen) const {
    return DescifrarFicheroAMemoria(origen, UINTMAX_MAX, {});
}

Bytes TCrypto::DescifrarFicheroAMemoria(const std::filesystem::path& origen, std::uintmax_t limite,
                                        const std::string& textoExcesivo, TSello* sello) const {
    TLecturaFichero fuente(origen, limite, textoExcesivo, sello);
    const auto cab = LeerCabecera(fuente);
    Transformacion t(cab.data(), clave_, false);
    // Read straight into the result and decrypted there, a piece at a time while it is in
    // the cache; reserved once, so it is never copied to grow.
    const size_t esperado =
        static_cast<size_t>(std::max<std::uintmax_t>(fuente.Tamano(), kCabecera) - kCabecera);
    Bytes out;
    ReservarGrande(out, esperado);
    size_t hecho = 0;
    for (;;) {
        const size_t base = out.size();
        bool fin = false;
        if (base < esperado) {
            const size_t pedir = std::min(kTrozo, esperado - base);
            out.resize(base + pedir);
            const size_t n = fuente.Leer(out.data() + base, pedir);
            out.resize(base + n);
            fin = n < pedir;
        } else { // at the size it had: the end, unless it grew meanwhile
            char sonda[4096];
            const size_t n = fuente.Leer(sonda, sizeof sonda);
            out.append(sonda, n);
            fin = n < sizeof sonda;
        }
        if (fin) {
            t.Final(U(out.data() + hecho), U(out.data() + hecho), out.size() - hecho);
            return out;
        }
        const size_t completos = (out.size() - hecho) / kBloque * kBloque;
        t.Bloques(U(out.data() + hecho), U(out.data() + hecho), completos);
        hecho += completos;
    }
}

void TCrypto::GuardarCifrado(const std::filesystem::path& destino, std::string_view plano) const {
    GuardarCifrado(destino, {plano});
}

void TCrypto::GuardarCifrado(const std::filesystem::path& destino,
                             std::initializer_list<std::string_view> piezas) const {
    GuardarCifrado(destino, [&](const Sumidero& s) {
        for (std::string_view p : piezas)
            s(p);
    });
}

void TCrypto::GuardarCifrado(const std::filesystem::path& destino,
                             const std::function<void(const Sumidero&)>& emitir) const {
    const auto cab = CabeceraNueva();
    Transformacion t(cab.data(), clave_, true);
    EscribirFicheroAtomico(destino, [&](SalidaFichero& salida) {
        salida.Escribir({reinterpret_cast<const char*>(cab.data()), cab.size()});
        // The pieces are gathered into one reused buffer and encrypted there: the chaining
        // needs whole blocks, wherever a piece ends.
        const std::unique_ptr<char[]> trozo(new char[kTrozo]);
        size_t lleno = 0;
        emitir([&](std::string_view p) {
            while (!p.empty()) {
                const size_t n = std::min(kTrozo - lleno, p.size());
                std::memcpy(trozo.get() + lleno, p.data(), n);
                lleno += n;
                p.remove_prefix(n);
                if (lleno == kTrozo) {
                    t.Bloques(U(trozo.get()), U(trozo.get()), kTrozo);
                    salida.Escribir({trozo.get(), kTrozo});
                    lleno = 0;
                }
            }
        });
        t.Final(U(trozo.get()), U(trozo.get()), lleno);
        salida.Escribir({trozo.get(), lleno});
    });
}

struct TLecturaDescifrada::Estado {
    Estado(const std::filesystem::path& origen, std::uintmax_t limite, const std::string& texto,
           TSello* sello)
        : fuente(origen, limite, texto, sello) {}
    TLecturaFichero fuente;
    std::optional<Transformacion> t;
    std::unique_ptr<char[]> trozo{new char[kTrozo]};
    size_t pos = 0, fin = 0;
    bool acabado = false;
};

TLecturaDescifrada::TLecturaDescifrada(const TCrypto& cifra, const std::filesystem::path& origen,
                                       std::uintmax_t limite, const std::string& textoExcesivo,
                                       TSello* sello)
    : e_(std::make_unique<Estado>(origen, limite, textoExcesivo, sello)) {
    const auto cab = LeerCabecera(e_->fuente);
    e_->t.emplace(cab.data(), cifra.clave_, false);
}

TLecturaDescifrada::~TLecturaDescifrada() = default;

std::size_t TLecturaDescifrada::Leer(char* destino, std::size_t n) {
    Estado& e = *e_;
    std::size_t dado = 0;
    while (dado < n) {
        if (e.pos == e.fin) {
            if (e.acabado)
                break;
            // Whole pieces are whole blocks; the piece that comes short is the last one.
            const size_t m = e.fuente.Leer(e.trozo.get(), kTrozo);
            if (m < kTrozo) {
                e.t->Final(U(e.trozo.get()), U(e.trozo.get()), m);
                e.acabado = true;
            } else {
                e.t->Bloques(U(e.trozo.get()), U(e.trozo.get()), m);
            }
            e.pos = 0;
            e.fin = m;
            continue;
        }
        const size_t c = std::min(n - dado, e.fin - e.pos);
        std::memcpy(destino + dado, e.trozo.get() + e.pos, c);
        dado += c;
        e.pos += c;
    }
    return dado;
}

struct THuellaSHA256::Estado {
    std::unique_ptr<EVP_MD_CTX, decltype(&LiberarContextoMD)> ctx{EVP_MD_CTX_new(),
                                                                  &LiberarContextoMD};
};

namespace {
[[noreturn]] void FallarSHA256() {
    throw ErrorVintara("Error calculant la suma SHA-256.");
}
} // namespace

THuellaSHA256::THuellaSHA256() : e_(std::make_unique<Estado>()) {
    if (!e_->ctx || EVP_DigestInit_ex(e_->ctx.get(), EVP_sha256(), nullptr) != 1)
        FallarSHA256();
}

THuellaSHA256::~THuellaSHA256() = default;

void THuellaSHA256::Anadir(std::string_view textoUtf8) {
    // Digested run by run: ASCII is the same in both encodings and goes in as it is, only
    // the short runs between convert. A document of tens of megabytes is never copied.
    const auto anadir = [&](std::string_view b) {
        if (!b.empty() && EVP_DigestUpdate(e_->ctx.get(), b.data(), b.size()) != 1)
            FallarSHA256();
    };
    // A UTF-8 sequence holds no ASCII byte, so cutting at ASCII never splits one.
    for (size_t i = 0; i < textoUtf8.size();) {
        const size_t ascii = LargoAscii(textoUtf8.substr(i));
        anadir(textoUtf8.substr(i, ascii));
        i += ascii;
        size_t j = i;
        while (j < textoUtf8.size() && static_cast<unsigned char>(textoUtf8[j]) >= 0x80)
            ++j;
        if (j > i)
            anadir(Utf8ACp1252(textoUtf8.substr(i, j - i)));
        i = j;
    }
}

std::string THuellaSHA256::Final() {
    unsigned char d[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    if (EVP_DigestFinal_ex(e_->ctx.get(), d, &n) != 1)
        FallarSHA256();
    return Hex(d, n);
}

std::string TCrypto::HuellaSHA256(std::string_view textoUtf8) {
    THuellaSHA256 h;
    h.Anadir(textoUtf8);
    return h.Final();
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

void BytesAleatorios(unsigned char* destino, std::size_t n) {
    if (RAND_bytes(destino, static_cast<int>(n)) != 1)
        throw ErrorVintara("No s'han pogut generar bytes aleatoris.");
}

} // namespace vintara
