/*
 * Holds a request document as an XML tree, with its header, fields and tables, and reads and
 * writes it as an encrypted file. Loading decrypts straight into the parser and remembers the
 * file's seal, which a later save over the same path compares first. Saving computes a SHA-256
 * stamp over the tree written with an empty hash element and then writes the text with the stamp
 * in that place. A large table may live outside the tree and be merged in while writing. Edits
 * raise cambios_, while temporary rewrites made for a save are kept out of it.
 */
#include "storage/Documento.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <functional>

#include "storage/ClaveCifrado.h"
#include "storage/CodigoProyecto.h"
#include "storage/FilasAparte.h"
#include "storage/IdentidadAplicacion.h"
#include "storage/TCrypto.h"
#include "storage/Utilidades/Codificacion.h"
#include "storage/Utilidades/Errores.h"
#include "storage/Utilidades/Ficheros.h"
#include "storage/Utilidades/Memoria.h"

namespace vintara {
namespace {

namespace id = IdentidadAplicacion;

// Nueva creates the elements in this order before filling some of them, so the ones left empty are
// present too.
constexpr std::string_view kCabecera[] = {"versionform", "versionproy", "version",
                                          "hash",        "estado",      "codigoZEFOR"};
// The stamp's element as written while the stamp is computed.
constexpr char kHashVacio[] = "<hash/>";
// Put before the tree by the save code. The stamp does not cover it, only the root element's text.
constexpr std::string_view kDeclaracion = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
constexpr char kNoEsSolicitud[] =
    "El fitxer no és un document de Vintara (falta l'element solicitud).";

// Zero means no limit was set by a test, and LimiteGuardado then answers TamanoMaximoDocumento.
std::uintmax_t limiteGuardado = 0;

// Before a byte is written: the text of that size, encrypted, must still open.
void ComprobarTamano(const std::filesystem::path& fichero, std::uintmax_t texto) {
    if (texto + MargenContenedor <= LimiteGuardado())
        return;
    // Rounds up: 1048576 bytes give 1 MB and 1048577 give 2, so the text is not reported smaller
    // than it is.
    const auto mb = [](std::uintmax_t b) { return std::to_string((b + (1 << 20) - 1) >> 20); };
    throw ErrorDemasiadoGrande("La sol·licitud " + fichero.stem().string() + " ocuparia " +
                               mb(texto) + " MB, més del que es pot tornar a obrir (" +
                               mb(LimiteGuardado()) +
                               " MB com a màxim): no s'ha desat i el fitxer és com era.");
}

} // namespace

std::uintmax_t LimiteGuardado() {
    return limiteGuardado ? limiteGuardado : TamanoMaximoDocumento;
}

void FijarLimiteGuardadoParaPruebas(std::uintmax_t bytes) {
    // A test can lower the limit but not raise it past what loading accepts; 0 brings the default
    // back.
    limiteGuardado = std::min(bytes, TamanoMaximoDocumento);
}

// Finds or creates. Getters built on it, such as Cabecera and Campo, may therefore add missing
// elements and raise cambios_; const methods use BuscarHijo instead.
NodoXml TSolicitud::Hijo_(NodoXml padre, std::string_view nombre) {
    if (NodoXml n = BuscarHijo(padre, nombre))
        return n;
    ++cambios_;
    return AnadirHijo(padre, nombre);
}

void TSolicitud::PonerTexto_(NodoXml nodo, std::string_view texto) {
    // Equal means no child at all for an empty text, or a single child with that text. The same
    // text split over two nodes is written again and counts as a change.
    const bool igual = texto.empty()
                           ? nodo->children == nullptr
                           : nodo->children != nullptr && nodo->children->next == nullptr &&
                                 TextoNodo(nodo) == texto;
    if (igual)
        return;
    ++cambios_;
    PonerTexto(nodo, texto);
}

NodoXml TSolicitud::Cab() {
    return Hijo_(xml_.Raiz(), "cabecera");
}

std::string_view NombreResultado(ResultadoComprobacion r) {
    switch (r) {
    case ResultadoComprobacion::SolicitudValida:
        return "SolicitudValida";
    case ResultadoComprobacion::SolicitudAjena:
        return "SolicitudAjena";
    case ResultadoComprobacion::SolicitudAnterior:
        return "SolicitudAnterior";
    }
    return "";
}

TSolicitud TSolicitud::Nueva(const std::string& codigoProyecto) {
    TSolicitud s(TXml::Nuevo("solicitud"));
    NodoXml cab = s.Cab();
    for (auto e : kCabecera)
        AnadirHijo(cab, e);
    s.PonerCabecera("versionform", VersionFormularioProyecto(codigoProyecto));
    s.PonerCabecera("versionproy", id::VersionProyecto);
    s.PonerCabecera("version", id::VersionPrograma);
    // Behind the six elements, so that readers that know only those keep it as it is.
    s.PonerCabecera("creacion", NuevaCreacion());
    // Last, because the stamp covers the values set above; any header set after it would leave the
    // stamp out of date.
    s.ActualizarHuella();
    return s;
}

TSolicitud TSolicitud::DesdeXml(std::string_view xml) {
    return DesdeArbol(TXml::LeerPropio(xml));
}

// Takes over a parsed tree. Only the root's name is checked here; missing inner elements are
// created when a method first asks for them.
TSolicitud TSolicitud::DesdeArbol(TXml doc) {
    if (NombreNodo(doc.Raiz()) != "solicitud")
        throw ErrorVintara(kNoEsSolicitud);
    return TSolicitud(std::move(doc));
}

namespace {

// A document file decrypted as it is read, refused unread when no document is that big.
TLecturaDescifrada LecturaDocumento(const std::filesystem::path& fichero, TSello* version) {
    // version may be null, as the readers of a single field or header pass it; Cargar passes a
    // seal that it keeps for CambiadoEnDisco.
    return TLecturaDescifrada(TCrypto(ClaveCifrado()), fichero, TamanoMaximoDocumento,
                              "El fitxer " + fichero.filename().string() +
                                  " és massa gran per ser una sol·licitud (" +
                                  std::to_string(TamanoMaximoDocumento / (1024 * 1024)) +
                                  " MB com a màxim); no s'ha obert.",
                              version);
}

// The decrypted bytes as the parser takes them, watching how they begin: a document
// decrypted with another key (or bytes that were never one) is noise from its first byte,
// and the parser's complaint about it would not say what happened.
class TLecturaVigilada {
public:
    // Both arguments are kept by reference and must outlive this object.
    TLecturaVigilada(TLecturaDescifrada& lectura, const std::filesystem::path& fichero)
        : lectura_(lectura), fichero_(fichero) {}
    std::size_t operator()(char* destino, std::size_t n) {
        const std::size_t m = lectura_.Leer(destino, n);
        // The first bytes may arrive over several reads: after one of 3 bytes, up to 5 more are
        // taken from the next. Eight are kept for PareceXml.
        if (inicio_.size() < 8)
            inicio_.append(destino, std::min(m, 8 - inicio_.size()));
        leidos_ += m;
        return m;
    }
    std::size_t Leidos() const { return leidos_; }
    // Runs the parse; what it refuses for bytes that never were XML becomes the key message.
    template <typename F> auto Leer(F&& leer) {
        try {
            // Passed by reference: a copy of this reader would collect inicio_ and leidos_ for
            // itself, and both would still be empty here after the parse.
            return leer(std::ref(*this));
        } catch (const ErrorXmlInvalido&) {
            // When the opening bytes do look like XML the key was right and the document is
            // malformed, so the parser's own error goes on unchanged.
            if (!PareceXml())
                throw ErrorVintara("El fitxer " + fichero_.filename().string() +
                                   " no es pot desxifrar amb la clau d'aquesta instal·lació: "
                                   "s'ha xifrat amb una altra clau o no és un fitxer de "
                                   "sol·licitud.");
            throw;
        }
    }

private:
    // Skips a UTF-8 byte order mark and white space, then wants "<" followed by "?", "!", "_" or a
    // letter: "<?xml" and "<solicitud" pass, "<7" does not.
    bool PareceXml() const {
        std::string_view t = inicio_;
        if (t.starts_with("\xEF\xBB\xBF"))
            t.remove_prefix(3);
        while (!t.empty() &&
               (t.front() == ' ' || t.front() == '\t' || t.front() == '\r' || t.front() == '\n'))
            t.remove_prefix(1);
        // Too little to judge by two characters. With nothing left the answer is yes, so an empty
        // content keeps the parser's message instead of blaming the key.
        if (t.size() < 2)
            return t.empty() || t.front() == '<';
        // std::isalpha is undefined for negative values, which a plain char may hold for bytes
        // above 127.
        const unsigned char c = static_cast<unsigned char>(t[1]);
        return t.front() == '<' && (c == '?' || c == '!' || c == '_' || std::isalpha(c));
    }

