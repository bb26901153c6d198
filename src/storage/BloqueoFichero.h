#pragma once
// Who may write a file: one writer at a time per document (the window while it is open, a
// command while it runs) and per settings file. The lock is an flock on ".NAME.lock" beside
// the file, so the system lets go of it when its holder dies (a killed process never leaves a
// stale lock behind); the lock file tells the others who holds it and since when.
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "storage/Utilidades/Errores.h"

namespace vintara {

// Raised when another writer holds the lock: the message names it ("obert a … des de …").
class ErrorBloqueado : public ErrorVintara {
public:
    ErrorBloqueado(const std::string& mensaje, std::string titular)
        : ErrorVintara(mensaje), titular_(std::move(titular)) {}
    const std::string& Titular() const { return titular_; }

private:
    std::string titular_;
};

class TBloqueo {
public:
    // Takes the lock of `fichero`, waiting up to `espera` for its holder to let go. Throws
    // ErrorBloqueado naming the holder, or ErrorVintara when the lock file cannot be made.
    // `que` names the file in the message ("La sol·licitud Prova").
    static TBloqueo Tomar(const std::filesystem::path& fichero, const std::string& que,
                          std::chrono::milliseconds espera = std::chrono::seconds(5));
    // Nothing when another writer holds it; `titular` then receives who it is.
    static std::optional<TBloqueo> Intentar(const std::filesystem::path& fichero,
                                            std::string* titular = nullptr);

    TBloqueo(TBloqueo&& otro) noexcept;
    TBloqueo& operator=(TBloqueo&& otro) noexcept;
    TBloqueo(const TBloqueo&) = delete;
    TBloqueo& operator=(const TBloqueo&) = delete;
    ~TBloqueo();

    // Lets go before the object ends.
    void Soltar();
    const std::filesystem::path& Fichero() const { return fichero_; }

private:
    TBloqueo(int fd, std::filesystem::path fichero, std::filesystem::path marca)
        : fd_(fd), fichero_(std::move(fichero)), marca_(std::move(marca)) {}
    int fd_ = -1;
    std::filesystem::path fichero_;
    std::filesystem::path marca_;
};

// The lock file of `fichero`.
std::filesystem::path FicheroBloqueo(const std::filesystem::path& fichero);
// Who holds the lock of `fichero` now ("usuari@màquina (procés N, programa) des de …"), or
// nothing when it is free.
std::optional<std::string> TitularBloqueo(const std::filesystem::path& fichero);
// "<que> no es pot modificar: el fitxer està obert a <titular>."
std::string TextoBloqueado(const std::string& que, const std::string& titular);

} // namespace vintara
