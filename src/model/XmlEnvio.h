#pragma once
// The send form: one justification XML for the whole project, assembled from the two kept
// texts of every participant and three values of the cover page.
#include <string>
#include <vector>

namespace vintara {

struct TParticipanteEnvio {
    std::string formulario;    // kept project-form text (Base64)
    std::string justificacion; // kept justification text (Base64)
};

struct TDatosEnvio {
    std::string codiproj;                          // xmlCodiproj
    bool parcial = false;                          // sol6 checked
    bool lopd = false;                             // the applicant's privacy box
    std::vector<TParticipanteEnvio> participantes; // in grid order, applicant first
};

// The send form in UTF-8, behind the declaration naming UTF-8. A kept text that does not
// decode gives a participant with empty values rather than no participant.
std::string GenerarXmlEnvio(const TDatosEnvio& datos);

} // namespace vintara
