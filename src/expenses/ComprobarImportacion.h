#pragma once
// The check of imported rows before anything reaches an expense line: every row goes
// through the entry dialog's field checks and computations (amounts rewritten, NIF/DNI
// normalised, dates checked, out-of-period mark, amount presented, cost per hour and cost
// presented), and every failure is kept on its cell with the text the dialog would show.
#include <filesystem>
#include <string>
#include <vector>

#include "expenses/EdicionListas.h"
#include "expenses/LineaGasto.h"
#include "expenses/PerfilImportacion.h"
#include "expenses/TablaImportada.h"
#include "storage/Utilidades/Errores.h"

namespace vintara {

struct TErrorCelda {
    int columnaFichero = -1; // column of the file (0 = first); -1 when no column gives it
    int columnaLista = -1;   // column of the list; -1 for the document type
    std::string mensaje;
};

struct TFilaImportada {
    int filaFichero = 0;              // as the user sees it in the file
    std::vector<std::string> valores; // the list row, computed columns filled
    std::vector<TErrorCelda> errores;
    bool Valida() const { return errores.empty(); }
};

struct TImportacionComprobada {
    ListaGasto lista = ListaGasto::Facturas;
    std::vector<int> columnaDeCampo; // list column -> file column (-1: none)
    std::vector<TFilaImportada> filas;
    int Rechazadas() const;
};

// Refused as a whole (with the text to show) when the line takes neither list asked for,
// the header row names no column a profile field names, or a mandatory field has no column.
// raiz: the workspace (its message catalogue).
Resultado<TImportacionComprobada> ComprobarImportacion(const TTablaImportada& tabla,
                                                       const TPerfilImportacion& perfil,
                                                       const TLineaGasto& linea,
                                                       const std::filesystem::path& raiz);

// "Fila 4, Import IVA: text" for reports.
std::string DescribirError(const TImportacionComprobada& c, const TFilaImportada& f,
                           const TErrorCelda& e);

} // namespace vintara
