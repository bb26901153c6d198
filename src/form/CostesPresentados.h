#pragma once
// The presented costs shown besides the rows, read from the participants' presented data:
// each line's cost on its detail sheet and the justification's totals on the cover, the same
// figures in the window and in the print.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/ParticipanteLeido.h"

namespace vintara {

// A figure as the server sends it ("." before the decimals): "12.5" -> 12,5. Throws
// ErrorVintara("1001") when it cannot be read.
double LeerImporte(std::string_view s);

// The entries of the presented phase JF that belong to the approved budget line L: those of
// its category and concept, compared without regard to case, in order (none when JF is null).
std::vector<NodoLeido> EntradasLinea(NodoLeido JF, NodoLeido L);

// The presented cost of a line's entries (one per country on a line detailed by country):
// the sum of their "costpresentat" (the figure the line was saved with, entered or summed
// over its rows), "costpresentat2" standing in where an entry lacks it. Nothing when a
// figure cannot be read: a box left empty rather than a wrong sum.
std::optional<double> CostePresentadoEntradas(const std::vector<NodoLeido>& entradas);

// The cover's totals, added participant by participant.
class TTotalesPortada {
public:
    // Every entry of one participant's presented phase JF (null: none presented).
    void Anadir(NodoLeido JF);
    // The same from a participant's kept justification text; an unreadable one (nothing)
    // leaves the totals unknown.
    void AnadirJustificacion(const std::optional<TTextoLeido>& justificacion);
    // One entry as it is saved: its category and its two presented figures.
    void AnadirEntrada(std::string_view categoria, std::string_view costpresentat,
                       std::string_view costpresentat2);
    void Anadir(const TTotalesPortada& otros);
    // Sum of every line of every participant, as "1.234,56"; "" when a figure was unreadable.
    std::string Total() const;
    // The same over the lines whose category is an investment ("Inversions", "Inversió"...).
    std::string Inversion() const;

private:
    double total_ = 0, inversion_ = 0;
    bool legible_ = true;
};

} // namespace vintara
