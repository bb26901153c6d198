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
    const auto& pos = ctx.args;
    int ancho = 300, alto = 37;
    for (const auto& [opcion, mida] : {std::pair{"--width", &ancho}, std::pair{"--height", &alto}})
        if (const auto valor = ctx.Valor(opcion); valor && !LeerMida(*valor, *mida))
            return ErrorUso(ctx, std::string("mida no vàlida per a ") + opcion + ": " + *valor);
    const std::filesystem::path salida(pos[1]);
    const std::string ext = Minusculas(salida.extension().string());
    if (ext != ".jpg" && ext != ".jpeg" && ext != ".png")
        return ErrorUso(ctx, "la sortida ha de ser .jpg o .png: " + pos[1]);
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

const UsoCli kUsoBarras{
    .nombre = "barcode",
    .sinopsis = {"barcode TEXT SORTIDA.jpg|.png [--width W] [--height H]"},
    .descripcion = "Dibuixa el codi de barres (Code 128) d'un text com el mostren la finestra i "
                   "l'imprès.\nUn píxel per mòdul; escriu el camí de la imatge.",
    .argumentos = {{"TEXT", "Text del codi, normalment un codi TOLVI."},
                   {"SORTIDA", "Imatge JPEG (.jpg, .jpeg) o PNG (.png) que s'escriu."}},
    .opciones = {{"--width", "W", "Amplada en píxels (per defecte 300)."},
                 {"--height", "H", "Alçada en píxels (per defecte 37)."}},
    .minimo = 2,
    .maximo = 2,
};
const RegistroComando rBarras(kUsoBarras, CodigoBarras);

} // namespace
} // namespace vintara::cli