    TLecturaDescifrada& lectura_;
    const std::filesystem::path& fichero_;
    std::string inicio_;
    std::size_t leidos_ = 0;
};

// The first field of that name wins. A missing field and one with an empty value give the same
// empty text.
std::string ValorCampo(NodoXml campos, std::string_view nombre) {
    for (NodoXml c : Hijos(campos, "campo"))
        if (VistaTextoNodo(BuscarHijo(c, "nombre")) == nombre)
            return TextoNodo(BuscarHijo(c, "valor"));
    return {};
}

} // namespace

TSolicitud TSolicitud::Cargar(const std::filesystem::path& fichero) {
    return Cargar(fichero, {});
}

TSolicitud TSolicitud::Cargar(const std::filesystem::path& fichero, std::string_view tablaAparte) {
    TSello version;
    // Decrypted as the parser reads it: the only copy of the content held is the tree (and
    // the filas kept aside).
    TLecturaDescifrada lectura = LecturaDocumento(fichero, &version);
    TLecturaVigilada vigilada(lectura, fichero);
    TFilasAparte filas(tablaAparte);
    TSolicitud s = DesdeArbol(vigilada.Leer([&](auto leer) {
        return tablaAparte.empty() ? TXml::LeerPropio(leer) : TXml::LeerPropio(leer, filas);
    }));
    // Rows the parser did not set aside are in the tree, and aparte_ then stays unset. Tabla looks
    // in aparte_ first.
    if (filas.Tomadas())
        s.aparte_ = TFilasGuardadas{std::string(tablaAparte), std::move(filas.Filas())};
    // The decrypted length lets the first save reserve a buffer of about the right size.
    s.tamanoPrevisto_ = vigilada.Leidos();
    // The path and the seal belong together: CambiadoEnDisco takes the seal of origen_ again and
    // compares it with version_.
    s.origen_ = fichero;
    s.version_ = version;
    return s;
}

// Gives the rows kept outside the tree if they are of this table. With soltar they are dropped and
// the result is null: callers about to write the table use it, since old rows left here would hide
// the new ones from Tabla. Pointers got earlier are then no longer valid.
const FilasTabla* TSolicitud::FilasAparte_(std::string_view id, bool soltar) {
    if (!aparte_ || aparte_->id != id)
        return nullptr;
    if (soltar) {
        aparte_.reset();
        return nullptr;
    }
    return &aparte_->filas;
}

std::string TSolicitud::CampoEnFichero(const std::filesystem::path& fichero,
                                       std::string_view nombre) {
    TLecturaDescifrada lectura = LecturaDocumento(fichero, nullptr);
    static constexpr std::string_view kCamino[] = {"datos", "campos"};
    TLecturaVigilada vigilada(lectura, fichero);
    // Only the branch under datos/campos is kept as a tree, so one field is read without holding
    // the tables. The root's name comes back apart, which lets another kind of document be refused
    // even when it has no such branch.
    const TRamaXml r = vigilada.Leer([](auto leer) { return TXml::LeerRamaPropia(leer, kCamino); });
    if (r.raiz != "solicitud")
        throw ErrorVintara(kNoEsSolicitud);
    return r.rama ? ValorCampo(r.rama->Raiz(), nombre) : std::string();
}

std::string TSolicitud::CabeceraEnFichero(const std::filesystem::path& fichero,
                                          std::string_view elemento) {
    TLecturaDescifrada lectura = LecturaDocumento(fichero, nullptr);
    static constexpr std::string_view kCamino[] = {"cabecera"};
    TLecturaVigilada vigilada(lectura, fichero);
    const TRamaXml r = vigilada.Leer([](auto leer) { return TXml::LeerRamaPropia(leer, kCamino); });
    if (r.raiz != "solicitud")
        throw ErrorVintara(kNoEsSolicitud);
    // A document without a header, or without that element in it, gives an empty text rather than
    // an error.
    return r.rama ? TextoNodo(BuscarHijo(r.rama->Raiz(), elemento)) : std::string();
}

// Looks elements up without creating them, so asking for the identity neither alters the tree nor
// raises cambios_. Missing parts come back empty.
TIdentidadDocumento TSolicitud::Identidad() const {
    NodoXml cab = BuscarHijo(xml_.Raiz(), "cabecera");
    NodoXml campos = BuscarHijo(BuscarHijo(xml_.Raiz(), "datos"), "campos");
    return {campos ? ValorCampo(campos, "xmlCodiproj") : std::string(),
            TextoNodo(BuscarHijo(cab, "creacion")), TextoNodo(BuscarHijo(cab, "hash"))};
}

bool TSolicitud::CambiadoEnDisco() const {
    // Without a recorded version there is nothing to compare, and the answer is no.
    return version_ && SelloFichero(origen_) != version_;
}

// Takes the file as it is now for the known version, so that the next Guardar over it no longer
// refuses. The tree is not reloaded: that save replaces what the other writer left.
void TSolicitud::AceptarVersionEnDisco() {
    if (!origen_.empty())
        version_ = SelloFichero(origen_);
}

void TSolicitud::Guardar(const std::filesystem::path& fichero, const TTablaExterna* externa) {
    // Only a save over the file this document came from is checked. The paths are compared as text
    // once normalised, so "a/./b" equals "a/b", but links are not resolved.
    if (version_ && fichero.lexically_normal() == origen_.lexically_normal() && CambiadoEnDisco())
        throw ErrorCambiadoEnDisco(
            "La sol·licitud " + fichero.stem().string() +
            " ha canviat al disc des que es va obrir (l'ha desada una altra finestra o ordre). "
            "No s'hi ha escrit res per no perdre aquells canvis: torneu-la a obrir o deseu les "
            "vostres dades amb un altre nom.");
    // False means the external table could not be streamed and nothing was written; the save goes
    // on with the whole text in memory.
    if (externa != nullptr && GuardarConExterna_(fichero, *externa)) {
        origen_ = fichero;
        version_ = SelloFichero(fichero);
        return;
    }
    const TTextoGuardado t = EscribirConHuella_(externa);
    const std::string_view texto = t.texto;
    // std::size counts the closing NUL, hence the + 1: the mark replaces the 7 characters of
    // "<hash/>", so one of 77 characters makes the text 70 longer.
    ComprobarTamano(fichero, texto.size() + (t.hueco == std::string::npos
                                                 ? 0
                                                 : t.marca.size() + 1 - std::size(kHashVacio)));
    if (t.hueco == std::string::npos)
        TCrypto(ClaveCifrado()).GuardarCifrado(fichero, texto);
    else // the stamp goes in as the file is written: the text is not moved to make room
        TCrypto(ClaveCifrado())
            .GuardarCifrado(fichero, {texto.substr(0, t.hueco), t.marca,
                                      texto.substr(t.hueco + std::size(kHashVacio) - 1)});
    // Reached only once the file is written. After a failed save the old path and seal remain, and
    // the next attempt still compares against them.
    origen_ = fichero;
    version_ = SelloFichero(fichero);
}

std::string TSolicitud::Cabecera(std::string_view elemento) {
    return TextoNodo(Hijo_(Cab(), elemento));
}

void TSolicitud::PonerCabecera(std::string_view elemento, std::string_view valor) {
    PonerTexto_(Hijo_(Cab(), elemento), valor);
}

NodoXml TSolicitud::Campos_() {
    return Hijo_(Hijo_(xml_.Raiz(), "datos"), "campos");
}
NodoXml TSolicitud::Tablas_() {
    return Hijo_(Hijo_(xml_.Raiz(), "datos"), "tablas");
}

// Only looks. Campos_ and Tablas_ would create the element they search for.
bool TSolicitud::TieneDatos() const {
    return BuscarHijo(xml_.Raiz(), "datos") != nullptr;
}

void TSolicitud::AsegurarDatos(bool conAnexos) {
    // Called for what they create: datos, campos and tablas come into being here if missing, and
    // each one added counts as a change.
    Campos_();
    Tablas_();
    if (conAnexos)
        Hijo_(Hijo_(xml_.Raiz(), "datos"), "anexos");
}

std::string TSolicitud::Campo(std::string_view nombre) {
    return ValorCampo(Campos_(), nombre);
}

void TSolicitud::PonerCampo(std::string_view nombre, std::string_view valor) {
    NodoXml campos = Campos_();
    // The first field of that name is updated and an equal value leaves cambios_ alone. Without a
    // match a new field goes to the end.
    for (NodoXml c : Hijos(campos, "campo"))
        if (TextoNodo(BuscarHijo(c, "nombre")) == nombre) {
            PonerTexto_(Hijo_(c, "valor"), valor);
            return;
        }
    ++cambios_;
    NodoXml c = AnadirHijo(campos, "campo");
    AnadirHijo(c, "nombre", nombre);
    AnadirHijo(c, "valor", valor);
}

std::vector<std::pair<std::string, std::string>> TSolicitud::Campos() {
    std::vector<std::pair<std::string, std::string>> v;
    for (NodoXml c : Hijos(Campos_(), "campo"))
        v.emplace_back(TextoNodo(BuscarHijo(c, "nombre")), TextoNodo(BuscarHijo(c, "valor")));
    return v;
}

void TSolicitud::VaciarCampos() {
    // Counted without looking, so emptying a list that is already empty is a change too.
    ++cambios_;
    QuitarHijos(Campos_());
}

namespace {
NodoXml BuscarTabla(NodoXml tablas, std::string_view id) {
    for (NodoXml t : Hijos(tablas, "tabla"))
        if (TextoNodo(BuscarHijo(t, "id")) == id)
            return t;
    return nullptr;
}
} // namespace

bool TSolicitud::TieneTabla(std::string_view id) {
    return BuscarTabla(Tablas_(), id) != nullptr;
}

// Gives a copy and leaves the document as it holds the rows. An unknown table gives no rows, the
// same as an empty one.
FilasTabla TSolicitud::Tabla(std::string_view id) {
    if (const FilasTabla* aparte = FilasAparte_(id))
        return *aparte;
    FilasTabla filas;
    NodoXml t = BuscarTabla(Tablas_(), id);
    for (NodoXml f : Hijos(BuscarHijo(t, "filas"), "fila")) {
        FilaTabla fila;
        for (NodoXml c : Hijos(f, "columna"))
            fila.push_back(TextoNodo(c));
        filas.push_back(std::move(fila));
    }
    return filas;
}

// Hands the rows over to the caller, leaving the table empty here without counting that as a
// change. From then on the caller holds the only copy: it must pass them back, through PonerTabla
// or as the external table of a save, or the table is written empty.
FilasTabla TSolicitud::TomarTabla(std::string_view id) {
    FilasTabla filas;
    NodoXml nodoFilas = BuscarHijo(BuscarTabla(Tablas_(), id), "filas");
    if (FilasAparte_(id)) {
        filas = std::move(aparte_->filas);
        aparte_.reset();
    }
    for (NodoXml f : Hijos(nodoFilas, "fila")) {
        FilaTabla fila;
        for (NodoXml c : Hijos(f, "columna")) {
            fila.push_back(TextoNodo(c));
            QuitarHijos(c); // freed at once: the tree and the copy are never both whole
        }
        filas.push_back(std::move(fila));
    }
    // The cells were emptied one by one above; this drops the row elements left behind.
    if (nodoFilas != nullptr)
        QuitarHijos(nodoFilas);
    return filas;
}

void TSolicitud::PonerTabla(std::string_view id, const FilasTabla& filas) {
    // Null marks the end of a row, so rows may differ in length. The pointers refer to filas,
    // which must stay unchanged during the call.
    PonerTabla(id, filas.size(), [&](std::size_t fila, std::size_t columna) -> const std::string* {
        return columna < filas[fila].size() ? &filas[fila][columna] : nullptr;
    });
}

namespace {

// An element as this writer makes it: no attribute, no namespace.
bool ElementoSimple(NodoXml n, const char* nombre) {
    // An attribute or a namespace would be written out with the element, so one that has any
    // cannot be reused as a fresh one.
    return n->type == XML_ELEMENT_NODE && n->ns == nullptr && n->nsDef == nullptr &&
           n->properties == nullptr &&
           std::strcmp(reinterpret_cast<const char*>(n->name), nombre) == 0;
}

// Whether the element holds exactly that text as PonerTexto leaves it.
bool TieneTexto(NodoXml n, const std::string& texto) {
    if (texto.empty())
        return n->children == nullptr;
    const NodoXml t = n->children;
    if (t == nullptr || t->next != nullptr || t->type != XML_TEXT_NODE || t->content == nullptr)
        return false;
    // Compared in place, without copying a large cell. The closing NUL is looked at last: "abcd"
    // agrees with "abc" on three characters and only c[3] tells them apart, and the two tests
    // before it ensure that position exists.
    const auto* c = reinterpret_cast<const char*>(t->content);
    // (A NUL inside the value would end the comparison early: such a value never matches.)
    return std::strncmp(c, texto.data(), texto.size()) == 0 &&
           std::memchr(texto.data(), '\0', texto.size()) == nullptr && c[texto.size()] == '\0';
}

// Removes the node and all siblings after it. The next one is read before the node is freed, since
// its links go with it.
void QuitarDesde(NodoXml n) {
    while (n != nullptr) {
        NodoXml sig = n->next;
        xmlUnlinkNode(n);
        xmlFreeNode(n);
        n = sig;
    }
}

} // namespace

void TSolicitud::PonerTabla(
    std::string_view id, std::size_t numFilas,
    const std::function<const std::string*(std::size_t, std::size_t)>& celda) {
    // The rows kept aside are replaced by this call. celda must not point into them, because they
    // are gone before the first cell is asked for.
    FilasAparte_(id, true);
    NodoXml t = Tabla_(id);
    NodoXml nodoFilas = Hijo_(t, "filas");
    // Rewritten in place, cell by cell: what is already as it must be stays (the grid of
    // participants holds megabytes per cell, mostly the same at each save). The tree ends as
    // a rewrite from scratch would leave it; whatever differs from it is replaced.
    bool cambiado = false;
    // f walks the rows already there in step with i; once it is null, the remaining rows are
    // appended.
    NodoXml f = nodoFilas->children;
    for (std::size_t i = 0; i < numFilas; ++i) {
        // A node this writer would not have made, such as white space between rows, goes together
        // with everything after it, and the rows from here on are built anew.
        if (f != nullptr && !ElementoSimple(f, "fila")) {
            QuitarDesde(f);
            f = nullptr;
            cambiado = true;
        }
        if (f == nullptr) {
            f = AnadirHijo(nodoFilas, "fila");
            cambiado = true;
        }
        NodoXml c = f->children;
        // celda has to give null at some k in each row, since nothing else ends the loop.
        for (std::size_t k = 0; const std::string* v = celda(i, k); ++k) {
            if (c != nullptr && !ElementoSimple(c, "columna")) {
                QuitarDesde(c);
                c = nullptr;
                cambiado = true;
            }
            if (c == nullptr) {
                AnadirHijo(f, "columna", *v);
                cambiado = true;
                // c stays null, so the rest of the row is appended as well.
                continue;
            }
            if (!TieneTexto(c, *v)) {
                PonerTexto(c, *v);
                cambiado = true;
            }
            c = c->next;
        }
        // Cells left over from a longer row: when 5 cells become 3, c stands at the fourth here
        // and the last two go.
        if (c != nullptr) {
            QuitarDesde(c);
            cambiado = true;
        }
        f = f->next;
    }
    if (f != nullptr) {
        QuitarDesde(f);
        cambiado = true;
    }
    // One change however many cells differ, and none when they all match; a table or filas element
    // that had to be created was counted apart.
    if (cambiado)
        ++cambios_;
}

std::vector<std::string> TSolicitud::IdsTablas() {
    std::vector<std::string> ids;
    for (NodoXml t : Hijos(Tablas_(), "tabla"))
        ids.push_back(TextoNodo(BuscarHijo(t, "id")));
    return ids;
}

void TSolicitud::VaciarTablas() {
    ++cambios_;
    // Rows kept aside are not in the tree, so emptying the tree alone would leave Tabla returning
    // them.
    aparte_.reset();
    QuitarHijos(Tablas_());
}

std::string TSolicitud::CalcularHuella() {
    // The stamp is written back as it was: no change.
    NodoXml hash = Hijo_(Cab(), "hash");
    const std::string previo = TextoNodo(hash);
    // PonerTexto is used directly because PonerTexto_ would count this passing change.
    PonerTexto(hash, "");
    std::string huella;
    try {
        huella = TCrypto::HuellaSHA256(XmlNodo(xml_.Raiz()));
    } catch (const std::exception&) {
        // A stamp that cannot be computed is returned empty instead of thrown, so the line that
        // puts the old text back still runs.
        huella.clear();
    }
    PonerTexto(hash, previo);
    return huella;
}

namespace {

// True when the first "<hash/>" of the written tree is this node's: no element of that name
// and nothing written unescaped (comment, processing instruction) comes before it.
bool PrimeraMarcaEsHuella(NodoXml raiz, NodoXml hash) {
    // Goes through the nodes in the order they are written, each one before its children, and the
    // first one that decides ends the search.
    for (NodoXml n = raiz; n != nullptr;) {
        if (n == hash)
            return true;
        if (n->type == XML_COMMENT_NODE || n->type == XML_PI_NODE ||
            n->type == XML_CDATA_SECTION_NODE ||
            (n->type == XML_ELEMENT_NODE && NombreNodo(n) == "hash"))
            return false;
        if (n->children != nullptr && n->type == XML_ELEMENT_NODE) {
            n = n->children;
            continue;
        }
        // At the end of a list of siblings it climbs until a node has a next one. A last node at
        // the level of raiz ends the walk.
        while (n != nullptr && n->next == nullptr)
            n = n->parent == raiz->parent ? nullptr : n->parent;
        if (n != nullptr)
            n = n->next;
    }
    return false;
}

} // namespace

namespace {

// Text content as the tree's writer escapes it, in pieces.
void EmitirEscapado(std::string_view s, const std::function<void(std::string_view)>& salida) {
    // A table indexed by byte, built once, keeps the test for each character cheap in cells of
    // megabytes. A carriage return is escaped because an XML parser would read a bare one back as
    // a newline.
    static const auto especial = [] {
        std::array<bool, 256> e{};
        for (unsigned char c : {'<', '>', '&', '\r'})
            e[c] = true;
        return e;
    }();
    std::size_t desde = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (!especial[c])
            continue;
        // The run of plain characters goes out in one piece: "a<b" gives "a", "&lt;" and "b". Some
        // pieces may be empty, which salida has to accept.
        salida(s.substr(desde, i - desde));
        salida(c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '&' ? "&amp;" : "&#13;");
        desde = i + 1;
    }
    salida(s.substr(desde));
}

// A text that marks a place in the written tree: no document holds it by chance.
std::string MarcaUnica() {
    unsigned char r[16];
    BytesAleatorios(r, sizeof r);
    static const char* kHex = "0123456789abcdef";
    std::string m = "vintara-filas-";
    // Two digits a byte, 0x3f giving "3f", so 32 after the prefix. Letters, digits and hyphens
    // need no escaping, and the mark is found in the written tree just as it is here.
    for (unsigned char b : r) {
        m += kHex[b >> 4];
        m += kHex[b & 15];
    }
    return m;
}

} // namespace

