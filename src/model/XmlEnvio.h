#pragma once
// The send form: one justification XML for the whole project, assembled from the two kept
// texts of every participant and three values of the cover page.
#include <string>
#include <string_view>
#include <vector>

#include "storage/Utilidades/SalidaTexto.h"
#include "storage/Xml.h"

namespace vintara {

class TTextoLeido;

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

// A participant's two kept texts where they are kept (Base64), not copied.
struct TTextosEnvio {
    std::string_view formulario, justificacion;
};
// GenerarXmlEnvio of datos with those participants, handed to salida a participant at a
// time, each participant's texts decoded only while it is written: a send form of tens of
// megabytes is never held whole. The participants of datos are not read.
void EscribirXmlEnvio(const TDatosEnvio& datos, const std::vector<TTextosEnvio>& participantes,
                      const SalidaTexto& salida);

// The same written participant by participant from texts already read, so that an
// operation that reads every participant anyway (the print document) reads each once.
// The markup is written straight as text, byte for byte what the DOM serialiser would
// write for the same tree. The participants of datos are not read.
class TEscritorEnvio {
public:
    explicit TEscritorEnvio(const TDatosEnvio& datos);
    // The same handing the text to salida as it is written, a participant at a time (no
    // piece ends inside a UTF-8 sequence): the send form is never held whole, and
    // Terminar gives an empty text.
    TEscritorEnvio(const TDatosEnvio& datos, SalidaTexto salida);
    // The next participant in grid order from its two kept texts read (nullptr: did not
    // decode). They are only read.
    void Anadir(const TTextoLeido* formulario, const TTextoLeido* justificacion);
    // Room for a send form of about that many bytes, so that a large one is not moved
    // around while it grows.
    void Reservar(std::size_t bytes) { texto_.reserve(bytes); }
    // The whole send form; the writer is spent afterwards.
    std::string Terminar();

private:
    void Entregar();
    std::string texto_;
    SalidaTexto salida_;
    bool lopd_ = false;
    std::size_t participantes_ = 0;
};

} // namespace vintara
