/*
 * Keeps one justification in memory: its named fields, the participants' grid, the tables of other
 * aids and the lines of the one participant being shown. CargarParticipante turns a row's two
 * encoded texts into lines, page flags and "a_" fields, and GuardarParticipant encodes them back
 * into the same row. GuardarSolicitud writes fields, tables and grid to disk but does not store
 * the shown participant, so GuardarParticipant has to come first for its edits to be in the file.
 * Changes are found by comparing snapshots of counters, one for the document and one for the
 * participant.
 */
#include "form/Justificacion.h"

#include <algorithm>
#include <set>

#include "form/PaginasJustificacion.h"
#include "form/TablaDocumento.h"
#include "form/TablasJustificacion.h"
#include "model/NormalizarProyecto.h"
#include "model/TextoParticipante.h"
#include "storage/CarpetaAdjuntos.h"
#include "storage/Utilidades/Numeros.h"

namespace vintara {
namespace {

// Grids and images are left out: they have no text value in campos_.
bool EsCampoDocumento(const TDescripcionCampo& c) {
    return c.tipo == TipoCampo::Texto || c.tipo == TipoCampo::Memo ||
           c.tipo == TipoCampo::Casilla || c.tipo == TipoCampo::Desplegable;
}

// These values stand until a document or a project overwrites them. A drop-down holds a number as
// text, which LeerDocumento insists on.
std::string ValorInicial(const TDescripcionCampo& c) {
    if (c.tipo == TipoCampo::Casilla)
        return "N";
    if (c.tipo == TipoCampo::Desplegable)
        return "-1";
    if (c.nombre == "tipo_solicitud")
        return "1";
    return {};
}

// The fields a save writes, in their order: the document's fields but the participant's
// ("a_") ones.
const std::vector<std::string_view>& NombresAGuardar() {
    // Built once, on first use, in the order of CamposJustificacion. The "a_" is looked for
    // anywhere in the name, not just at its start.
    static const std::vector<std::string_view> v = [] {
        std::vector<std::string_view> r;
        for (const TDescripcionCampo* c : CamposJustificacion())
            if (EsCampoDocumento(*c) && c->nombre.find("a_") == std::string_view::npos)
                r.push_back(c->nombre);
        return r;
    }();
    return v;
}

// Decides whether a change of this field makes the document count as changed; see PonerCampo.
bool SeGuarda(std::string_view nombre) {
    static const std::set<std::string_view> s(NombresAGuardar().begin(), NombresAGuardar().end());
    return s.count(nombre) > 0;
}

// The fields saving a participant reads (besides its lines, its row and its other aids).
constexpr std::string_view CamposParticipante[] = {"flopd",  "a_sol1", "a_sol2",     "a_sol7",
                                                   "a_sol8", "sol2",   "xmlCodiproj"};

constexpr std::string_view kTablaParticipantes = "grid_participants";

// The cells of the participant's row that saving it reads or writes.
constexpr int ColumnasParticipante[] = {cpaCodigo, cpaNif, cpaFormulario, cpaJustificacion};

// Encoded once and shared by the rows of a new justification.
const std::string& JustificacionVacia() {
    static const std::string texto = CodificarTextoParticipante(TXmlJustificacion::Nueva().Xml());
    return texto;
}

} // namespace

TJustificacion::TJustificacion(std::string nombre, TSolicitud doc, bool telematico)
    : nombre_(std::move(nombre)), doc_(std::move(doc)), telematico_(telematico),
      participantes_(NuevaTablaParticipantes()), ajutsProyecto_(NuevaTablaAjuts()),
      ajutsParticipante_(NuevaTablaAjuts()) {
    // Written straight into campos_, so the starting values do not raise cambiosCampos_.
    for (const TDescripcionCampo* c : CamposJustificacion())
        if (EsCampoDocumento(*c))
            campos_[std::string(c->nombre)] = ValorInicial(*c);
    RecalcularTotalesAjuts();
    PonerCampo("totalcostparti", "0,00");
}

// A name that was never set reads as empty text, the same as a field that is blank.
std::string TJustificacion::Campo(std::string_view nombre) const {
    const auto it = campos_.find(nombre);
    return it == campos_.end() ? std::string() : it->second;
}

// Writing the value a field already has does nothing, so recalculations that give the same result
// do not count as changes. The counter only rises: going from "N" to "S" and back to "N" on a
// saved field adds 2, and the document still counts as changed. A name not yet known is created.
void TJustificacion::PonerCampo(std::string_view nombre, std::string_view valor) {
    auto it = campos_.find(nombre);
    if (it == campos_.end())
        it = campos_.emplace(std::string(nombre), std::string()).first;
    else if (it->second == valor)
        return;
    it->second = std::string(valor);
    if (SeGuarda(nombre))
        ++cambiosCampos_;
}

// Marking a box sets the other boxes of its group to "N", so at most one stays marked through this
// method. Unmarking touches only the box itself, which can leave the group without an answer.
void TJustificacion::Marcar(std::string_view nombre, bool marcada) {
    const TDescripcionCampo* c = BuscarCampo(nombre);
    if (marcada && c != nullptr && !c->grupo.empty())
        for (const TDescripcionCampo* otro : CamposJustificacion())
            if (otro->grupo == c->grupo && otro->nombre != nombre)
                PonerCampo(otro->nombre, "N");
    PonerCampo(nombre, marcada ? "S" : "N");
}

// Participants occupy rows 1 to NumFilas() - 1, so a grid of 4 rows has 3 of them. With 2 rows the
// one data row counts only if it has a code or a justification text.
int TJustificacion::NumParticipantes() const {
    // A grid without participants still has one empty data row.
    if (participantes_.NumFilas() == 2 && participantes_.Celda(1, cpaJustificacion).empty() &&
        participantes_.Celda(1, cpaCodigo).empty())
        return 0;
    return participantes_.NumFilas() - 1;
}

TJustificacion TJustificacion::Nueva(std::string nombre, const TXml& proyecto, bool telematico) {
    TFProjecte pr(BuscarHijo(proyecto.Raiz(), "projecte"));
    TSolicitud doc = TSolicitud::Nueva(pr.Leer("codiproj"));
    doc.AsegurarDatos(true);
    TJustificacion j(std::move(nombre), std::move(doc), telematico);
    // Throws ErrorVintara when a participant cannot be stored, so the caller gets either a
    // complete justification or none.
    j.ConstruirParticipantes(proyecto);
    return j;
}

void TJustificacion::ConstruirParticipantes(const TXml& proyecto) {
    TFProjecte pr(BuscarHijo(proyecto.Raiz(), "projecte"));
    PonerCampo("solproject", pr.Leer("titolproj"));
    PonerCampo("xmlDescripcio", pr.Leer("descripcio"));
    PonerCampo("xmlCodiproj", pr.Leer("codiproj"));
    // The project's number as the agency knows it: its code.
    PonerCampo("nproject", pr.Leer("codiproj"));
    PonerCampo("admetparcials", pr.Leer("admetparcials"));
    PonerCampo("justpresentada", pr.Leer("justpresentada"));
    PonerCampo("feder", pr.Leer("feder"));
    PonerCampo("altresajuts", pr.Leer("annexaltresajuts"));
    if (pr.Leer("annexaltresajuts") == "N")
        PonerCampo("tipo_solicitud", "3");
    // A project that admits no partial justification is a total one.
    if (Campo("admetparcials") == "N")
        Marcar("sol5", true);

    auto lista = pr.Participants();
    const int n = lista.Cuenta();
    participantes_ = NuevaTablaParticipantes();
    // The new grid already has one data row, so the count starts at 1: three participants need two
    // more rows. With no participants the blank row stays, and NumParticipantes reads it as 0.
    for (int i = 1; i < n; ++i)
        participantes_.AnadirFilaVacia();
    for (int i = 0; i < n; ++i) {
        TFParticipant p = lista.Elemento(i);
        const std::string tipo = p.Leer("tipuspart");
        const bool sinLineas = p.FaseExistente().Pressupost().Cuenta() == 0;
        if (tipo == "Sol·licitant") {
            PonerCampo("solnombre", p.Leer("representant"));
            PonerCampo("soldni", p.Leer("nifpersona"));
            PonerCampo("solemp", p.Leer("nom"));
            PonerCampo("solnif", p.Leer("nif"));
        }
        // Other types get no code, name, state or form text from here, only the cells set below.
        if (tipo == "Sol·licitant" || tipo == "Participant")
            ModificarFila(participantes_, i + 1,
                          {p.Leer("codipart"), p.Leer("nom"), EstadoNoValidada, "0,00",
                           TextoFormularioParticipante(p.Nodo())});
        // The row needs this text before the passes below, as CargarParticipante reads it. List
        // position i goes to row i + 1.
        participantes_.FijarCelda(i + 1, cpaJustificacion, JustificacionVacia());
        participantes_.FijarCelda(i + 1, cpaNif, p.Leer("nif"));
        // A participant without budget lines starts as validated, replacing the state set just
        // above.
        if (sinLineas)
            participantes_.FijarCelda(i + 1, cpaEstado, EstadoValidada);
    }

    // Two passes of load and save fill both texts of every participant from its lines.
    abriendo_ = true;
    // Passed to the lines through TContextoLinea while the passes run. Meanwhile abriendo_ keeps
    // CargarParticipante from calling CostePresentado, so the totals are worked out once, at the
    // end, instead of at every load.
    modoNuevo_ = true;
    for (int pasada = 0; pasada < 2; ++pasada)
        for (int fila = 1; fila <= NumParticipantes(); ++fila) {
            // Loading comes first because GuardarParticipant refuses a row other than the one
            // loaded.
            CargarParticipante(fila);
            if (Estado e = GuardarParticipant(fila); !e)
                throw ErrorVintara(e.error());
        }
    modoNuevo_ = false;
    AjustarAlturaFilas(participantes_);
    // The passes end on the last row; this brings back the first one, now with modoNuevo_ off.
    if (NumParticipantes() > 0)
        CargarParticipante(1);
    abriendo_ = false;
    // Needed here because the load above ran with abriendo_ set and left both kinds of totals
    // alone.
    PonerCampo("totalcostparti", SumarColumnaImporte(participantes_, cpaCoste));
    RecalcularTotalesPortada();
}

TJustificacion TJustificacion::Abrir(std::string nombre, const std::filesystem::path& fichero,
                                     bool telematico) {
    return Abrir(std::move(nombre), LeerSolicitud(fichero), telematico);
}

TSolicitud TJustificacion::LeerSolicitud(const std::filesystem::path& fichero) {
    return TSolicitud::Cargar(fichero, kTablaParticipantes);
}

TJustificacion TJustificacion::Abrir(std::string nombre, TSolicitud doc, bool telematico) {
    doc.AsegurarDatos(true);
    TJustificacion j(std::move(nombre), std::move(doc), telematico);
    j.LeerDocumento();
    return j;
}

void TJustificacion::LeerDocumento() {
    // Names the pages do not describe are skipped here, and a later save drops them, since
    // EscribirCampos writes only the described ones.
    for (const auto& [nombre, valor] : doc_.Campos()) {
        const TDescripcionCampo* c = BuscarCampo(nombre);
        if (c == nullptr || !EsCampoDocumento(*c))
            continue;
        if (c->tipo == TipoCampo::Desplegable) {
            // The number is only tested; the field keeps the text as read. Empty text and numbers
            // too large for an int end in the same error.
            try {
                (void)std::stoi(valor);
            } catch (const std::exception&) {
                throw ErrorVintara("El valor '" + valor + "' del camp " + nombre +
                                   " no és un nombre enter vàlid.");
            }
        }
        PonerCampo(nombre, valor);
    }
    // Compared before anything is recalculated. The lists must agree in names, values and order,
    // so a skipped, missing or moved field is enough to make the document count as changed from
    // the start.
    bool comoSeGuardaria = doc_.Campos() == CamposAGuardar();
    for (auto [id, tabla] : {std::pair{kTablaParticipantes, &participantes_},
                             std::pair{std::string_view("mem2_5"), &ajutsProyecto_}}) {
        // A missing table leaves the new, blank one in place, and since a save would add it, the
        // document cannot count as unchanged.
        if (!doc_.TieneTabla(id)) {
            comoSeGuardaria = false;
            continue;
        }
        // The participants' texts live in the grid only (megabytes each): the tree gives them up.
        FilasTabla filas = tabla == &participantes_ ? doc_.TomarTabla(id) : doc_.Tabla(id);
        // Has to be checked before decoding, which takes the rows over by move.
        comoSeGuardaria = comoSeGuardaria && TablaReversible(filas, tabla->NumColumnas());
        DecodificarTabla(std::move(filas), *tabla);
    }
    // The document is unchanged from here on only when saving it as read would rewrite it
    // as it is; what the loading below recomputes differently then counts as a change.
    if (comoSeGuardaria && !doc_.Cabecera("hash").empty())
        guardado_ = EstadoDocumento();
    // Totals that come out as stored leave the snapshot valid, because PonerCampo ignores equal
    // values; a different result in a saved field raises the counter and shows as a change.
    RecalcularTotalesAjuts();
    AjustarAlturaFilas(participantes_);
    // With this set, loading the first participant does not recalculate the presented cost or the
    // cover's totals, so those fields keep the values read from the document.
    abriendo_ = true;
    if (NumParticipantes() > 0)
        CargarParticipante(1);
    abriendo_ = false;
}

std::vector<std::pair<std::string, std::string>> TJustificacion::CamposAGuardar() const {
    std::vector<std::pair<std::string, std::string>> v;
    for (std::string_view nombre : NombresAGuardar()) {
        // A name given twice is written once, where it first comes.
        const auto repetido =
            std::find_if(v.begin(), v.end(), [&](const auto& c) { return c.first == nombre; });
        if (repetido != v.end())
            repetido->second = Campo(nombre);
        else
            v.emplace_back(std::string(nombre), Campo(nombre));
    }
    return v;
}

void TJustificacion::EscribirCampos(TSolicitud& doc) const {
    // Emptying first removes fields left from an earlier content that CamposAGuardar does not
    // list.
    doc.VaciarCampos();
    for (const auto& [nombre, valor] : CamposAGuardar())
        doc.PonerCampo(nombre, valor);
}

void TJustificacion::EscribirTablas(TSolicitud& doc) const {
    // The participants' grid is written from the grid itself as the document is saved.
    doc.ReservarTabla(kTablaParticipantes);
    EscribirTabla(doc, "mem2_5", ajutsProyecto_);
}

void TJustificacion::GuardarSolicitud(const std::filesystem::path& fichero) {
    // Lines filled without the window (imports, scripts) leave the cover's totals behind:
    // what is stored must be the sum of what is stored.
    RecalcularTotalesPortada();
    EscribirCampos(doc_);
    EscribirTablas(doc_);
    const TTablaExterna grid = TablaExterna(kTablaParticipantes, participantes_);
    doc_.Guardar(fichero, &grid);
    // Taken after writing, because writing the fields and tables works on doc_, whose change
    // counter is part of the snapshot. If Guardar throws, this line is not reached and the earlier
    // snapshot remains.
    guardado_ = EstadoDocumento();
    LimpiarAdjuntos(fichero);
}

// Compares counters instead of contents, which keeps the check cheap with large texts. The
// participant's own aids are not here: they reach the document through the justification text in
// the grid.
TJustificacion::TEstadoDocumento TJustificacion::EstadoDocumento() const {
    return {cambiosCampos_, participantes_.Version(), ajutsProyecto_.Version(), doc_.Cambios()};
}

// Records what storing the participant depends on: fields by value, grid columns by version and
// lines by fingerprint. Changes to other columns, such as the cost or the state, do not make the
// participant count as changed.
TJustificacion::TEstadoParticipante TJustificacion::EstadoParticipante() const {
    TEstadoParticipante e;
    e.fila = actual_;
    e.participantes = NumParticipantes();
    e.declaraciones = declaracionesVisible_;
    e.ajuts = ajutsParticipante_.Version();
    for (std::string_view c : CamposParticipante)
        e.campos.push_back(Campo(c));
    for (int col : ColumnasParticipante)
        e.columnas.push_back(participantes_.VersionColumna(col));
    e.lineas.reserve(lineas_.size());
    for (const auto& l : lineas_)
        e.lineas.push_back(l.Huella());
    return e;
}

// Compares the plain values first and the lines last. The equal line counts checked here are what
// allows indexing both lists together further down.
bool TJustificacion::ComoEstaba(const TEstadoParticipante& e) const {
    if (e.fila != actual_ || e.participantes != NumParticipantes() ||
        e.declaraciones != declaracionesVisible_ || e.ajuts != ajutsParticipante_.Version() ||
        e.lineas.size() != lineas_.size())
        return false;
    for (std::size_t i = 0; i < std::size(CamposParticipante); ++i)
        if (Campo(CamposParticipante[i]) != e.campos[i])
            return false;
    for (std::size_t i = 0; i < std::size(ColumnasParticipante); ++i)
        if (participantes_.VersionColumna(ColumnasParticipante[i]) != e.columnas[i])
            return false;
    for (std::size_t i = 0; i < lineas_.size(); ++i)
        if (lineas_[i].Huella() != e.lineas[i])
            return false;
    return true;
}

void TJustificacion::LimpiarAdjuntos(const std::filesystem::path& fichero) const {
    try {
        // The folder sits beside the document and has its name without the extension:
        // "datos/just1.xml" gives "datos/just1".
        BorrarFicherosSobrantes(fichero.parent_path() / fichero.stem(), Campo("ruta"));
    } catch (const std::exception&) {
        // The document itself is saved; a file that cannot go now goes at the next save.
    }
}

std::string TJustificacion::XmlActual() const {
    // Works on a copy read back from the serialized document, so doc_ and its change counter stay
    // as they are. Unlike GuardarSolicitud, this does not recalculate the cover's totals first.
    TSolicitud copia = TSolicitud::DesdeXml(doc_.Serializar());
    EscribirCampos(copia);
    EscribirTablas(copia);
    const TTablaExterna grid = TablaExterna(kTablaParticipantes, participantes_);
    return copia.SerializarConHuella(&grid);
}

// Without a snapshot the answer is false; that is the case for a new justification until its first
// save, and for one read from a document that a save would write differently.
bool TJustificacion::SinCambios() {
    return guardado_ && *guardado_ == EstadoDocumento();
}

// Most answers come from flags that CargarParticipante sets for the shown row, so they change with
// the participant. A name not listed is not visible.
bool TJustificacion::PaginaVisible(std::string_view pagina) const {
    if (pagina == "pagina1")
        return portadaVisible_;
    if (pagina == "detall_despeses")
        return detalleVisible_;
    if (pagina == "declaracions")
        return declaracionesVisible_;
    if (pagina == "pagina6p")
        return ajutsParticipanteVisible_;
    if (pagina == "pagina6")
        return false;
    if (pagina == "memoria")
        return !telematico_;
    return pagina == "participants";
}

// Fills the project's five totals and the participant's five side by side. Position i of the
// result goes with position i of the suffixes: the third total lands in "mem2_5_11_7" and
// "a_mem2_5_11_7".
void TJustificacion::RecalcularTotalesAjuts() {
    const auto t = TotalesAjuts(ajutsProyecto_);
    const auto tp = TotalesAjuts(ajutsParticipante_);
    const char* cols[] = {"4", "6", "7", "8", "9"};
    for (int i = 0; i < 5; ++i) {
        PonerCampo(std::string("mem2_5_11_") + cols[i], t[static_cast<std::size_t>(i)]);
        PonerCampo(std::string("a_mem2_5_11_") + cols[i], tp[static_cast<std::size_t>(i)]);
    }
}

void TJustificacion::VaciarAjutsParticipante() {
    ajutsParticipante_ = NuevaTablaAjuts();
    RecalcularTotalesAjuts();
}

// Replaces the previous participant's aids rather than adding to them; an empty list leaves a
// blank table and its totals.
void TJustificacion::CargarAjutsParticipante(const std::vector<FilaLeida>& ajuts) {
    ajutsParticipante_ = NuevaTablaAjuts();
    for (const FilaLeida& fila : ajuts)
        AnadirFila(ajutsParticipante_, fila);
    AjustarAlturaFilasTodas(ajutsParticipante_);
    RecalcularTotalesAjuts();
}

// Makes a row the shown participant and sets everything that depends on it. A row out of range is
// ignored, and the current participant stays loaded.
void TJustificacion::CargarParticipante(int fila) {
    if (fila < 1 || fila > NumParticipantes())
        return;
    const std::string& t4 = participantes_.Celda(fila, cpaFormulario);
    const std::string& t5 = participantes_.Celda(fila, cpaJustificacion);
    // What the previous participant held goes before the next is read: the two are never
    // in memory together. The justification text is only read here (saving builds it anew):
    // it is read straight into plain values, whose rows move on into the lines.
    formulario_.reset();
    lineas_.clear();
    if (auto x = DecodificarTextoParticipante(t4))
        formulario_ = TXmlFormulario::DesdeXml(std::move(*x));
    std::optional<TDatosJustificacion> justificacion = LeerDatosJustificacion(t5, HojasGasto);
    // Blank text is not damage, only text that is there and cannot be read. While this is set,
    // GuardarParticipant refuses to store, so the row keeps its original texts.
    danado_ = (!t4.empty() && !formulario_) || (!t5.empty() && !justificacion);
    if (!justificacion)
        justificacion.emplace();
    TDatosJustificacion& pj = *justificacion;
    // Remembers how many aids the text holds, with the row and column version it was read at, so
    // AjutsGuardados need not decode it again.
    ajutsLeidos_ = {static_cast<int>(pj.ajuts.size()), fila,
                    participantes_.VersionColumna(cpaJustificacion)};

    TFParticipant pf = formulario_ ? formulario_->Participant() : TFParticipant();

    const int n = pf.FaseExistente().Pressupost().Cuenta();
    detalleVisible_ = n > 0;
    // Without budget lines there is nothing to present, so any earlier cost in the row is reset.
    if (!detalleVisible_) {
        participantes_.FijarCelda(fila, cpaCoste, "0,00");
    } else {
        const TContextoLinea ctx{modoNuevo_, Campo("feder") == "S", telematico_};
        CargarLineasParticipante(lineas_, pf, pj, ctx);
    }

    participantes_.FijarCelda(fila, cpaDeclaraciones, "N");
    const bool varios = NumParticipantes() > 1;
    // The cover belongs to the first participant; a lone participant is always row 1.
    portadaVisible_ = !varios || fila == 1;
    declaracionesVisible_ = false;
    if (varios && fila != 1) {
        // A later participant has a declarations page only if it presents something: a cost other
        // than "0,00", documentation on a line, or units that are neither blank nor "0". The cost
        // is the one in the grid before this load recalculates it. A cost of "0,00" with one line
        // of "3" units gives "S"; with "0" units and no documentation it stays "N".
        bool presenta = participantes_.Celda(fila, cpaCoste) != "0,00";
        for (std::size_t i = 0; i < pj.pressupost.size() && !presenta; ++i) {
            const std::string& u = pj.pressupost[i].unitatspresent;
            presenta = !pj.pressupost[i].documentacio.empty() || (!u.empty() && u != "0");
        }
        declaracionesVisible_ = presenta;
        if (presenta)
            participantes_.FijarCelda(fila, cpaDeclaraciones, "S");
    }

    // Declarations page.
    const std::string codigo = Campo("xmlCodiproj");
    PonerCampo("a_xmlDescripcio", Campo("xmlDescripcio"));
    PonerCampo("a_xmlRepresentant", pf.Leer("representant"));
    PonerCampo("a_xmlNifpersona", pf.Leer("nifpersona"));
    PonerCampo("a_xmlNom", pf.Leer("nom"));
    PonerCampo("a_xmlNif", pf.Leer("nif"));
    PonerCampo("a_xmlTitolproj", Campo("solproject"));
    for (auto c : {"solmunif", "soldiaf", "solmesf", "solanyof"})
        PonerCampo(std::string("a_") + c, Campo(c));
    // Takes the part before the first dash and drops its last two characters: "RD15-1-0001" gives
    // "RD15" and then "RD", so the participant's own code is shown. A prefix shorter than two
    // characters gives an empty root, and the project's code is used.
    const std::string prefijo = codigo.substr(0, codigo.find('-'));
    const std::string raiz = prefijo.size() >= 2 ? prefijo.substr(0, prefijo.size() - 2) : "";
    PonerCampo("a_xmlCodiproj", (raiz == "RD" || raiz == "COMRDI") ? pf.Leer("codipart") : codigo);
    const std::string& auditoria = pj.auditoria;
    // A blank answer leaves both boxes at "N", which keeps an unanswered question apart from a
    // "no".
    PonerCampo("a_sol7", auditoria == "S" ? "S" : "N");
    PonerCampo("a_sol8", auditoria == "N" ? "S" : "N");
    PonerCampo("flopd", pf.Leer("lopd") == "S" ? "S" : "N");

    if (fila == 1) {
        declaracionesVisible_ = false;
        // For the first participant the cover's "sol2" decides, not "a_sol2". The aids are loaded
        // even when the page is hidden, but GuardarParticipant writes them only while "sol2" is
        // marked.
        ajutsParticipanteVisible_ = Marcada("sol2");
        CargarAjutsParticipante(pj.ajuts);
    } else if (Campo("altresajuts") != "N") {
        const std::string& ha = pj.haJustificat;
        // The mirror of what GuardarParticipant writes: "N" marks the first box, "S" the second,
        // blank neither.
        PonerCampo("a_sol1", ha == "N" ? "S" : "N");
        PonerCampo("a_sol2", ha == "S" ? "S" : "N");
        ajutsParticipanteVisible_ = Marcada("a_sol2") && declaracionesVisible_;
        CargarAjutsParticipante(pj.ajuts);
    } else {
        // No other-aids annex: nothing of the previous participant may be carried over.
        PonerCampo("a_sol1", "N");
        PonerCampo("a_sol2", "N");
        ajutsParticipanteVisible_ = false;
        CargarAjutsParticipante({});
    }
    // Set before CostePresentado, because the cover's totals treat row actual_ as the one whose
    // figures come from the lines.
    actual_ = fila;
    if (!abriendo_)
        CostePresentado(fila);
    // Taken last, so that the fields and cells written by loading do not look like edits by the
    // user.
    participante_ = EstadoParticipante();
}

// Encodes the shown participant into its grid row; the file is not touched. Both refusals come
// before anything is written, so an error leaves the row as it was.
Estado TJustificacion::GuardarParticipant(int fila, bool recargar) {
    if (fila < 1 || fila > NumParticipantes() || fila != actual_)
        return Estado::Error("Només es pot desar l'empresa participant que es mostra.");
    if (danado_)
        return Estado::Error("Les dades de l'empresa participant \"" +
                             participantes_.Celda(fila, cpaCodigo) +
                             "\" estan malmeses i no es poden llegir; no es desen per no "
                             "perdre-les.");
    if (formulario_) {
        TFParticipant pf = formulario_->Participant();
        // Left blank while the declarations page is hidden, since the box was not there to be
        // answered.
        const std::string lopd = !declaracionesVisible_ ? "" : (Marcada("flopd") ? "S" : "N");
        for (const auto& l : lineas_)
            l.GuardarEnFormulario(pf, lopd);
        participantes_.FijarCelda(fila, cpaFormulario,
                                  CodificarTextoParticipante(formulario_->Xml()));
    }

    // The justification is built from nothing, so it holds only what the fields, the aids table
    // and the lines supply; the old text is not merged in.
    TXmlJustificacion j = TXmlJustificacion::Nueva();
    j.Projecte().Escribir("codiproj", Campo("xmlCodiproj"));
    TJParticipant p = j.Participant();
    p.Escribir("codipart", participantes_.Celda(fila, cpaCodigo));
    p.Escribir("nif", participantes_.Celda(fila, cpaNif));
    int ajuts = 0;
    const auto escribirAjuts = [&] {
        // A blank first cell means the table has no aids, just its empty row. Otherwise one entry
        // is written per data row, and ajuts counts them.
        if (ajutsParticipante_.Celda(1, 0).empty())
            return;
        for (int r = 1; r < ajutsParticipante_.NumFilas(); ++r, ++ajuts) {
            TJAjut a = p.AltresAjuts().Anadir();
            for (int k = 0; k < 11; ++k)
                a.Escribir(HojasAjut[k], ajutsParticipante_.Celda(r, k));
        }
    };
    if (fila != 1 && NumParticipantes() > 1) {
        // The first box wins if both are marked. Aids are written only for "S", so with "N" or no
        // answer those still in the table are left out and the count stays 0.
        const std::string ha = Marcada("a_sol1") ? "N" : Marcada("a_sol2") ? "S" : "";
        p.Escribir("ha_justificat", ha);
        if (ha == "S")
            escribirAjuts();
        p.Escribir("auditoria", Marcada("a_sol7") ? "S" : Marcada("a_sol8") ? "N" : "");
    } else if (fila == 1 && Marcada("sol2")) {
        escribirAjuts();
    }
    TJFase fase = p.Fases().Anadir();
    for (const auto& l : lineas_)
        l.GuardarEnDovovaridirin(fase);
    participantes_.FijarCelda(fila, cpaJustificacion, CodificarTextoParticipante(j.Xml()));
    // Recorded after the cell is written, as writing it can change the column version that
    // AjutsGuardados compares.
    ajutsLeidos_ = {ajuts, fila, participantes_.VersionColumna(cpaJustificacion)};

    // Loading again takes its own snapshot at its end and, outside opening, also recalculates the
    // costs; without it only the snapshot is renewed.
    if (recargar && fila == actual_)
        CargarParticipante(fila);
    else
        participante_ = EstadoParticipante(); // the texts now hold what is shown
    return {};
}

// The version covers the whole column, so storing any row makes an older count invalid, even one
// for a row that did not change. Then the text is decoded again, and one that cannot be read
// counts as 0.
int TJustificacion::AjutsGuardados(int fila) const {
    if (fila == ajutsLeidos_.fila &&
        ajutsLeidos_.version == participantes_.VersionColumna(cpaJustificacion))
        return ajutsLeidos_.cuenta;
    const auto d = LeerDatosJustificacion(participantes_.Celda(fila, cpaJustificacion), HojasGasto);
    return d ? static_cast<int>(d->ajuts.size()) : 0;
}

// A row that does not exist has nothing to lose and counts as unchanged.
bool TJustificacion::ParticipanteSinCambios(int fila) {
    if (fila < 1 || fila > NumParticipantes())
        return true;
    // Another row than the one shown, or damaged texts, cannot be stored: as before, "changed".
    if (fila != actual_ || danado_)
        return false;
    return participante_ && ComoEstaba(*participante_);
}

// The sum comes from the loaded lines whatever the row given, so fila has to be the shown
// participant. The cell is written before the column is summed, so the overall total includes the
// new figure.
void TJustificacion::CostePresentado(int fila) {
    if (fila < 1 || fila > NumParticipantes())
        return;
    double suma = 0;
    for (const auto& l : lineas_)
        suma += l.TotalPresentado();
    participantes_.FijarCelda(fila, cpaCoste, NumeroAImporte(suma));
    PonerCampo("totalcostparti", SumarColumnaImporte(participantes_, cpaCoste));
    RecalcularTotalesPortada();
}

// Sums the shown participant from its lines, with edits not yet stored, and the others from their
// stored texts. With three participants and row 2 shown, rows 1 and 3 come from the texts and row
// 2 from the lines.
void TJustificacion::RecalcularTotalesPortada() {
    const std::uint64_t version = participantes_.VersionColumna(cpaJustificacion);
    // Decoding the other participants is costly, so their sum is kept until another row is shown
    // or a justification text changes.
    if (!totalesOtros_ || totalesOtros_->fila != actual_ || totalesOtros_->version != version) {
        TTotalesPortada otros;
        for (int r = 1; r <= NumParticipantes(); ++r)
            if (r != actual_)
                otros.AnadirJustificacion(
                    TTextoLeido::Leer(participantes_.Celda(r, cpaJustificacion)));
        totalesOtros_ = TTotalesOtros{actual_, version, otros};
    }
    // A copy, so the shown participant is not added into the kept sum of the others.
    TTotalesPortada t = totalesOtros_->totales;
    if (actual_ >= 1 && actual_ <= NumParticipantes()) {
        if (danado_) { // never stored over: its kept text is what a print reads
            t.AnadirJustificacion(
                TTextoLeido::Leer(participantes_.Celda(actual_, cpaJustificacion)));
        } else {
            // The lines are written to a temporary justification exactly as GuardarParticipant
            // does it, so the cover adds the same figures a save would store.
            TXmlJustificacion x = TXmlJustificacion::Nueva();
            TJFase fase = x.Participant().Fases().Anadir();
            for (const auto& l : lineas_)
                l.GuardarEnDovovaridirin(fase);
            const auto entradas = fase.Pressupost();
            for (int i = 0; i < entradas.Cuenta(); ++i) {
                const TJCatconany e = entradas.Elemento(i);
                t.AnadirEntrada(e.Leer("categoria"), e.Leer("costpresentat"),
                                e.Leer("costpresentat2"));
            }
        }
    }
    // Both become empty text when any participant's figure could not be read.
    PonerCampo("solimport", t.Total());
    PonerCampo("solinvpre", t.Inversion());
}

// Changes only the loaded lines that allow the increase. The grid gets the value when the
// participant is next stored, and no totals are recalculated here.
void TJustificacion::PonerIncrementoOcupacion(std::string_view valor) {
    for (auto& l : lineas_)
        if (l.incrementoHabilitado)
            l.xml2Incocupacio = std::string(valor);
}

TDatosEnvio TJustificacion::DatosEnvio(bool conTextos) const {
    TDatosEnvio d;
    d.codiproj = Campo("xmlCodiproj");
    d.parcial = Marcada("sol6");
    d.lopd = Marcada("lopd");
    // Without conTextos the loop does not run and the list stays empty. The texts come from the
    // grid, so edits to the shown participant are included only once they are stored.
    for (int f = 1; conTextos && f <= NumParticipantes(); ++f)
        d.participantes.push_back(
            {participantes_.Celda(f, cpaFormulario), participantes_.Celda(f, cpaJustificacion)});
    return d;
}

} // namespace vintara
