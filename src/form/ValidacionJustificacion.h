#pragma once
// Validation of a whole justification and of one participant: mandatory fields of every page,
// the partial-payment choice, each participant's expense lines and declarations, and the
// attached report file. Every problem becomes an entry of the error list that leads back to
// its field; each participant ends "VALIDADA" or "NO VALIDADA".
#include <filesystem>
#include <string_view>

#include "form/ErroresValidacion.h"
#include "form/EstadoVentana.h"

namespace vintara {

class TJustificacion;

inline constexpr std::string_view TextoValidadaConExito = "Les dades han estat validades amb èxit.";
inline constexpr std::string_view TextoSinJustificar =
    "Hi ha participants que no han justificat cap despesa / unitat ni presenten cap tipus de "
    "documentació";

struct TMarcasParticipante {
    bool presentado = false; // some expense presented (asks for the declarations)
    bool justificado = false;
};

struct TResultadoValidacion {
    // Some participant justified nothing: the caller shows TextoSinJustificar (information,
    // OK and Cancel; the answer is not used).
    bool avisoSinJustificar = false;
};

// The participant in row `fila` (loaded first when it is not the one shown) is validated and
// its state set; the entries carry its row.
TMarcasParticipante ValidarParticipante(TJustificacion& j, const TEstadoVentana& v, int fila,
                                        TListaErrores& errores);

// The document validation. carpetaSolicitudes: the documents folder, where the attachment
// folder named like the document lives. Leaves the participant that was shown loaded again.
TResultadoValidacion ValidarSolicitud(TJustificacion& j, const TEstadoVentana& v,
                                      const std::filesystem::path& carpetaSolicitudes,
                                      TListaErrores& errores);

// The attachment rule alone (also run when a justification opens).
void ComprobarAdjunto(const TJustificacion& j, const std::filesystem::path& carpetaSolicitudes,
                      TListaErrores& errores);

// A user change of a value of the shown participant's expense lines: the participant becomes
// "NO VALIDADA" and the document modified. Changes made while loading do not count.
void CambioEnGasto(TJustificacion& j, bool cargando);

} // namespace vintara
