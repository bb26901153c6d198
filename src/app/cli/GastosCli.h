#pragma once
// What the import and export commands share: the document opened as the window opens it,
// and the participant and expense line named on the command line.
#include <optional>
#include <ostream>
#include <string>

#include "app/cli/Comandos.h"
#include "form/Justificacion.h"

namespace vintara::cli {

struct GastosAbiertos {
    DocumentoCli doc;
    TJustificacion j;
    bool bloqueado = false;           // presented: nothing may change
    std::optional<TBloqueo> escritor; // held from the reading to the last write
};

// With `escribir` the document's lock is taken before it is read and kept in the result, so
// that no window or command writes it in between (throws ErrorBloqueado naming the holder).
std::optional<GastosAbiertos> AbrirGastos(const Contexto& ctx, const std::string& nombre,
                                          bool escribir = false);
// PARTICIPANT: its code, its NIF or its row (1 = the first). Loads it. On failure writes the
// reason to ctx.err.
bool ElegirParticipante(const Contexto& ctx, TJustificacion& j, const std::string& texto);
// LINE: its number in the participant's budget (1 = the first) or its concept.
TLineaGasto* ElegirLinea(const Contexto& ctx, TJustificacion& j, const std::string& texto);

} // namespace vintara::cli
