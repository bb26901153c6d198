#pragma once
// Failures inside the core: raised as ErrorVintara carrying the text (or message code)
// the caller shows; returned as Resultado where a caller must branch on them.
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

namespace vintara {

class ErrorVintara : public std::runtime_error {
public:
    explicit ErrorVintara(const std::string& mensaje) : std::runtime_error(mensaje) {}
};

// A value or the message explaining why there is none.
template <typename T> class Resultado {
public:
    Resultado(T valor) : dato_(std::move(valor)) {}
    static Resultado Error(std::string mensaje) { return Resultado(Fallo{std::move(mensaje)}); }

    bool ok() const { return std::holds_alternative<T>(dato_); }
    explicit operator bool() const { return ok(); }
    const T& valor() const& { return std::get<T>(dato_); }
    T& valor() & { return std::get<T>(dato_); }
    T&& valor() && { return std::get<T>(std::move(dato_)); }
    const std::string& error() const { return std::get<Fallo>(dato_).mensaje; }

private:
    struct Fallo {
        std::string mensaje;
    };
    explicit Resultado(Fallo f) : dato_(std::move(f)) {}
    std::variant<T, Fallo> dato_;
};

// Success or the message of the failure.
class Estado {
public:
    Estado() = default;
    static Estado Error(std::string mensaje) {
        Estado e;
        e.error_ = std::move(mensaje);
        return e;
    }
    bool ok() const { return !error_.has_value(); }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return *error_; }

private:
    std::optional<std::string> error_;
};

} // namespace vintara
