#pragma once
// The justification window's modes and states as rules over the model: the submission mode
// (electronic or paper) and its layout, the project's layout variants, the single-choice
// check groups, the document state with its agency-code displays, the lock of a presented
// document and its unlocking by "Editar".
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "form/EstadoVentana.h"

namespace vintara {

class TJustificacion;

// Asks the server whether a call (the project code's part before the first "-") is
// submitted electronically. Injected so that the core never talks to the server itself.
using ConsultaTelematica = std::function<bool(const std::string& convocatoria)>;

// Electronic when the part before the first "-" ends in "19"; otherwise the query decides.
bool DecidirTelematico(std::string_view codigoProyecto, const ConsultaTelematica& consulta);
// xmlCodiproj, or the project data's code when that field is empty.
std::string CodigoProyectoVentana(const TJustificacion& j, std::string_view codigoDatos);

// Mode layout: print caption, page pictures, mandatory and read-only fields, hidden
// signature fields. Applying it twice gives the same state.
void AplicarModo(TEstadoVentana& v, bool telematico);

// Project layout from the carrier fields. nueva: a justification just built (the type 3
// declarations rules then always apply). Moves happen only the first time.
void AplicarDisenoProyecto(TEstadoVentana& v, TJustificacion& j, bool nueva);

// The window as it opens: initial state, mode, project layout, document state display.
TEstadoVentana EstadoAlAbrir(TJustificacion& j, bool telematico, bool nueva);

// A user click on a check box: single choice inside its group; sol6 also enables pag
// (editable background) or disables it (white), clearing its choice either way.
void MarcarCasilla(TEstadoVentana& v, TJustificacion& j, std::string_view nombre, bool marcada);

// State display: "Presentada" and "PresentadaM" lock the window and show "VNT " + code on
// every agency-code display (the barcode only for "Presentada"); any other state hides the
// barcode and empties the displays.
void AplicarEstadoDocumento(TEstadoVentana& v, TJustificacion& j);
// The names of the agency-code displays of the window (not those of the frames).
bool EsVisorCodigo(std::string_view nombre);

void Bloquear(TEstadoVentana& v);
// Unlocking after "Editar"; the project layout is applied again afterwards.
void Desbloquear(TEstadoVentana& v, TJustificacion& j);

// "Editar": rewrites the file's header (code and state emptied, codZEFOR_S_ campos emptied,
// new stamp), reopens it and returns it unlocked with its layouts applied again without
// moving anything. estadoPrevio: the window state before (keeps the moves already made).
TJustificacion EditarJustificacion(const std::filesystem::path& fichero, std::string nombre,
                                   TEstadoVentana& estado);

} // namespace vintara