void TSolicitud::ReservarTabla(std::string_view id) {
    ReservarTabla_(id);
}

// Finds the table or adds it with its id alone; callers create the filas element themselves.
NodoXml TSolicitud::Tabla_(std::string_view id) {
    NodoXml tablas = Tablas_();
    NodoXml t = BuscarTabla(tablas, id);
    if (t == nullptr) {
        ++cambios_;
        t = AnadirHijo(tablas, "tabla");
        AnadirHijo(t, "id", id);
    }
    return t;
}

NodoXml TSolicitud::ReservarTabla_(std::string_view id) {
    FilasAparte_(id, true);
    NodoXml t = Tabla_(id);
    NodoXml filas = Hijo_(t, "filas");
    // Rows held in the tree would be a second copy of the table, so they go. The empty filas
    // element stays to mark where the external rows belong.
    if (filas->children != nullptr) {
        ++cambios_;
        QuitarHijos(filas);
    }
    return filas;
}

std::optional<TSolicitud::TArbolConHueco> TSolicitud::ArbolConHueco_(const TTablaExterna& externa,
                                                                     bool comprobar) {
    // Empties the table in the tree, because externa stands for its rows from here on, even when
    // the result is nothing.
    NodoXml filas = ReservarTabla_(externa.id);
    // What the tree's writer would not write as it is (a NUL ends a text there; bytes that
    // are not UTF-8 go through its converter) is left to it.
    if (comprobar)
        for (std::size_t i = 0; i < externa.filas; ++i)
            for (std::size_t k = 0; const std::string* c = externa.celda(i, k); ++k)
                if (c->find('\0') != std::string::npos || !EsUtf8Valido(*c))
                    return std::nullopt;
    // The tree is written with a mark where the filas go; they are written in its place.
    const std::string marca = MarcaUnica();
    PonerTexto(filas, marca);
    TArbolConHueco a{XmlNodo(xml_.Raiz()), 0, 0};
    // The mark lives in the tree only while it is written; without this it would be saved as the
    // table's content.
    QuitarHijos(filas);
    const std::string hueco = "<filas>" + marca + "</filas>";
    // Not found when the element is written in another form, for instance with an attribute. The
    // caller then has to take another way.
    a.p = a.arbol.find(hueco);
    if (a.p == std::string::npos)
        return std::nullopt;
    // p and largo delimit the whole marked element, tags included, so EmitirConExterna_ writes its
    // own filas tags in its place.
    a.largo = hueco.size();
    return a;
}

