#pragma once
// The budget overview of a justification: for each participant and each approved budget line,
// the approved cost beside the cost presented for it, the difference and how the line stands,
// with totals per participant and for the project.
//
// Every figure is whole cents, each line's figures rounded as they are shown ("1.234,56")
// before they are compared or added, so that a total is exactly the sum of the lines shown
// and a sum such as 0,10 + 0,20 is never taken for more than 0,30. A figure that cannot be
// read is nothing rather than a guess, and so is every total it would have entered.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vintara {

class TJustificacion;

using Centimos = std::optional<std::int64_t>;

// How the presented cost stands against the approved one, compared in cents. PerSobre:
// presented above approved (any cost presented on a line approved at 0,00 included). PerSota:
// presented below approved (a line with nothing presented yet included). Ilegible: one of the
// two figures cannot be read.
enum class SituacionPresupuesto { Igual, PerSobre, PerSota, Ilegible };

struct TCifrasPresupuesto {
    Centimos aprobado, presentado;

    // presentado - aprobado; nothing when either is unreadable.
    Centimos Diferencia() const;
    SituacionPresupuesto Situacion() const;
    // presentado / aprobado as a whole percentage, rounded; nothing when either is unreadable
    // or nothing was approved.
    std::optional<int> Porcentaje() const;
};

struct TLineaResumen {
    std::string categoria, concepte;
    TCifrasPresupuesto cifras;
};

struct TParticipanteResumen {
    std::string codigo, nombre;
    // False when the participant's kept project data cannot be read: its lines are unknown and
    // its totals unreadable.
    bool legible = true;
    std::vector<TLineaResumen> lineas; // in the order of its approved budget
    TCifrasPresupuesto total;
};

struct TResumenPresupuesto {
    std::vector<TParticipanteResumen> participantes; // in the order of the participants grid
    TCifrasPresupuesto total;
};

// The approved side comes from each participant's kept project data (costsubven). The
// presented side comes from its kept justification data, except for the participant shown,
// whose expense lines are read as they stand now, saved or not. Never throws for a figure.
TResumenPresupuesto ResumirPresupuesto(const TJustificacion& j);

// "1.234,56" ("-150,56" for a negative difference); TextoIlegible for nothing.
std::string TextoCentimos(Centimos c);
inline constexpr std::string_view TextoIlegible = "il·legible";
// The share presented, as the bar writes it: "60 %", "▲ 127 %" over the approval, "▲" over
// an approval of 0,00, "" with nothing to divide.
std::string TextoEjecucion(const TCifrasPresupuesto& c);
// What the overview says of a situation ("Per sobre de l'aprovat"...).
std::string_view TextoSituacion(SituacionPresupuesto s);

// The overview's columns and the texts of its rows, on the screen and on paper.
inline constexpr std::array<std::string_view, 6> ColumnasResumen{
    "Partida", "Aprovat", "Presentat", "Diferència", "Execució", "Estat"};
inline constexpr std::string_view TextoTotalParticipante = "Total participant";
inline constexpr std::string_view TextoTotalProyecto = "Total projecte";
inline constexpr std::string_view TextoSinLineas = "Sense partides pressupostàries";
inline constexpr std::string_view TextoDatosIlegibles =
    "Les dades d'aquesta empresa participant no es poden llegir";
inline constexpr std::string_view TituloResumen = "Resum del pressupost";

// The overview as a page to print: a table with the same figures and texts as the window.
std::string HtmlResumenPresupuesto(const TResumenPresupuesto& r, std::string_view proyecto);

} // namespace vintara
