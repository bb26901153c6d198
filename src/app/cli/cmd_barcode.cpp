// vintara-cli barcode TEXT OUT [--width W] [--height H]: the barcode image of a text as the
// window and the printed form draw it (Code 128 set A, one pixel per module, 30 pixels high),
// written as JPEG (.jpg, .jpeg) or PNG (.png). Default size 300 x 37.
#include <charconv>
#include <exception>
#include <ostream>

#include "app/cli/Comandos.h"
#include "printing/CodBarras/DibujarCodigoBarras.h"
#include "printing/CodBarras/ImagenJpeg.h"
#include "storage/EscrituraAtomica.h"
#include "storage/Utilidades/Codificacion.h"

namespace vintara::cli {
namespace {

bool LeerMida(const std::string& s, int& valor) {
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), valor);
    return ec == std::errc() && p == s.data() + s.size() && valor > 0 && valor <= 16384;
}

std::string Minusculas(std::string s) {
    for (auto& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

int CodigoBarras(Contexto& ctx) {
    const char* uso = "Ús: vintara-cli barcode TEXT SORTIDA.jpg|.png [--width W] [--height H]\n";
    std::vector<std::string> pos;
    int ancho = 300, alto = 37;
    for (std::size_t i = 0; i < ctx.args.size(); ++i) {
        const std::string& a = ctx.args[i];
        if (a == "--width" || a == "--height") {
            if (i + 1 >= ctx.args.size() ||
                !LeerMida(ctx.args[i + 1], a == "--width" ? ancho : alto)) {
                ctx.err << "Mida no vàlida per a " << a << "\n" << uso;
                return kUso;
            }
            ++i;
        } else {
            pos.push_back(a);
        }
    }
    if (pos.size() != 2) {
        ctx.err << uso;
        return kUso;
    }
    const std::filesystem::path salida(pos[1]);
    const std::string ext = Minusculas(salida.extension().string());
    if (ext != ".jpg" && ext != ".jpeg" && ext != ".png") {
        ctx.err << "La sortida ha de ser .jpg o .png: " << pos[1] << "\n";
        return kUso;
    }
    try {
        TImagenGris imagen(ancho, alto);
        // The bars encode single-byte characters, as the printed form holds them.
        DibujarCodigoBarras(imagen, Utf8ACp1252(pos[0]));
        EscribirFicheroAtomico(salida,
                               ext == ".png" ? CodificarPng(imagen) : CodificarJpeg(imagen));
        ctx.out << salida.string() << "\n";
        return kExito;
    } catch (const std::exception& e) {
        ctx.err << e.what() << "\n";
        return kFallo;
    }
}

const RegistroComando rBarras("barcode", "barcode TEXT SORTIDA.jpg|.png [--width W] [--height H]",
                              CodigoBarras);

} // namespace
} // namespace vintara::cli