void TSolicitud::EmitirConExterna_(const TArbolConHueco& a, const TTablaExterna& externa,
                                   const std::function<void(std::string_view)>& s) {
    const std::string_view arbol = a.arbol;
    s(arbol.substr(0, a.p));
    // Empty elements take the short form, as the tree's writer gives them, so that the stamp is
    // the same whichever way the table is written. A row with "a" and an empty cell gives
    // "<fila><columna>a</columna><columna/></fila>".
    if (externa.filas == 0) {
        s("<filas/>");
    } else {
        s("<filas>");
        for (std::size_t i = 0; i < externa.filas; ++i) {
            if (externa.celda(i, 0) == nullptr) {
                s("<fila/>");
                continue;
            }
            s("<fila>");
            for (std::size_t k = 0; const std::string* c = externa.celda(i, k); ++k) {
                if (c->empty()) {
                    s("<columna/>");
                    continue;
                }
                s("<columna>");
                EmitirEscapado(*c, s);
                s("</columna>");
            }
            s("</fila>");
        }
        s("</filas>");
    }
    s(arbol.substr(a.p + a.largo));
}

// Gives false when nothing was written and the caller must save another way. The cells are gone
// through more than once, so celda has to return the same values throughout the call, or the stamp
// would not match the file.
bool TSolicitud::GuardarConExterna_(const std::filesystem::path& fichero,
                                    const TTablaExterna& externa) {
    // Nothing is written whole in memory: the text is produced twice from the tree and the
    // grid, once into the stamp (computed with an empty hash) and once into the file.
    NodoXml hash = Hijo_(Cab(), "hash");
    const std::string previo = TextoNodo(hash);
    PonerTexto(hash, "");
    const auto sinHuella = ArbolConHueco_(externa, true);
    if (!sinHuella) {
        // The caller starts over from the tree, so the stamp it had is put back before leaving.
        PonerTexto(hash, previo);
        return false;
    }
    std::string huella;
    // The declaration counts for the size of the file, although the stamp leaves it out.
    std::uintmax_t largo = kDeclaracion.size();
    try {
        THuellaSHA256 h;
        EmitirConExterna_(*sinHuella, externa, [&](std::string_view p) {
            largo += p.size();
            h.Anadir(p);
        });
        huella = h.Final();
    } catch (const std::exception&) {
        huella.clear();
    }
    // The stamp written in place of the empty hash is all that changes the length.
    try {
        // "<hash/>" has 7 characters and the opening and closing tags 13, hence the 6: a stamp of
        // 64 characters adds 70.
        ComprobarTamano(fichero, largo + (huella.empty() ? 0 : huella.size() + 6));
    } catch (...) {
        PonerTexto(hash, previo);
        throw;
    }
    PonerTexto(hash, huella);
    if (huella != previo)
        ++cambios_;
    // The tree is written again, now with the stamp in it, and gets a new mark. The cells were
    // checked in the first pass, so that is not repeated.
    const auto conHuella = ArbolConHueco_(externa, false);
    if (!conHuella)
        return false;
    // The content is pushed piece by piece into the sink; the external table is not gathered into
    // one string.
    TCrypto(ClaveCifrado()).GuardarCifrado(fichero, [&](const TCrypto::Sumidero& s) {
        s(kDeclaracion);
        EmitirConExterna_(*conHuella, externa, s);
    });
    return true;
}

