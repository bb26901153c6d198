/*
 * Edits the tables of other aids through a dialog object and decides what a click on the yes/no
 * declaration boxes does to the participant's page. Row 0 is never treated as data, and a row
 * counts as filled by its title alone. A dialog starts from Afegir or Editar, takes values through
 * Aceptar and ends with Cerrar; it keeps a pointer to the grid, which must outlive it.
 * ClicDeclaracion only reports that a question is needed, and the caller passes the answer to
 * ResponderDeclaracion. Nothing here calls ActualizarTotalesAjuts after a row changes.
 */
#include "form/OtrasAyudas.h"

#include "form/Justificacion.h"

namespace vintara {
namespace {

std::string MensajeCampoAyuda(std::string_view nombre) {
    std::string m = "El camp \"";
    m += nombre;
    m += " del full adjunt de la declaració d'ajuts per a les mateixes despeses\" no pot estar "
         "buit";
    return m;
}

// Stops at the narrower of eleven values and the grid's width, so further columns keep their
// content.
void EscribirFila(TTabla& t, int fila, const TValoresAyuda& v) {
    for (int c = 0; c < 11 && c < t.NumColumnas(); ++c)
        t.FijarCelda(fila, c, v[static_cast<std::size_t>(c)]);
}

} // namespace

bool FilaAyudaRellena(const TTabla& t, int fila) {
    return fila >= 1 && fila < t.NumFilas() && !t.Celda(fila, caTitol).empty();
}

std::optional<TRechazoAyuda> ComprobarAyuda(const TValoresAyuda& v) {
    struct Regla {
        int columna;
        std::string_view nombre;
    };
    static constexpr Regla siempre[] = {{caOrganisme, "organisme atorgant"},
                                        {caTitol, "títol del projecte"},
                                        {caDataSol, "data sol·licitud"},
                                        {caCostPrev, "cost previst"}};
    // A granted aid must say what was granted.
    static constexpr Regla concedida[] = {{caCostAtorgat, "cost subvencionable atorgat"},
                                          {caImport, "import subvenció atorgat"},
                                          {caCostCredit, "cost crèdit atorgat"},
                                          {caImportCredit, "import crèdit atorgat"}};
    // The rejected column also indexes CamposDialogoAyuda, so that array must stay in the order of
    // ColumnaAyuda.
    const auto comprobar = [&](const Regla& r) -> std::optional<TRechazoAyuda> {
        if (!v[static_cast<std::size_t>(r.columna)].empty())
            return std::nullopt;
        return TRechazoAyuda{std::string(CamposDialogoAyuda[static_cast<std::size_t>(r.columna)]),
                             MensajeCampoAyuda(r.nombre)};
    };
    for (const Regla& r : siempre)
        if (auto e = comprobar(r))
            return e;
    // A grant date is what marks an aid as granted: with caDataCon empty, the four granted amounts
    // may stay empty too.
    if (!v[caDataCon].empty())
        for (const Regla& r : concedida)
            if (auto e = comprobar(r))
                return e;
    return std::nullopt;
}

TDialogoAyuda TDialogoAyuda::Afegir(TTabla& tabla) {
    TDialogoAyuda d(tabla);
    // An empty row 1 is reused. With two rows and row 1 filled, a third is added and fila_ becomes
    // 2.
    if (tabla.NumFilas() > 1 && FilaAyudaRellena(tabla, 1))
        tabla.AnadirFilaVacia();
    d.fila_ = tabla.NumFilas() - 1;
    return d;
}

std::optional<TDialogoAyuda> TDialogoAyuda::Editar(TTabla& tabla, int fila) {
    if (!FilaAyudaRellena(tabla, fila))
        return std::nullopt;
    TDialogoAyuda d(tabla);
    d.anadiendo_ = false;
    d.fila_ = fila;
    for (int c = 0; c < 11; ++c)
        d.valores_[static_cast<std::size_t>(c)] = tabla.Celda(fila, c);
    return d;
}

std::optional<TRechazoAyuda> TDialogoAyuda::Aceptar(const TValoresAyuda& v) {
    if (!abierto_)
        return std::nullopt;
    if (auto e = ComprobarAyuda(v)) {
        // The refused values are kept so that Valores() returns what was typed; the grid is still
        // untouched.
        valores_ = v;
        return e;
    }
    EscribirFila(*tabla_, fila_, v);
    if (!anadiendo_) {
        valores_ = v;
        abierto_ = false;
        return std::nullopt;
    }
    // The title is mandatory, so a first aid just written to row 1 passes this test and the next
    // one goes to a new last row.
    if (FilaAyudaRellena(*tabla_, 1)) {
        tabla_->AnadirFilaVacia();
        fila_ = tabla_->NumFilas() - 1;
    }
    valores_ = {};
    return std::nullopt;
}

void TDialogoAyuda::Cerrar() {
    if (!abierto_ && !anadiendo_)
        return;
    // Only the row prepared for the next aid goes; a filled row is never dropped.
    if (anadiendo_ && abierto_ && tabla_->NumFilas() > 2 &&
        !FilaAyudaRellena(*tabla_, tabla_->NumFilas() - 1))
        tabla_->EliminarFila(tabla_->NumFilas() - 1);
    abierto_ = false;
}

void EliminarAyuda(TTabla& tabla, int filaActual) {
    if (tabla.NumFilas() > 2) {
        if (filaActual >= 1 && filaActual < tabla.NumFilas())
            tabla.EliminarFila(filaActual);
    } else if (tabla.NumFilas() == 2 && FilaAyudaRellena(tabla, 1)) {
        // The last data row is blanked instead of removed, so the grid keeps a row for the next
        // aid; filaActual is not looked at here.
        for (int c = 0; c < tabla.NumColumnas(); ++c)
            tabla.FijarCelda(1, c, "");
    }
}

TEfectoDeclaracion ClicDeclaracion(TJustificacion& j, std::string_view casilla, bool abriendo,
                                   bool focoEnCasilla) {
    const bool participante = casilla.starts_with("a_");
    const std::string_view si = participante ? "a_sol2" : "sol2";
    const bool pagina = j.PaginaVisible("pagina6p");
    TEfectoDeclaracion e;
    if (!j.Marcada(si)) {
        // While a participant loads, nobody is asked: without a "yes" the page is hidden and
        // emptied at once.
        if (participante && abriendo) {
            j.MostrarAjutsParticipante(false);
            j.VaciarAjutsParticipante();
        } else if (pagina && !abriendo) {
            e.preguntar = true;
        }
        return e;
    }
    // Help opens only when this click is what makes the page appear.
    if (!pagina && !abriendo && (!participante || focoEnCasilla))
        e.ayuda = 36;
    j.MostrarAjutsParticipante(true);
    return e;
}

void ResponderDeclaracion(TJustificacion& j, std::string_view casilla, bool si) {
    if (si) {
        j.MostrarAjutsParticipante(false);
        j.VaciarAjutsParticipante();
    } else {
        j.Marcar(casilla.starts_with("a_") ? "a_sol2" : "sol2", true);
    }
}

} // namespace vintara
