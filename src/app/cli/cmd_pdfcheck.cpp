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
    if (ctx.args.size() != 1) {
        ctx.err << "Ús: vintara-cli pdfcheck FITXER\n";
        return kUso;
    }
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

const RegistroComando registro("pdfcheck", "pdfcheck FITXER", ComprobarPDF);

} // namespace
} // namespace vintara::cli