TSolicitud::TTextoGuardado TSolicitud::EscribirConHuella_(const TTablaExterna* externa) {
    // The stamp covers the tree as written with an empty hash: written once, that text both
    // gives the stamp and, with the stamp put in its place, is what is saved.
    NodoXml hash = Hijo_(Cab(), "hash");
    const std::string previo = TextoNodo(hash);
    PonerTexto(hash, "");
    TTextoGuardado t;
    // As long as the last text plus a little: a save rarely grows the document much, and a
    // buffer of tens of megabytes is not reserved twice over.
    ReservarGrande(t.texto, tamanoPrevisto_ + tamanoPrevisto_ / 64 + 65536);
    t.texto = kDeclaracion;
    // The stamp is computed from here on, which leaves the declaration out.
    const std::size_t inicio = t.texto.size();
    // When the external tabla cannot be written beside the tree, it goes into the tree for
    // this save only: the round trip is no change of the document.
    bool enArbol = false;
    std::uint64_t idaYVuelta = 0;
    // Puts the external rows into the tree at most once, though two places below may ask for it.
    // It notes how much cambios_ rose so that the end of the method can take exactly that back.
    const auto alArbol = [&] {
        if (externa != nullptr && !enArbol) {
            const std::uint64_t antes = cambios_;
            PonerTabla(externa->id, externa->filas, externa->celda);
            idaYVuelta = cambios_ - antes;
            enArbol = true;
        }
    };
    const auto conHueco = externa != nullptr ? ArbolConHueco_(*externa, true) : std::nullopt;
    if (conHueco) {
        EmitirConExterna_(*conHueco, *externa, [&](std::string_view p) { t.texto += p; });
    } else {
        // Either there is no external table, and this does nothing, or its rows cannot be merged
        // while writing and must be in the tree before it is written.
        alArbol();
        AnadirXmlNodo(t.texto, xml_.Raiz());
    }
    // The real length replaces the estimate and serves the next save.
    tamanoPrevisto_ = t.texto.size();
    std::string huella;
    try {
        huella = TCrypto::HuellaSHA256(std::string_view(t.texto).substr(inicio));
    } catch (const std::exception&) {
        huella.clear();
    }
    PonerTexto(hash, huella);
    if (huella != previo)
        ++cambios_;
    // With an empty stamp the text already holds the empty element and is saved as it is.
    if (!huella.empty()) {
        const std::size_t p = t.texto.find(kHashVacio, inicio);
        // The first "<hash/>" in the text must be the header's own. A cell holding those
        // characters does not interfere, being written as "&lt;hash/&gt;", but an earlier element
        // or a comment could. Then the tree, which has the stamp by now, is written whole again,
        // external rows included.
        if (p == std::string::npos || !PrimeraMarcaEsHuella(xml_.Raiz(), hash)) {
            alArbol();
            t.texto = Serializar();
        } else {
            // The text itself is not touched: the caller gets the place and the replacement, and
            // either writes the pieces in turn, as Guardar does, or joins them, as
            // SerializarConHuella does.
            t.hueco = p;
            t.marca = "<hash>" + huella + "</hash>";
        }
    }
    if (enArbol) {
        // The external table stays the holder of its rows, so the tree gives them up again and the
        // count returns to what it was before the detour.
        QuitarHijos(BuscarHijo(BuscarTabla(Tablas_(), externa->id), "filas"));
        cambios_ -= idaYVuelta;
    }
    return t;
}

