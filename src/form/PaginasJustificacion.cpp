/*
 * Holds the window's layout as constant data and answers lookups over it. Construir builds the
 * pages once, on the first call of PaginasJustificacion, and the lookup functions walk that same
 * vector, so the pointers they return stay valid after the call. Fields are tied to other code by
 * text alone: a check box names its group in grupo, which has to match an entry of
 * GruposJustificacion, and ClicDeclaracion uses names such as "sol2" and "pagina6p". Renaming one
 * here means changing those places too.
 */
#include "form/PaginasJustificacion.h"

namespace vintara {
namespace {

using T = TipoCampo;
using C = Caracteres;

// A hidden field is still a full entry: CamposJustificacion returns it in its place like a visible
// one. Pass string literals to these helpers, because the text must last as long as the static
// table.
TDescripcionCampo Oculto(std::string_view nombre) {
    return {.nombre = nombre, .soloLectura = true, .oculto = true};
}
// The label may be left out, as the mem2_5_11_ displays do.
TDescripcionCampo Muestra(std::string_view nombre, std::string_view etiqueta = {}) {
    return {.nombre = nombre, .etiqueta = etiqueta, .soloLectura = true};
}
// grupo must be spelled exactly as in GruposJustificacion; nothing here checks it. ayuda stays 0
// when omitted, as for the a_ boxes and flopd.
TDescripcionCampo Casilla(std::string_view nombre, std::string_view etiqueta,
                          std::string_view grupo, int ayuda = 0) {
    return {
        .nombre = nombre, .tipo = T::Casilla, .etiqueta = etiqueta, .ayuda = ayuda, .grupo = grupo};
}
TDescripcionCampo Rejilla(std::string_view nombre) {
    return {.nombre = nombre, .tipo = T::Rejilla};
}

// Designated initialisers must follow the order in which TDescripcionCampo declares its members,
// and a member not named takes its default, so an entry lists only what it sets. The order of the
// push_back calls is the page order.
std::vector<TDescripcionPagina> Construir() {
    std::vector<TDescripcionPagina> p;
    // The yes box is not at a fixed position: in Manifesta it is the second one, sol2, which
    // declares variations, while in Autoritza it is the first, sol7. solmesf and solanyof are both
    // mandatory and read-only, and each names a button in compoFoco. The flags given here are
    // starting values: this table is const once built, and AplicarModo works on a TEstadoVentana
    // instead. sol6 and pag belong together, since MarcarCasilla switches the second with the
    // first.
    p.push_back(
        {"pagina1",
         "Carta de presentació",
         "sc1",
         {
             Oculto("admetparcials"),
             Oculto("justpresentada"),
             Oculto("feder"),
             Oculto("altresajuts"),
             Oculto("tipo_solicitud"),
             Muestra("nproject", "Número de projecte:"),
             {.nombre = "solnombre",
              .etiqueta = "Nom del sol·licitant:",
              .nombreCampo = "nom del sol·licitant",
              .longitud = 45,
              .ayuda = 11},
             {.nombre = "soldni",
              .etiqueta = "DNI:",
              .nombreCampo = "DNI del sol·licitant",
              .longitud = 9,
              .caracteres = C::tcMayusculas,
              .ayuda = 12},
             {.nombre = "C_152",
              .etiqueta = "Càrrec:",
              .nombreCampo = "càrrec del sol·licitant",
              .longitud = 45,
              .ayuda = 13},
             {.nombre = "solemp",
              .etiqueta = "Empresa:",
              .nombreCampo = "nom de l'empresa",
              .longitud = 80,
              .caracteres = C::tcMayusculas,
              .soloLectura = true},
             {.nombre = "solnif",
              .etiqueta = "NIF:",
              .nombreCampo = "NIF de l'empresa",
              .longitud = 9,
              .soloLectura = true},
             {.nombre = "C_700",
              .etiqueta = "Telèfon:",
              .nombreCampo = "telèfon de contacte",
              .longitud = 15,
              .ayuda = 14},
             {.nombre = "C_710",
              .etiqueta = "Correu electrònic:",
              .nombreCampo = "correu electrònic de contacte",
              .longitud = 60,
              .ayuda = 15},
             {.nombre = "xmlDescripcio",
              .etiqueta = "Descripció:",
              .nombreCampo = "nom de l'empresa",
              .longitud = 80,
              .caracteres = C::tcMayusculas,
              .soloLectura = true},
             {.nombre = "xmlCodiproj",
              .etiqueta = "Número d'expedient:",
              .nombreCampo = "número expedient",
              .longitud = 80,
              .caracteres = C::tcMayusculas,
              .soloLectura = true},
             {.nombre = "solproject",
              .etiqueta = "Títol del projecte:",
              .nombreCampo = "títol del projecte",
              .longitud = 80,
              .soloLectura = true},
             Muestra("solimport", "Import total presentat:"),
             Muestra("solinvpre", "Inversió presentada:"),
             {.nombre = "soltip",
              .tipo = T::Desplegable,
              .etiqueta = "Tipus de justificació:",
              .nombreCampo = "tipus de justificació",
              .elementos = {"Justificació final", "Justificació parcial"}},
             Casilla("sol1", "No s'han produït variacions", "Manifesta", 16),
             Casilla("sol2", "S'han produït variacions", "Manifesta", 16),
             Casilla("sol7", "Sí", "Autoritza", 19),
             Casilla("sol8", "No", "Autoritza", 19),
             Casilla("sol5", "Justificació total", "correo", 23),
             Casilla("sol6", "Justificació parcial", "correo", 23),
             {.nombre = "pag",
              .tipo = T::Desplegable,
              .etiqueta = "Pagament:",
              .nombreCampo = "número de pagament",
              .ayuda = 17,
              .elementos = {"1er", "2on", "3er", "4rt"}},
             {.nombre = "solmunif",
              .etiqueta = "Municipi:",
              .nombreCampo = "municipi",
              .obligado = true,
              .longitud = 43,
              .ayuda = 20},
             {.nombre = "soldiaf",
              .etiqueta = "Dia:",
              .nombreCampo = "dia",
              .obligado = true,
              .longitud = 2,
              .ayuda = 27},
             {.nombre = "solmesf",
              .etiqueta = "Mes:",
              .nombreCampo = "mes",
              .obligado = true,
              .compoFoco = "BitBtnMes",
              .longitud = 50,
              .ayuda = 28,
              .soloLectura = true},
             {.nombre = "solanyof",
              .etiqueta = "Any:",
              .nombreCampo = "any",
              .obligado = true,
              .compoFoco = "BitBtnAnyo",
              .longitud = 8,
              .ayuda = 29,
              .soloLectura = true},
             Casilla("lopd", "He llegit, entenc i accepto la següent Política de Privacitat",
                     "Glopd", 21),
             Muestra("codZEFOR_S_1", "Codi TOLVI:"),
             {.nombre = "IcodZEFOR_S_1", .tipo = T::Imagen},
         }});
    p.push_back({"participants",
                 "Participants ",
                 "sc2",
                 {
                     Rejilla("grid_participants"),
                     Muestra("totalcostparti", "Total cost presentat:"),
                     Muestra("codZEFOR_S_2", "Codi TOLVI:"),
                 }});
    // Has no fields, so it takes a place in the page order but adds nothing to
    // CamposJustificacion, and PaginaDeCampo cannot return it.
    p.push_back({"detall_despeses", "Detall Despeses ", "", {}});
    // ClicDeclaracion takes the a_ prefix as the sign of a participant's box and then reads
    // a_sol2, so the box names must keep it. As on the cover page, yes is the second box of the
    // first pair and the first box of the second. flopd has its own group, FGlopd, so ticking it
    // is independent of lopd in Glopd.
    p.push_back({"declaracions",
                 "Declaracions ",
                 "Sc_declaracions",
                 {
                     // The page repeats the cover page: same names in messages.
                     {.nombre = "a_xmlRepresentant",
                      .etiqueta = "Representant:",
                      .nombreCampo = "nom del sol·licitant",
                      .soloLectura = true},
                     {.nombre = "a_xmlNifpersona",
                      .etiqueta = "DNI:",
                      .nombreCampo = "DNI del sol·licitant",
                      .soloLectura = true},
                     Muestra("a_xmlNom", "Empresa:"),
                     Muestra("a_xmlNif", "NIF:"),
                     Muestra("a_xmlDescripcio", "Descripció:"),
                     Muestra("a_xmlCodiproj", "Número d'expedient:"),
                     Muestra("a_xmlTitolproj", "Títol del projecte:"),
                     Casilla("a_sol1", "No", "ha_justificat"),
                     Casilla("a_sol2", "Sí", "ha_justificat"),
                     Casilla("a_sol7", "Sí", "auditoria"),
                     Casilla("a_sol8", "No", "auditoria"),
                     Muestra("a_solmunif", "Municipi:"),
                     Muestra("a_soldiaf", "Dia:"),
                     Muestra("a_solmesf", "Mes:"),
                     Muestra("a_solanyof", "Any:"),
                     Casilla("flopd",
                             "He llegit, entenc i accepto la següent Política de Privacitat del "
                             "Participant",
                             "FGlopd"),
                     Muestra("a_codZEFOR_S_6", "Codi TOLVI:"),
                 }});
    // The last number in the name of each mem2_5_11_ display matches an amount column of
    // ColumnaAyuda: 4 caCostPrev, 6 caCostAtorgat, 7 caImport, 8 caCostCredit and 9
    // caImportCredit. Number 5 is absent: that column is caDataCon, a date.
    p.push_back({"pagina6",
                 " Decl. Altres Ajuts ",
                 "sc7",
                 {
                     Rejilla("mem2_5"),
                     Muestra("mem2_5_11_4"),
                     Muestra("mem2_5_11_6"),
                     Muestra("mem2_5_11_7"),
                     Muestra("mem2_5_11_8"),
                     Muestra("mem2_5_11_9"),
                     Muestra("codZEFOR_S_5", "Codi TOLVI:"),
                 }});
    // Mirrors pagina6 with the a_ prefix on its displays, but the grid takes a suffix instead:
    // mem2_5_part. ClicDeclaracion asks for this page by name to learn whether the participant's
    // aids are on view.
    p.push_back({"pagina6p",
                 "Altres ajuts participant ",
                 "sc9",
                 {
                     Rejilla("mem2_5_part"),
                     Muestra("a_mem2_5_11_4"),
                     Muestra("a_mem2_5_11_6"),
                     Muestra("a_mem2_5_11_7"),
                     Muestra("a_mem2_5_11_8"),
                     Muestra("a_mem2_5_11_9"),
                     Muestra("a_codZEFOR_S_7", "Codi TOLVI:"),
                 }});
    // Compare code displays by their whole name: codZEFOR_S_7 is on this page and a_codZEFOR_S_7
    // on pagina6p.
    p.push_back({"memoria",
                 "Memòria ",
                 "sc8",
                 {
                     Muestra("dgtipus", "Tipus de document:"),
                     Muestra("ruta", "Arxiu:"),
                     Oculto("rutacodificada"),
                     Muestra("codZEFOR_S_7", "Codi TOLVI:"),
                 }});
    return p;
}

} // namespace

// The static is filled on the first call, and only once even if several threads arrive together.
// It has to be returned by reference, since the lookups below hand out addresses of its elements.
const std::vector<TDescripcionPagina>& PaginasJustificacion() {
    static const std::vector<TDescripcionPagina> paginas = Construir();
    return paginas;
}

// Manifesta holds sol1 and sol2, Autoritza sol7 and sol8, correo sol5 and sol6; ha_justificat and
// auditoria hold the participant's pairs. Glopd and FGlopd have one box each, so single choice has
// nothing else to clear there.
const std::vector<TGrupoCasillas>& GruposJustificacion() {
    static const std::vector<TGrupoCasillas> grupos = {
        {"Manifesta", "declaració de les variacions de les altres ajudes", true},
        {"Autoritza", "presenten un informe d'auditoria", true},
        {"correo", "presenten una justificació Total/Parcial final o parcial", false},
        {"Glopd", "He llegit, entenc i accepto la següent Política de Privacitat", false},
        {"ha_justificat",
         "s'han produït variacions en la informació aportada des del moment de la sol·licitud",
         false},
        {"auditoria",
         "presenten la justificació mitjançant la presentació d'un informe d'auditoria", false},
        {"FGlopd", "He llegit, entenc i accepto la següent Política de Privacitat del Participant",
         false},
    };
    return grupos;
}

// Each call builds a new vector, but its pointers lead into the static table and outlive it.
std::vector<const TDescripcionCampo*> CamposJustificacion() {
    std::vector<const TDescripcionCampo*> v;
    // Both loops must bind by reference: with copies, &c would point to a loop variable that is
    // gone at the next step.
    for (const auto& p : PaginasJustificacion())
        for (const auto& c : p.campos)
            v.push_back(&c);
    return v;
}

// The comparison is exact and case-sensitive, and the first match in page order wins, so a
// repeated name would hide the later field. Page names are not searched: "pagina6p" gives nullptr,
// while its grid "mem2_5_part" is found.
const TDescripcionCampo* BuscarCampo(std::string_view nombre) {
    for (const auto& p : PaginasJustificacion())
        for (const auto& c : p.campos)
            if (c.nombre == nombre)
                return &c;
    return nullptr;
}

// Walks in the same order as BuscarCampo, so both agree on the field a name means; "a_sol2" gives
// the page "declaracions".
const TDescripcionPagina* PaginaDeCampo(std::string_view nombre) {
    for (const auto& p : PaginasJustificacion())
        for (const auto& c : p.campos)
            if (c.nombre == nombre)
                return &p;
    return nullptr;
}

} // namespace vintara
