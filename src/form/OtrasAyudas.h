#pragma once
// Declarations of other aids: the eleven-column tables (mem2_5 for the project, mem2_5_part
// for the participant shown), their add/remove/edit commands with the trailing empty row, the
// aid dialog's acceptance checks and field rules, and the yes/no questions (sol1/sol2,
// a_sol1/a_sol2) that show, hide and empty the participant's table. Questions are returned to
// the caller, which asks them and reports the answer.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/SalidaCampo.h"
#include "storage/Utilidades/Rejilla.h"

namespace vintara {

class TJustificacion;

enum ColumnaAyuda {
    caOrganisme = 0,
    caExpedient,
    caTitol,
    caDataSol,
    caCostPrev,
    caDataCon,
    caCostAtorgat,
    caImport,
    caCostCredit,
    caImportCredit,
    caObservacions
};

// The dialog's fields, in column order.
inline constexpr std::array<std::string_view, 11> CamposDialogoAyuda = {
    "organisme",   "expedient", "titol",      "datasol",      "costprev",    "datacon",
    "costatorgat", "import",    "costcredit", "importcredit", "observacions"};
inline constexpr std::array<int, 11> LongitudesAyuda = {50, 70, 80, 10, 15, 10, 14, 13, 14, 14, 80};

inline constexpr std::string_view TituloDialogoAyuda =
    "Declaració de les ajudes rebudes/solicitades  per a les mateixes despeses";
inline constexpr std::string_view PreguntaDeclaracionAyudas =
    "Ha modificat la declaració d'ajudes rebudes i/o sol·licitades pel mateix projecte, això pot "
    "afectar a les dades descrites al full adjunt, desitja continuar?";

using TValoresAyuda = std::array<std::string, 11>;

// A row counts as filled when its column 2 holds text.
bool FilaAyudaRellena(const TTabla& t, int fila);

struct TRechazoAyuda {
    std::string campo;   // dialog field that gets the focus
    std::string mensaje; // information box text
};
// The acceptance checks in their order; the first failure, or nothing when the aid can be
// stored.
std::optional<TRechazoAyuda> ComprobarAyuda(const TValoresAyuda& v);

// One opening of the aid dialog on a grid.
class TDialogoAyuda {
public:
    // "Afegir": prepares the row the first aid goes to.
    static TDialogoAyuda Afegir(TTabla& tabla);
    // "Editar" (also a double click): only on a filled data row.
    static std::optional<TDialogoAyuda> Editar(TTabla& tabla, int fila);

    bool Anadiendo() const { return anadiendo_; }
    bool Abierto() const { return abierto_; }
    int FilaActual() const { return fila_; }
    // The command's caption: "&Afegir" or "Modificar".
    std::string_view TituloAceptar() const { return anadiendo_ ? "&Afegir" : "Modificar"; }
    // The values the dialog shows (those of the row when editing, empty when adding).
    const TValoresAyuda& Valores() const { return valores_; }

    // "Accepta": refused with the first failing check; otherwise the values go into the
    // current row and, when adding, a new empty row is prepared and the dialog stays open
    // with its fields emptied; when editing, it closes.
    std::optional<TRechazoAyuda> Aceptar(const TValoresAyuda& v);
    // "Cancel·la" or the close after editing: removes the prepared empty row.
    void Cerrar();

private:
    explicit TDialogoAyuda(TTabla& t) : tabla_(&t) {}
    TTabla* tabla_;
    bool anadiendo_ = true;
    bool abierto_ = true;
    int fila_ = 1;
    TValoresAyuda valores_{};
};

// "Eliminar" on the current row.
void EliminarAyuda(TTabla& tabla, int filaActual);

// A click on a box of Manifesta/Autoritza (sol1, sol2, sol7, sol8) or of ha_justificat/
// auditoria (a_sol1, a_sol2, a_sol7, a_sol8), after the group took the click.
struct TEfectoDeclaracion {
    bool preguntar = false; // ask PreguntaDeclaracionAyudas, then ResponderDeclaracion
    int ayuda = 0;          // help text to open (0: none)
};
// abriendo: a document (or, for the a_ boxes, a participant) is being loaded; focoEnCasilla:
// the yes box holds the focus (the a_ boxes open their help only then).
TEfectoDeclaracion ClicDeclaracion(TJustificacion& j, std::string_view casilla, bool abriendo,
                                   bool focoEnCasilla);
// Yes: the participant's page is hidden and its table emptied. No: the yes box is checked
// again.
void ResponderDeclaracion(TJustificacion& j, std::string_view casilla, bool si);

} // namespace vintara