std::string TSolicitud::SerializarConHuella(const TTablaExterna* externa) {
    TTextoGuardado t = EscribirConHuella_(externa);
    if (t.hueco != std::string::npos)
        t.texto.replace(t.hueco, std::size(kHashVacio) - 1, t.marca);
    return std::move(t.texto);
}

std::string TSolicitud::ActualizarHuella() {
    const std::string huella = CalcularHuella();
    // Goes through PonerTexto_, so a stamp that comes out the same does not count as a change.
    PonerCabecera("hash", huella);
    return huella;
}

void TSolicitud::LimpiarParaDuplicar() {
    PonerCabecera("codigoZEFOR", "");
    PonerCabecera("estado", "");
    // The creation mark is part of the document's identity; a new one keeps the duplicate from
    // passing for its source. DesbloquearParaEditar leaves it alone, since there the document
    // stays the same one.
    PonerCabecera("creacion", NuevaCreacion());
}

void TSolicitud::DesbloquearParaEditar() {
    PonerCabecera("codigoZEFOR", "");
    PonerCabecera("estado", "");
    NodoXml datos = BuscarHijo(xml_.Raiz(), "datos");
    // The text is looked for anywhere in the field's name, so each field that contains it is
    // emptied, whatever comes before or after.
    for (NodoXml c : Hijos(BuscarHijo(datos, "campos"), "campo"))
        if (TextoNodo(BuscarHijo(c, "nombre")).find("codZEFOR_S_") != std::string::npos)
            PonerTexto_(Hijo_(c, "valor"), "");
}

