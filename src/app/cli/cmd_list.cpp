// list: the documents of the workspace as the control panel lists them, with what a script
// needs to know before touching one: its state and a pending submission.
#include <chrono>
#include <ctime>
#include <ostream>

#include "app/cli/AlmacenCli.h"
#include "storage/Documento.h"

namespace vintara::cli {
namespace {

// Fecha goes from the file clock to the system clock because time_t conversion exists only for the
// latter, then formats in the machine's local time zone.
std::string Fecha(std::filesystem::file_time_type t) {
    const auto sys = std::chrono::file_clock::to_sys(t);
    // to_sys may return a time point with a different tick from system_clock's own, and to_time_t
    // accepts only that one, hence the cast.
    const std::time_t s = std::chrono::system_clock::to_time_t(
        std::chrono::time_point_cast<std::chrono::system_clock::duration>(sys));
    std::tm tm{};
    localtime_r(&s, &tm);
    // The text takes 19 characters, as in "05/03/2024 09:07:02", plus the terminator, so 32 is
    // enough.
    char texto[32];
    std::strftime(texto, sizeof texto, "%d/%m/%Y %H:%M:%S", &tm);
    return texto;
}

int Listar(Contexto& ctx) {
    try {
        const TAlmacenSolicitudes almacen = AlmacenCli(ctx);
        for (const EntradaSolicitud& e : almacen.Listar()) {
            std::string estado;
            // This inner try keeps one unreadable document from ending the listing: its row gets
            // its own state and the loop goes on.
            try {
                estado = TSolicitud::CabeceraEnFichero(almacen.Fichero(e.nombre), "estado");
                if (estado.empty())
                    estado = "Editable";
            } catch (const std::exception&) {
                estado = "Il·legible";
            }
            const auto pendiente = almacen.Pendiente(e.nombre);
            ctx.out << e.nombre << "\t" << Fecha(e.modificacion) << "\t" << estado << "\t"
                    << (pendiente ? pendiente->codigo : "-") << "\n";
        }
    } catch (const std::exception& e) {
        // Rows are written as they are made, so those printed before a failure stay on the output
        // and only the exit code tells that the list is incomplete.
        ctx.err << "No s'han pogut llistar les sol·licituds: " << e.what() << "\n";
        return kFallo;
    }
    return kExito;
}

const UsoCli kUsoListar{
    .nombre = "list",
    .sinopsis = {"list"},
    .descripcion =
        "Llista les sol·licituds de la carpeta de documents, com el tauler de control.\nUna "
        "línia per sol·licitud, separada per tabuladors: nom, data de modificació, estat "
        "(Editable, Presentada, PresentadaM o Il·legible) i el codi d'una presentació pendent "
        "(- si no n'hi ha cap).",
};
const RegistroComando rListar(kUsoListar, Listar);

} // namespace
} // namespace vintara::cli
