#pragma once
// Checks and effects of the cover page's fields when the user leaves or changes them: the
// identity numbers, the signature day and date, the copies into the declarations page, and
// the help text an empty field opens.
#include <optional>
#include <string>
#include <string_view>

namespace vintara {

class TJustificacion;

struct TRechazoCampo {
    std::string codigo; // message code to show (catalogue, Catalan)
    std::string campo;  // field emptied and brought into view
};

// soldni and a_xmlNifpersona (NIF or NIE), soldiaf (day, then the whole date when month and
// year are filled in). A valid identity number is left in its normalised form. Leaving
// solmunif copies it into the declarations page while that page is shown.
std::optional<TRechazoCampo> SalirCampoPortada(TJustificacion& j, std::string_view campo);
// A change of solmesf or solanyof: with day, month and year filled in, the date must exist
// (else the day is emptied); the declarations page gets the new value while shown.
std::optional<TRechazoCampo> CambioFechaPortada(TJustificacion& j, std::string_view campo);

// The help text of help number n ("ajuda" n ".rvf") and the size of its window.
std::string FicheroAyuda(int numero);
struct TDimensionesAyuda {
    int alto = 0;
    int ancho = 0;
};
// Nothing for a number without a help window size.
std::optional<TDimensionesAyuda> DimensionesAyuda(int numero);

} // namespace vintara
