/*
 * Carries the questions a window puts to the user before showing a document or after a save
 * conflict, and acts on some of the answers. Access comes down to a lock, a read-only view or a
 * cancellation. Recovery copies and pending submissions are looked up from the document's path,
 * explained, and then resumed, discarded or left as they are. Failures while reading or recovering
 * are told in a message box instead of reaching the caller.
 */
#include "form/gui/AccesoDocumento.h"

#include "form/Justificacion.h"
#include "operations/PresentarJustificacion.h"
#include "server/TConfiguracion.h"
#include "server/gui/EjecutorVentana.h"
#include "shell/gui/Avisos.h"
#include "storage/CopiaRecuperacion.h"
#include "storage/EspacioTrabajo.h"
#include "storage/IdentidadAplicacion.h"

namespace vintara {

// Exactly one outcome is set: the lock, soloLectura or cancelado. The caller must keep the
// returned object alive for as long as it needs the lock, since the lock travels inside it.
TAccesoDocumento AccederDocumento(QWidget* padre, const std::filesystem::path& fichero,
                                  const std::string& nombre) {
    TAccesoDocumento a;
    std::string titular;
    // When the lock is not obtained, titular names its holder for the question below.
    a.bloqueo = TBloqueo::Intentar(fichero, &titular);
    if (a.bloqueo)
        return a;
    const std::string pregunta = "La sol·licitud " + nombre +
                                 " ja està oberta per modificar-la a " + titular +
                                 ".\n\nVoleu obrir-la només per consultar-la?";
    if (Avisos::Actual().Preguntar(padre, pregunta, IconoAviso::Advertencia))
        a.soloLectura = true;
    else
        a.cancelado = true;
    return a;
}

// Two yes/no questions give three outcomes: yes to the first resumes, yes to the second discards,
// and no to both leaves the submission for later. Discarding thus always takes an explicit yes of
// its own.
DecisionPendiente PreguntarPendiente(QWidget* padre, const std::string& nombre,
                                     const TPresentacionPendiente& pendiente) {
    const std::string explicacion = ExplicacionPendiente(nombre, pendiente);
    if (Avisos::Actual().Preguntar(padre, explicacion + "\n\nVoleu reprendre-la ara?"))
        return DecisionPendiente::Reprendre;
    if (Avisos::Actual().Preguntar(
            padre,
            "Voleu descartar la presentació pendent amb el codi " + pendiente.codigo +
                "?\n\nSi no la descarteu, se us tornarà a oferir la propera vegada que obriu la "
                "sol·licitud o n'obtingueu el codi.",
            IconoAviso::Advertencia))
        return DecisionPendiente::Descartar;
    return DecisionPendiente::MesEndavant;
}

bool PreguntarCambioEnDisco(QWidget* padre, const std::string& motivo,
                            const std::string& nombreNuevo) {
    return Avisos::Actual().Preguntar(
        padre,
        motivo + "\n\nVoleu desar les dades d'aquesta finestra com a una sol·licitud nova, " +
            nombreNuevo +
            "?\n\nSi responeu que no, es tornarà a carregar la sol·licitud tal com està "
            "desada i es perdran els canvis d'aquesta finestra.",
        IconoAviso::Advertencia);
}

std::string NombreLibre(const EspacioTrabajo& espacio, const std::string& nombre) {
    // Numbering starts at 2: for "Ajut", with "Ajut-2" already in the folder, the result is
    // "Ajut-3". The name is only found, not reserved, so nothing is created here.
    for (int n = 2;; ++n) {
        const std::string candidato = nombre + "-" + std::to_string(n);
        std::error_code ec;
        if (!std::filesystem::exists(espacio.Documento(candidato), ec))
            return candidato;
    }
}

int MinutosRecuperacionEspacio(const EspacioTrabajo& espacio) {
    try {
        return MinutosRecuperacion(
            TConfiguracion::Leer(espacio.Fichero(IdentidadAplicacion::FicheroConfiguracion)));
    } catch (const std::exception&) {
        // Unreadable settings must not keep a document from opening, so the default interval is
        // used.
        return MinutosRecuperacionDefecto;
    }
}

void OfrecerRecuperacion(QWidget* padre, const std::filesystem::path& fichero,
                         const std::string& nombre) {
    // Declared outside the first try block because the questions in the second one still need the
    // copy.
    std::optional<TCopiaRecuperacion> copia;
    std::string desadaDespues;
    try {
        // A copy of another document of this name goes without a word.
        auto propia = RecuperacionPropia(fichero);
        if (!propia)
            return;
        // Only the copy and the flag desadaDespues are taken from propia, which ends with this
        // block.
        copia = std::move(propia->copia);
        if (propia->desadaDespues)
            desadaDespues = " La sol·licitud s'ha desat després de fer-se la còpia: si la "
                            "recupereu, es perdran els canvis desats després.";
    } catch (const std::exception& e) {
        Avisos::Actual().Informar(padre, e.what(), IconoAviso::Advertencia);
        return;
    }
    const std::string cap = "S'ha trobat una còpia de recuperació de la sol·licitud " + nombre +
                            " del " + copia->fecha +
                            ", amb canvis que no es van arribar a desar (la finestra no es va "
                            "tancar normalment)." +
                            desadaDespues;
    try {
        // Looking at the differences decides nothing: whatever the answer, the question about
        // recovering follows.
        if (Avisos::Actual().Preguntar(padre, cap + "\n\nVoleu veure què canvia respecte de la "
                                                    "sol·licitud desada?")) {
            const auto diferencias = DiferenciasRecuperacion(fichero, *copia);
            std::string texto = diferencias.empty()
                                    ? std::string("La còpia no canvia cap camp ni cap taula.")
                                    : std::string("Canvis de la còpia de recuperació:\n");
            // Keeps the message box to a readable size: 35 differences show the first 30 and then
            // "… i 5 més."
            for (std::size_t i = 0; i < diferencias.size() && i < 30; ++i)
                texto += "\n" + diferencias[i];
            if (diferencias.size() > 30)
                texto += "\n… i " + std::to_string(diferencias.size() - 30) + " més.";
            Avisos::Actual().Informar(padre, texto);
        }
        // Yes recovers the copy and no deletes it; there is no third answer that keeps it for
        // later.
        if (Avisos::Actual().Preguntar(
                padre, cap + "\n\nVoleu recuperar-la? Si responeu que no, la còpia es "
                             "descartarà i s'obrirà la sol·licitud tal com es va desar."))
            RecuperarCopia(fichero, *copia);
        else
            BorrarRecuperacion(fichero);
    } catch (const std::exception& e) {
        // The copy stays for another try; the document is as it was.
        Avisos::Actual().Informar(padre, e.what(), IconoAviso::Error);
    }
}

bool ResolverPendiente(QWidget* padre, const EspacioTrabajo& espacio,
                       const std::filesystem::path& fichero, TJustificacion& j,
                       TEstadoVentana& estado, bool telematico,
                       const std::function<void(bool)>& espera) {
    std::optional<TPresentacionPendiente> p;
    try {
        p = PresentacionPendiente(fichero);
    } catch (const std::exception& e) {
        Avisos::Actual().Informar(padre, e.what(), IconoAviso::Error);
        // A pending record that cannot be read is reported and also returns true, without any
        // question asked.
        return true;
    }
    if (!p)
        return false;
    switch (PreguntarPendiente(padre, j.Nombre(), *p)) {
    case DecisionPendiente::Reprendre: {
        TPresentacion r;
        try {
            // An exception leaves r unassigned, so its text is put in r.mensaje and shown by the
            // same call as a normal result.
            r = ReprendrePresentacion(espacio, fichero, j, estado, telematico,
                                      EjecutorVentana(padre), espera);
        } catch (const std::exception& e) {
            r.mensaje = e.what(); // the journal stays: told like any other failure
        }
        // Runs after success and failure alike, so the wait message is gone before the result is
        // shown. The test is needed because espera is empty by default, and calling an empty
        // std::function throws.
        if (espera)
            espera(false);
        // Plain information only when the submission was presented and nothing is left pending;
        // other results show as a warning.
        Avisos::Actual().Informar(padre, r.mensaje,
                                  r.presentada && !r.pendiente ? IconoAviso::Informacion
                                                               : IconoAviso::Advertencia);
        break;
    }
    case DecisionPendiente::Descartar:
        DescartarPresentacionPendiente(fichero);
        break;
    case DecisionPendiente::MesEndavant:
        break;
    }
    // All three decisions end here, so the caller shows the document again even when the user left
    // the submission for later.
    return true;
}

} // namespace vintara
