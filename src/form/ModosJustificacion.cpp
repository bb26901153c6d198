/*
 * Decides how the justification window looks and which controls accept input, given the telematic
 * mode, the project's fields and the document's state. Opening runs in a fixed order: the mode
 * sets titles, images and signature fields, the project layout then hides, moves or replaces some
 * of them, and the document state finally locks a presented document. All of it is written to a
 * TEstadoVentana, while field values are read from and sometimes written to the TJustificacion.
 * Unlocking sets the controls again by type and then repeats the project layout, whose offsets are
 * applied just once per window state.
 */
#include "form/ModosJustificacion.h"

#include "form/Justificacion.h"
#include "form/PaginasJustificacion.h"
#include "form/TablasJustificacion.h"
#include "model/TextoParticipante.h"
#include "model/XmlFormulario.h"

namespace vintara {
namespace {

// Imagen("p1_2", true) gives "PNG\p1_2_telem.png", and with false "PNG\p1_2.png", so each base
// name needs both variants.
std::string Imagen(std::string_view base, bool telematico) {
    return "PNG\\" + std::string(base) + (telematico ? "_telem.png" : ".png");
}

void Editable(TEstadoCampo& e, bool obligado) {
    e.obligado = obligado;
    e.tag = 0;
    e.habilitado = true;
    e.color = ColorEditable;
}

// The tag outlives a lock, because Bloquear leaves it alone; Desbloquear reads it to keep these
// fields closed. Editable resets it to 0 for the same reason.
void SoloLectura(TEstadoCampo& e) {
    e.obligado = false;
    e.tag = TagSoloLectura;
    e.habilitado = false;
    e.color = ColorBlanco;
}

// The representative's fields and the signature place and date, on the cover page and, when
// declaraciones, on the declarations page.
void ModoCampos(TEstadoVentana& v, bool telematico, bool portada) {
    const std::vector<std::string_view> representante =
        portada ? std::vector<std::string_view>{"solnombre", "soldni", "a_xmlRepresentant",
                                                "a_xmlNifpersona"}
                : std::vector<std::string_view>{"a_xmlRepresentant", "a_xmlNifpersona"};
    for (auto n : representante) {
        if (telematico)
            Editable(v.Campo(n), true);
        else
            SoloLectura(v.Campo(n));
    }
    // The month and year buttons are shown and hidden with the text fields, but only names
    // starting with "sol" become mandatory, since a button holds no value to require.
    if (portada)
        for (auto n : {"solmunif", "soldiaf", "solmesf", "solanyof", "BitBtnMes", "BitBtnAnyo"}) {
            TEstadoCampo& e = v.Campo(n);
            e.visible = !telematico;
            const bool texto = std::string_view(n).substr(0, 3) == "sol";
            e.obligado = !telematico && texto;
        }
    for (auto n : {"a_solmunif", "a_soldiaf", "a_solmesf", "a_solanyof"}) {
        TEstadoCampo& e = v.Campo(n);
        e.visible = !telematico;
        e.obligado = false;
    }
}

// Offsets accumulate, so calling this twice with the same amounts moves a control twice. Callers
// that may run again must pass zero.
void Mover(TEstadoVentana& v, std::initializer_list<std::string_view> nombres, int dx, int dy) {
    for (auto n : nombres) {
        v.Campo(n).desplazamientoX += dx;
        v.Campo(n).desplazamientoY += dy;
    }
}

// Looks at row 1 of the participants grid by decoding its kept form text. An empty grid or a text
// that cannot be read gives false, so the normal layout stays; only a form that was read and has
// no budget lines gives true.
bool SolicitanteSinLineas(const TJustificacion& j) {
    if (j.NumParticipantes() < 1)
        return false;
    auto xml = DecodificarTextoParticipante(j.Participantes().Celda(1, cpaFormulario));
    if (!xml)
        return false;
    auto f = TXmlFormulario::DesdeXml(std::move(*xml));
    return f && f->Participant().FaseExistente().Pressupost().Cuenta() == 0;
}

// The payment drop-down is open only while sol6 is both ticked and enabled, so this must run again
// after either changes.
void EstadoPag(TEstadoVentana& v, const TJustificacion& j) {
    TEstadoCampo& pag = v.Campo("pag");
    pag.habilitado = j.Marcada("sol6") && v.Campo("sol6").habilitado;
    pag.color = pag.habilitado ? ColorEditable : ColorBlanco;
}

constexpr std::string_view SiempreSoloLectura[] = {"solinvpre",   "solmesf",     "dgtipus",
                                                   "ruta",        "mem2_5_11_4", "mem2_5_11_6",
                                                   "mem2_5_11_7", "mem2_5_11_8", "mem2_5_11_9"};

bool EsSiempreSoloLectura(std::string_view n) {
    for (auto s : SiempreSoloLectura)
        if (s == n)
            return true;
    return false;
}

} // namespace

// The call code is the part before the first hyphen, or the whole text when there is none:
// "AB2019-7" gives "AB2019", which ends in "19" and is telematic without asking. Other codes
// depend on the query, and with no query set the answer is false.
bool DecidirTelematico(std::string_view codigoProyecto, const ConsultaTelematica& consulta) {
    const std::string convocatoria(codigoProyecto.substr(0, codigoProyecto.find('-')));
    if (convocatoria.size() >= 2 && convocatoria.ends_with("19"))
        return true;
    return consulta ? consulta(convocatoria) : false;
}

std::string CodigoProyectoVentana(const TJustificacion& j, std::string_view codigoDatos) {
    const std::string c = j.Campo("xmlCodiproj");
    return c.empty() ? std::string(codigoDatos) : c;
}

// Sets the general images and signature fields, so it has to come before AplicarDisenoProyecto,
// which replaces some of those images and reads v.telematico.
void AplicarModo(TEstadoVentana& v, bool telematico) {
    v.telematico = telematico;
    v.tituloImprimir = telematico ? "Generar sol·licitud" : "Imprimir sol·licitud";
    v.imagenes["pagina1"] = Imagen("p1_1", telematico);
    v.imagenes["participants"] = Imagen("partic", telematico);
    v.imagenes["declaracions"] = Imagen("p5_1", telematico);
    v.imagenes["pagina6"] = Imagen("altres_ajuts", telematico);
    v.imagenes["pagina6p"] = Imagen("altres_ajuts", telematico);
    v.Campo("memoria").visible = !telematico;
    ModoCampos(v, telematico, true);
}

void AplicarDisenoProyecto(TEstadoVentana& v, TJustificacion& j, bool nueva) {
    // Only the first pass moves controls. On later passes paso is 0 and every offset added is 0,
    // while visibility, images and groups are set again.
    const bool mover = !v.disenoAplicado;
    const int paso = mover ? 1 : 0;

    const std::string admet = j.Campo("admetparcials");
    // With "N", sol5 is ticked in the model and both boxes are closed, so the choice is fixed. A
    // value other than "N" or "S" leaves the boxes as they were.
    if (admet == "N") {
        j.Marcar("sol5", true);
        v.Campo("sol5").habilitado = false;
        v.Campo("sol6").habilitado = false;
    } else if (admet == "S") {
        v.Campo("sol5").habilitado = true;
        v.Campo("sol6").habilitado = true;
        v.gruposObligados["correo"] = true;
        const bool total = j.Campo("justpresentada") == "S";
        v.Campo("PanelTotal").visible = total;
        v.Campo("PanelParcial").visible = !total;
        if (total)
            Mover(v, {"sol5"}, 30 * paso, 0);
    }
    // Comes after the block above because it reads whether sol6 is enabled.
    EstadoPag(v, j);

    const bool feder = j.Campo("feder") == "S";
    for (auto n :
         {"logo_feder1", "logo_feder2", "logo_feder3", "logo_feder4", "logo_feder5", "logo_feder6"})
        v.Campo(n).visible = feder;

    const std::string tipo = j.Campo("tipo_solicitud");
    // On the first pass sol5 can collect two moves: 30 to the right from the total case and 100 up
    // from here, ending at (30, -100). Type "3" moves up only 35, as just sol1 and sol2 disappear.
    if (tipo == "2" || SolicitanteSinLineas(j)) {
        v.gruposObligados["Manifesta"] = false;
        v.gruposObligados["Autoritza"] = false;
        for (auto n : {"sol1", "sol2", "sol7", "sol8"})
            v.Campo(n).visible = false;
        v.imagenes["pagina1"] = Imagen("p1_2", v.telematico);
        Mover(v, {"sol5", "sol6", "PanelTotal", "PanelParcial", "pag"}, 0, -100 * paso);
    } else if (tipo == "3") {
        v.gruposObligados["Manifesta"] = false;
        v.Campo("sol1").visible = false;
        v.Campo("sol2").visible = false;
        v.imagenes["pagina1"] = Imagen("p1_3", v.telematico);
        Mover(v, {"sol5", "sol6", "PanelTotal", "PanelParcial", "pag", "sol7", "sol8"}, 0,
              -35 * paso);
    }

    // A saved document needs more than one participant for this layout; a new one gets it whatever
    // the count.
    if (j.Campo("altresajuts") == "N" && (nueva || j.NumParticipantes() > 1)) {
        v.Campo("a_sol1").visible = false;
        v.Campo("a_sol2").visible = false;
        v.imagenes["declaracions"] = Imagen("p5_3", v.telematico);
        Mover(v, {"a_sol7", "a_sol8"}, 0, -36 * paso);
        ModoCampos(v, v.telematico, false);
    }
    v.disenoAplicado = true;
}

TEstadoVentana EstadoAlAbrir(TJustificacion& j, bool telematico, bool nueva) {
    TEstadoVentana v = EstadoInicial();
    AplicarModo(v, telematico);
    AplicarDisenoProyecto(v, j, nueva);
    AplicarEstadoDocumento(v, j);
    return v;
}

// A click on a disabled box is ignored, leaving the model unchanged.
void MarcarCasilla(TEstadoVentana& v, TJustificacion& j, std::string_view nombre, bool marcada) {
    const TEstadoCampo& e = v.Campo(nombre);
    if (!e.habilitado)
        return;
    j.Marcar(nombre, marcada);
    const TDescripcionCampo* c = BuscarCampo(nombre);
    if (c != nullptr && c->grupo == "correo") {
        // Any change of the group clears the payment chosen.
        j.PonerCampo("pag", "-1");
        EstadoPag(v, j);
    }
}

// Matches the whole suffix, so "codZEFOR_S_11" and "IcodZEFOR_S_1" are not viewers.
bool EsVisorCodigo(std::string_view nombre) {
    if (nombre == "a_codZEFOR_S_6" || nombre == "a_codZEFOR_S_7")
        return true;
    constexpr std::string_view prefijo = "codZEFOR_S_";
    if (!nombre.starts_with(prefijo))
        return false;
    const std::string_view n = nombre.substr(prefijo.size());
    return n == "1" || n == "2" || n == "3" || n == "4" || n == "5" || n == "6" || n == "7" ||
           n == "8" || n == "9" || n == "10";
}

void AplicarEstadoDocumento(TEstadoVentana& v, TJustificacion& j) {
    TSolicitud& doc = j.Documento();
    const std::string estado = doc.Estado();
    const bool presentada = estado == EstadoPresentada;
    const bool manual = estado == EstadoPresentadaM;
    const std::string visor = presentada || manual ? "VNT " + doc.CodigoZEFOR() : std::string();
    // The viewers are written in every state; when the document is not presented the text is
    // empty, which clears a code shown earlier.
    for (const TDescripcionCampo* c : CamposJustificacion())
        if (EsVisorCodigo(c->nombre))
            j.PonerCampo(c->nombre, visor);
    v.codigoFrames = visor;
    v.codigoBarrasVisible = presentada;
    v.codigoBarras =
        presentada ? doc.Cabecera("versionform") + "-" + doc.CodigoZEFOR() : std::string();
    v.Campo("IcodZEFOR_S_1").visible = presentada;
    v.editarHabilitado = presentada || manual;
    // There is no unlocking branch: a window already locked stays so until Desbloquear is called.
    if (presentada || manual)
        Bloquear(v);
}

// Images and grids are skipped, here and in Desbloquear, so their state is not changed by locking.
void Bloquear(TEstadoVentana& v) {
    v.bloqueado = true;
    v.desbloqueadoPorEditar = false;
    v.botonesHabilitados = false;
    for (const TDescripcionCampo* c : CamposJustificacion()) {
        if (c->tipo == TipoCampo::Imagen || c->tipo == TipoCampo::Rejilla)
            continue;
        TEstadoCampo& e = v.Campo(c->nombre);
        e.habilitado = false;
        e.color = ColorBlanco;
    }
}

void Desbloquear(TEstadoVentana& v, TJustificacion& j) {
    v.bloqueado = false;
    v.desbloqueadoPorEditar = true;
    v.botonesHabilitados = true;
    for (const TDescripcionCampo* c : CamposJustificacion()) {
        TEstadoCampo& e = v.Campo(c->nombre);
        switch (c->tipo) {
        case TipoCampo::Texto:
            if (c->nombre.starts_with("codZEFOR_S_"))
                break;
            if (EsSiempreSoloLectura(c->nombre) || e.tag == TagSoloLectura) {
                e.habilitado = false;
                e.color = ColorBlanco;
            } else if (!c->obligadoSi.empty()) {
                // A field tied to another opens only if that other one has a value at this moment.
                e.habilitado = !j.Campo(c->obligadoSi).empty();
                e.color = e.habilitado ? ColorEditable : ColorDeshabilitadoObligadoSi;
            } else {
                e.habilitado = true;
                e.color = ColorEditable;
            }
            break;
        case TipoCampo::Memo:
            e.habilitado = c->obligadoSi.empty();
            break;
        case TipoCampo::Casilla:
            e.habilitado = true;
            e.color = ColorBlanco;
            break;
        case TipoCampo::Desplegable:
            e.habilitado = true;
            e.color = ColorEditable;
            break;
        case TipoCampo::Rejilla:
        case TipoCampo::Imagen:
            break;
        }
    }
    // Has to be last: the loop has just enabled every check box and drop-down, and this closes
    // sol5, sol6 and pag again where the project requires it.
    AplicarDisenoProyecto(v, j, false);
}

TJustificacion EditarJustificacion(const std::filesystem::path& fichero, std::string nombre,
                                   TEstadoVentana& estado) {
    // Runs before Abrir so that the document loaded is the file as this call leaves it. `estado`
    // is first changed after both have succeeded, so an exception from either leaves the window
    // state as it was.
    EditarSolicitud(fichero);
    TJustificacion j = TJustificacion::Abrir(std::move(nombre), fichero, estado.telematico);
    AplicarEstadoDocumento(estado, j);
    // Follows AplicarEstadoDocumento, which may lock the window, so the result is always unlocked.
    Desbloquear(estado, j);
    return j;
}

} // namespace vintara
