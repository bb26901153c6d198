// vintara-cli pdfcheck FILE: the attachment's library check on its own. Prints "valid" or
// the library's message; a file that cannot be read is a failure like any other.
#include <exception>
#include <new>
#include <ostream>

#include "app/cli/Comandos.h"
#include "printing/pdf/TLibPDF.h"

namespace vintara::cli {
namespace {

int ComprobarPDF(Contexto& ctx) {
    try {
        TLibPDF pdf{std::filesystem::path(ctx.args[0])};
        ctx.out << "valid\n";
        return kExito;
    } catch (const std::bad_alloc&) {
        ctx.out << "Memoria insuficiente.\n";
    } catch (const std::exception& e) {
        ctx.out << e.what() << "\n";
    }
    return kFallo;
}

const UsoCli kUsoPdf{
    .nombre = "pdfcheck",
    .sinopsis = {"pdfcheck FITXER"},
    .descripcion = "Comprova un PDF amb la biblioteca PDF del programa.\nEscriu «valid» o el "
                   "missatge de la biblioteca; un PDF que no es pot llegir acaba amb el codi 1.",
    .argumentos = {{"FITXER", "Fitxer PDF."}},
    .minimo = 1,
    .maximo = 1,
};
const RegistroComando registro(kUsoPdf, ComprobarPDF);

} // namespace
} // namespace vintara::cli