// Takes the document by non-const reference because Cabecera creates a header element that is
// missing. Such an element reads as empty, and without either version the answer is
// SolicitudAjena.
ResultadoComprobacion ComprobarSolicitud(TSolicitud& doc) {
    const std::string form = doc.Cabecera("versionform");
    const std::string proy = doc.Cabecera("versionproy");
    if (form.empty() || proy.empty())
        return ResultadoComprobacion::SolicitudAjena;
    const bool ajena = form.substr(0, 3) != id::VersionFormulario.substr(0, 3);
    const bool anterior = proy != id::VersionProyecto && proy != "06/02/2005";
    // Tested before ajena, so a document with both another form prefix and another project version
    // is reported as SolicitudAnterior. For the form only the first three characters count.
    if (anterior)
        return ResultadoComprobacion::SolicitudAnterior;
    return ajena ? ResultadoComprobacion::SolicitudAjena : ResultadoComprobacion::SolicitudValida;
}

ResultadoComprobacion ComprobarSolicitud(const std::filesystem::path& fichero) {
    TSolicitud doc = TSolicitud::Cargar(fichero);
    return ComprobarSolicitud(doc);
}

void DuplicarSolicitud(const std::filesystem::path& origen, const std::filesystem::path& destino) {
    TSolicitud doc = TSolicitud::Cargar(origen);
    // Done in memory on the loaded tree, so the source file is not written to.
    doc.LimpiarParaDuplicar();
    doc.Guardar(destino);
}

void EditarSolicitud(const std::filesystem::path& fichero) {
    TSolicitud doc = TSolicitud::Cargar(fichero);
    doc.DesbloquearParaEditar();
    // Saved over the file it was loaded from, so Guardar refuses if another writer changed it in
    // between.
    doc.Guardar(fichero);
}

} // namespace vintara
