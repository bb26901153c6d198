/*
 * Writes the send form as XML text appended to one string, without building a tree. A
 * TEscritorEnvio is used in a fixed order: the constructor writes the head and leaves projecte
 * open, Anadir adds one participant at a time, and Terminar closes what is open. Each participant
 * joins two kept texts: the form text gives the phase's identifying leaves, the justification
 * gives the codes and the budget lines with their invoices and payrolls. With an output set, every
 * finished piece is handed over and the string emptied; without one, the whole text is returned by
 * Terminar.
 */
#include "model/XmlEnvio.h"

#include <array>
#include <initializer_list>
#include <string_view>

#include "model/ParticipanteLeido.h"
#include "storage/Utilidades/Utf8.h"
#include "storage/Xml.h"

namespace vintara {
namespace {

// Elements are written in the order the send form lists them; an empty value is an empty
// element, as the DOM writes an element without text.
void Hoja(std::string& t, std::string_view nombre, std::string_view valor) {
    t += '<';
    t += nombre;
    if (valor.empty()) {
        t += "/>";
        return;
    }
    t += '>';
    // Only the value is escaped; nombre goes in as it is and must already be a valid element name.
    AnadirTextoEscapado(t, valor);
    t += "</";
    t += nombre;
    t += '>';
}

void Abrir(std::string& t, std::string_view nombre) {
    t += '<';
    t += nombre;
    t += '>';
}

void Cerrar(std::string& t, std::string_view nombre) {
    t += "</";
    t += nombre;
    t += '>';
}

// The text of a leaf read as the typed model reads it: an absent leaf is empty.
std::string_view Leer(NodoLeido n, std::string_view hoja) {
    return VistaTextoNodo(BuscarHijo(n, hoja));
}

void Copiar(std::string& t, NodoLeido o, std::initializer_list<std::string_view> hojas) {
    for (auto h : hojas)
        Hoja(t, h, Leer(o, h));
}

// Leer of each name in one walk over the children: invoices are many and have many leaves.
template <std::size_t N>
std::array<std::string_view, N> LeerTodas(NodoLeido n,
                                          const std::array<std::string_view, N>& hojas) {
    // The views point into the text that was read, so they hold only while its TTextoLeido lives.
    std::array<std::string_view, N> r{};
    const std::vector<NodoLeido> nodos = PrimerosHijos(n, hojas);
    for (std::size_t i = 0; i < N; ++i)
        r[i] = VistaTextoNodo(nodos[i]);
    return r;
}

// The positions matter as well as the names: CopiarFactura writes 0 to 10 unchanged and treats 11,
// 12 and 13 by index. A leaf inserted in the middle shifts them, and the loop limit and those
// indexes must follow.
constexpr std::array<std::string_view, 14> HojasFactura = {
    "numfactura",   "datafactura",   "detall",      "NIFproveidor",     "proveidor",
    "importbase",   "importimputat", "importiva",   "importimputativa", "observacions",
    "datapagament", "pagada",        "foratermini", "altresajuts"};
// The order here is the order of the output, and no position gets special treatment.
constexpr std::array<std::string_view, 13> HojasNomina = {
    "DNIpersona", "nompersona",    "any",           "horestreb",     "horesimputades",
    "salaribrut", "contingencies", "bonificacions", "quotapatronal", "datainici",
    "datafi",     "observacions",  "altresajuts"};

// The results are views of literals, not of the local m, so they stay valid after the return. A
// value outside the three gives an empty view.
std::string_view Pagada(std::string_view valor) {
    const std::string m = Mayusculas(valor);
    if (m == "SI")
        return "S";
    if (m == "NO")
        return "N";
    if (m == "LEASING")
        return "L";
    return {};
}

void CopiarFactura(std::string& t, NodoLeido o) {
    const auto v = LeerTodas(o, HojasFactura);
    Abrir(t, "factura");
    for (std::size_t i = 0; i < 11; ++i)
        Hoja(t, HojasFactura[i], v[i]);
    // An unrecognised or absent value leaves the element out, where the other leaves would be
    // written empty.
    if (const std::string_view p = Pagada(v[11]); !p.empty())
        Hoja(t, "pagada", p);
    // Compared exactly, without the upper-casing Pagada does: an absent leaf or any text other
    // than "SI" gives N.
    Hoja(t, "foratermini", v[12] == "SI" ? "S" : "N");
    Hoja(t, "altresajuts", v[13]);
    Cerrar(t, "factura");
}

void CopiarNomina(std::string& t, NodoLeido o) {
    const auto v = LeerTodas(o, HojasNomina);
    Abrir(t, "nomina");
    for (std::size_t i = 0; i < HojasNomina.size(); ++i)
        Hoja(t, HojasNomina[i], v[i]);
    Cerrar(t, "nomina");
}

// The items of a list (container, then items); none writes no container at all.
template <typename F>
void Lista(std::string& t, NodoLeido padre, std::string_view contenedor, std::string_view item,
           F copiar) {
    // A missing container gives a null node, which has no children, so it ends like a container
    // without items.
    const std::vector<NodoLeido> items = Hijos(BuscarHijo(padre, contenedor), item);
    if (items.empty())
        return;
    Abrir(t, contenedor);
    for (NodoLeido n : items)
        copiar(t, n);
    Cerrar(t, contenedor);
}

// The first participant of a kept text (nullptr when the text has none or is not one).
NodoLeido PrimerParticipante(const TTextoLeido* xml) {
    // A null root has an empty name, so this one test covers it too. The lookups below pass a null
    // on, and a missing level ends as nullptr.
    if (xml == nullptr || NombreNodo(xml->Raiz()) != "projectes")
        return nullptr;
    const NodoLeido lista = BuscarHijo(BuscarHijo(xml->Raiz(), "projecte"), "participants");
    return BuscarHijo(lista, "participant");
}

} // namespace

TEscritorEnvio::TEscritorEnvio(const TDatosEnvio& datos) : lopd_(datos.lopd) {
    texto_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><projectes><projecte>";
    Hoja(texto_, "codiproj", datos.codiproj);
    Hoja(texto_, "justparcial", datos.parcial ? "S" : "N");
    Hoja(texto_, "datasol", "");
    texto_ += "<docs><doc>";
    Hoja(texto_, "tipdoc", "Imprès Vintara");
    Hoja(texto_, "refdoc", "");
    texto_ += "</doc></docs>";
}

TEscritorEnvio::TEscritorEnvio(const TDatosEnvio& datos, SalidaTexto salida)
    : TEscritorEnvio(datos) {
    // The head was written by the other constructor while salida_ was still empty, so it is handed
    // over here as the first piece.
    salida_ = std::move(salida);
    Entregar();
}

void TEscritorEnvio::Entregar() {
    // Without an output the text simply keeps growing until Terminar returns it.
    if (!salida_)
        return;
    salida_(texto_);
    texto_.clear();
}

void TEscritorEnvio::Anadir(const TTextoLeido* formulario, const TTextoLeido* justificacion) {
    std::string& t = texto_;
    // Opened by the first participant and not by the constructor, so that Terminar can write a
    // single empty element when there was none.
    if (participantes_ == 0)
        Abrir(t, "participants");
    const bool primero = participantes_++ == 0;
    const NodoLeido pf = PrimerParticipante(formulario);
    const NodoLeido pj = PrimerParticipante(justificacion);
    Abrir(t, "participant");
    Hoja(t, "codipart", Leer(pj, "codipart"));
    Hoja(t, "nif", Leer(pj, "nif"));
    // The first participant takes lopd from the data given to the constructor; later ones take it
    // from their form text, with "-" when it is absent or empty.
    if (primero) {
        Hoja(t, "lopd", lopd_ ? "S" : "N");
    } else {
        const std::string_view l = Leer(pf, "lopd");
        Hoja(t, "lopd", l.empty() ? "-" : l);
    }
    t += "<fases><fase>";
    const NodoLeido ff = BuscarHijo(BuscarHijo(pf, "fases"), "fase");
    Copiar(t, ff, {"codifase", "nomfase", "anyfase"});
    const NodoLeido fj = BuscarHijo(BuscarHijo(pj, "fases"), "fase");
    Hoja(t, "incocupacio", Leer(fj, "incocupacio"));
    Lista(t, fj, "pressupost", "catconany", [](std::string& s, NodoLeido o) {
        Abrir(s, "catconany");
        Hoja(s, "categoria", Leer(o, "categoria"));
        Hoja(s, "concepte", Leer(o, "concepte"));
        // An element that is present but empty is written as an empty pais; only a line without
        // the element gets none.
        if (BuscarHijo(o, "pais"))
            Hoja(s, "pais", Leer(o, "pais"));
        Hoja(s, "unitatspresent", Leer(o, "unitatspresent"));
        Hoja(s, "costpresentat", Leer(o, "costpresentat"));
        Lista(s, o, "factures", "factura", CopiarFactura);
        Lista(s, o, "nomines", "nomina", CopiarNomina);
        Cerrar(s, "catconany");
    });
    t += "</fase></fases></participant>";
    Entregar();
}

std::string TEscritorEnvio::Terminar() {
    texto_ += participantes_ == 0 ? "<participants/>" : "</participants>";
    texto_ += "</projecte></projectes>";
    Entregar();
    // With an output set, Entregar has already emptied the string and the result is empty. The
    // text is moved out, so the writer must not be used afterwards.
    return std::move(texto_);
}

namespace {

void AnadirParticipante(TEscritorEnvio& e, std::string_view formulario,
                        std::string_view justificacion) {
    // Both readings must outlive the call to Anadir, which copies what it needs from their views;
    // they are then released before the next participant. A text that cannot be read is passed as
    // nullptr, and the participant is still written, with empty leaves for what it would have
    // given.
    const std::optional<TTextoLeido> f = TTextoLeido::Leer(formulario);
    const std::optional<TTextoLeido> j = TTextoLeido::Leer(justificacion);
    e.Anadir(f ? &*f : nullptr, j ? &*j : nullptr);
}

} // namespace

std::string GenerarXmlEnvio(const TDatosEnvio& datos) {
    TEscritorEnvio e(datos);
    for (const TParticipanteEnvio& p : datos.participantes)
        AnadirParticipante(e, p.formulario, p.justificacion);
    return e.Terminar();
}

void EscribirXmlEnvio(const TDatosEnvio& datos, const std::vector<TTextosEnvio>& participantes,
                      const SalidaTexto& salida) {
    // The participants come from the argument, not from datos. Two of them give four calls of a
    // set salida: the head, one for each participant, and the closing tags.
    TEscritorEnvio e(datos, salida);
    for (const TTextosEnvio& p : participantes)
        AnadirParticipante(e, p.formulario, p.justificacion);
    e.Terminar();
}

} // namespace vintara
