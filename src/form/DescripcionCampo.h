#pragma once
// A field of a page as data: what the GUI builds its control from, what the document saves
// as a campo, what the mandatory check reads and what printing fills in.
#include <string_view>
#include <vector>

namespace vintara {

enum class TipoCampo { Texto, Memo, Casilla, Desplegable, Rejilla, Imagen };
enum class Caracteres { tcNormal, tcMayusculas, tcMinusculas };

struct TDescripcionCampo {
    std::string_view nombre = {}; // control name = key in the document = "#name#"
    TipoCampo tipo = TipoCampo::Texto;
    std::string_view etiqueta = {};    // label shown next to it (empty: none)
    std::string_view nombreCampo = {}; // NombreCampo: human name in messages
    bool obligado = false;             // Obligado
    std::string_view obligadoSi = {};  // ObligadoSi: mandatory while that field has text
    std::string_view compoFoco = {};   // CompoFoco: receives the focus instead
    int longitud = 0;                  // maximum length (0: none)
    Caracteres caracteres = Caracteres::tcNormal;
    int ayuda = 0;                                // help number ("ajuda" N ".rvf")
    std::string_view grupo = {};                  // check group the box answers
    bool soloLectura = false;                     // Tag 10: filled by the system, display only
    bool oculto = false;                          // carrier field, never shown
    std::vector<std::string_view> elementos = {}; // items of a drop-down
};

// A check group (TGrupoEx).
struct TGrupoCasillas {
    std::string_view nombre = {}; // component name
    std::string_view texto = {};  // Nombre: human name of the question
    bool obligado = false;
};

struct TDescripcionPagina {
    std::string_view nombre = {};          // page component name
    std::string_view titulo = {};          // caption
    std::string_view scroll = {};          // scroll box holding the fields (empty: none)
    std::vector<TDescripcionCampo> campos; // in creation order
};

} // namespace vintara
