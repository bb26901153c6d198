/*
 * Opens a document for work on its expenses, then narrows it to one participant and one line.
 * AbrirGastos comes first; ElegirParticipante loads a participant into the justification, and
 * ElegirLinea searches the lines loaded there.
 */
#include "app/cli/GastosCli.h"

#include <algorithm>

#include "form/TablasJustificacion.h"
#include "storage/Documento.h"
#include "storage/Utilidades/Utf8.h"

namespace vintara::cli {
namespace {

bool EsNumero(const std::string& t) {
    // At most six digits, so std::stoi cannot overflow on what passes: 999999 is the largest.
    return !t.empty() && t.size() < 7 &&
           std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

std::optional<GastosAbiertos> AbrirGastos(const Contexto& ctx, const std::string& nombre,
                                          bool escribir) {
    auto d = DocumentoExistente(ctx, nombre);
    if (!d)
        return std::nullopt;
    // Taken before Abrir reads the file and moved into the result, so the lock outlives this
    // function.
    std::optional<TBloqueo> escritor;
    if (escribir)
        escritor = BloquearDocumento(*d);
    // The submission mode only changes what the window shows, never the expense data.
    TJustificacion j = TJustificacion::Abrir(d->nombre, d->fichero, false);
    const std::string estado = j.Documento().Estado();
    const bool bloqueado = estado == EstadoPresentada || estado == EstadoPresentadaM;
    return GastosAbiertos{std::move(*d), std::move(j), bloqueado, std::move(escritor)};
}

bool ElegirParticipante(const Contexto& ctx, TJustificacion& j, const std::string& texto) {
    int fila = 0;
    // Codes and NIFs go before row numbers: if row 5 has code "2", the text "2" picks row 5, not
    // row 2. The first match ends the loop.
    for (int f = 1; f <= j.NumParticipantes() && !fila; ++f)
        if (j.Participantes().Celda(f, cpaCodigo) == texto ||
            j.Participantes().Celda(f, cpaNif) == texto)
            fila = f;
    if (!fila && EsNumero(texto) && std::stoi(texto) >= 1 &&
        std::stoi(texto) <= j.NumParticipantes())
        fila = std::stoi(texto);
    if (!fila) {
        ctx.err << "La sol·licitud no té cap empresa participant " << texto << ".\n";
        return false;
    }
    if (j.ParticipanteActual() != fila)
        j.CargarParticipante(fila);
    // Asked only after the load, since it concerns the participant now current.
    if (j.DatosDanados()) {
        ctx.err << "Les dades de l'empresa participant " << texto
                << " estan malmeses i no es poden llegir.\n";
        return false;
    }
    return true;
}

TLineaGasto* ElegirLinea(const Contexto& ctx, TJustificacion& j, const std::string& texto) {
    auto& lineas = j.Lineas();
    if (EsNumero(texto)) {
        const int n = std::stoi(texto);
        // `numero` counts from 0, so "1" finds the line whose numero is 0. A number that matches
        // none is still tried as a concept below. The pointer returned points into j's own lines.
        for (auto& l : lineas)
            if (l.numero + 1 == n)
                return &l;
    }
    for (auto& l : lineas)
        if (Minusculas(l.xmlConcepte) == Minusculas(texto))
            return &l;
    ctx.err << "L'empresa participant no té cap línia de despesa " << texto << ".\n";
    return nullptr;
}

} // namespace vintara::cli
