#pragma once
// The encrypted container shared by every stored file: 8-byte salt, 16-byte IV, then
// AES-256-CBC over the full blocks and an AES keystream over the tail, so the ciphertext
// is exactly as long as the plain content. Key = SHA-256(salt || passphrase in cp1252).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

namespace vintara {

struct TSello;

using Bytes = std::string; // raw bytes; std::string keeps them contiguous and cheap to move

class TCrypto {
public:
    // passphrase in UTF-8; it is keyed over its Windows-1252 bytes.
    explicit TCrypto(std::string_view clave);

    Bytes CifrarFlujo(std::string_view plano) const;
    // Throws ErrorVintara when the content is shorter than salt and IV.
    Bytes DescifrarFlujo(std::string_view cifrado) const;

    // Files are streamed in bounded pieces, whatever their size. A destination is written
    // atomically (temporary file + rename); source and destination may be the same path.
    void CifrarFichero(const std::filesystem::path& origen,
                       const std::filesystem::path& destino) const;
    // Only for a plain copy asked for by name (the command line's decrypt).
    void DescifrarFichero(const std::filesystem::path& origen,
                          const std::filesystem::path& destino) const;
    // Decrypts to memory only: no plain copy of an encrypted file touches the disk. Errors as
    // LeerFichero's: a file bigger than `limite` is refused before it is read.
    Bytes DescifrarFicheroAMemoria(const std::filesystem::path& origen) const;
    Bytes DescifrarFicheroAMemoria(const std::filesystem::path& origen, std::uintmax_t limite,
                                   const std::string& textoExcesivo, TSello* sello = nullptr) const;
    // Plain content -> encrypted file, atomically.
    void GuardarCifrado(const std::filesystem::path& destino, std::string_view plano) const;
    // The same for a content given as consecutive pieces (never joined in memory).
    void GuardarCifrado(const std::filesystem::path& destino,
                        std::initializer_list<std::string_view> piezas) const;
    // The same for a content that emitir hands, piece by piece, to the function it receives.
    using Sumidero = std::function<void(std::string_view)>;
    void GuardarCifrado(const std::filesystem::path& destino,
                        const std::function<void(const Sumidero&)>& emitir) const;

    // SHA-256 of the text's Windows-1252 bytes, 64 upper-case hex digits.
    static std::string HuellaSHA256(std::string_view textoUtf8);
    // MD5 of the bytes, upper-case hex with leading zeros removed.
    static std::string HuellaMD5(std::string_view bytes);

private:
    friend class TLecturaDescifrada;
    std::string clave_; // Windows-1252 bytes
};

// HuellaSHA256 of a text given in pieces, none of which may end inside a UTF-8 sequence.
class THuellaSHA256 {
public:
    THuellaSHA256();
    ~THuellaSHA256();
    THuellaSHA256(const THuellaSHA256&) = delete;
    THuellaSHA256& operator=(const THuellaSHA256&) = delete;
    void Anadir(std::string_view textoUtf8);
    std::string Final();

private:
    struct Estado;
    std::unique_ptr<Estado> e_;
};

// An encrypted file decrypted as it is read, a piece at a time: its plain content is never
// held whole nor written anywhere. Opening refuses what DescifrarFicheroAMemoria refuses.
class TLecturaDescifrada {
public:
    TLecturaDescifrada(const TCrypto& cifra, const std::filesystem::path& origen,
                       std::uintmax_t limite = UINTMAX_MAX, const std::string& textoExcesivo = {},
                       TSello* sello = nullptr);
    ~TLecturaDescifrada();
    TLecturaDescifrada(const TLecturaDescifrada&) = delete;
    TLecturaDescifrada& operator=(const TLecturaDescifrada&) = delete;

    // Fills up to n plain bytes (fewer only at the end); 0 at the end.
    std::size_t Leer(char* destino, std::size_t n);

private:
    struct Estado;
    std::unique_ptr<Estado> e_;
};

// n bytes from the cryptographic random generator; throws when it cannot give them.
void BytesAleatorios(unsigned char* destino, std::size_t n);

} // namespace vintara
