#pragma once
// What vintara-cli writes to the terminal may carry text from outside (a server's answer):
// control characters in it could move the cursor, retitle the window or hide earlier lines.
// This filter shows them as visible escapes ("\x1B", "\u0085"); line feeds, carriage
// returns (some of the system's own messages separate lines with them) and tabs pass.
#include <streambuf>
#include <string>
#include <string_view>

namespace vintara::cli {

class FiltroControles : public std::streambuf {
public:
    explicit FiltroControles(std::streambuf* destino) : destino_(destino) {}
    ~FiltroControles() override;

protected:
    int overflow(int c) override;
    int sync() override;

private:
    void Emitir(unsigned char c);
    void Escapar(const char* prefijo, unsigned valor);
    void Pendientes();
    std::streambuf* destino_;
    bool c2_ = false; // a 0xC2 lead byte waiting to see whether a C1 control follows
};

// The same filter over one text, for what goes to standard output (which otherwise carries
// documents byte for byte, CR LF included).
std::string Escapado(std::string_view texto);

} // namespace vintara::cli
