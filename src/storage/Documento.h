#pragma once
// A justification document ("sol·licitud"): one XML tree stored in one encrypted file.
// cabecera: versionform, versionproy, version, hash, estado, codigoZEFOR (+ foreign elements
// kept as they are); datos: campos (nombre/valor), tablas (id/filas/fila/columna), anexos.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "storage/IdentidadDocumento.h"
#include "storage/Utilidades/Errores.h"
#include "storage/Utilidades/Ficheros.h"
#include "storage/Xml.h"

namespace vintara {

// A document file bigger than this is refused before it is read (a hostile file read whole
// would exhaust memory), and no save writes one: what can be saved can always be opened.
// The largest justifications seen (10 participants x 30 lines x 400 invoices, 84 MB; a
// 199,000-row import, 147 MB) stay far below it, and the parser's own bound on a huge text
// (1,000,000,000 bytes) above.
inline constexpr std::uintmax_t TamanoMaximoDocumento = std::uintmax_t{512} * 1024 * 1024;
// What the encrypted container adds to the text (header and padding), at most.
inline constexpr std::uintmax_t MargenContenedor = 64;

// Raised by a save when the file changed on disk since it was read (another window or
// command saved it): writing would silently throw that change away.
class ErrorCambiadoEnDisco : public ErrorVintara {
public:
    using ErrorVintara::ErrorVintara;
};

// Raised by a save that would write a document too big to be opened again.
class ErrorDemasiadoGrande : public ErrorVintara {
public:
    using ErrorVintara::ErrorVintara;
};
// The limit a save checks; a test makes it small to reach it without writing gigabytes.
std::uintmax_t LimiteGuardado();
void FijarLimiteGuardadoParaPruebas(std::uintmax_t bytes); // 0: TamanoMaximoDocumento

enum class ResultadoComprobacion { SolicitudValida, SolicitudAjena, SolicitudAnterior };
std::string_view NombreResultado(ResultadoComprobacion r);

// Document states.
inline constexpr std::string_view EstadoEditable = "";
inline constexpr std::string_view EstadoPresentada = "Presentada";
inline constexpr std::string_view EstadoPresentadaM = "PresentadaM";

using FilaTabla = std::vector<std::string>;
using FilasTabla = std::vector<FilaTabla>;

// A tabla whose filas are kept outside the tree (a grid whose cells run to megabytes each):
// saving writes them from celda(fila, columna), read until it gives nullptr.
struct TTablaExterna {
    std::string_view id;
    std::size_t filas = 0;
    std::function<const std::string*(std::size_t, std::size_t)> celda;
};

class TSolicitud {
public:
    // A new document: cabecera with the six header elements, versionform "VNT" + the two
    // characters before the first "-" of the project code.
    static TSolicitud Nueva(const std::string& codigoProyecto);
    // Decrypts into memory and parses; throws ErrorVintara when it cannot (also, before
    // reading, for a file over TamanoMaximoDocumento). Remembers the version of the file read.
    static TSolicitud Cargar(const std::filesystem::path& fichero);
    // The same with the filas of tabla `tablaAparte` (none when empty) read straight into
    // cells, never into the tree: the tree holds them empty, as TomarTabla leaves it, and
    // TomarTabla (or Tabla) gives them, until the tabla is rewritten. For a tabla whose
    // cells run to megabytes, which the caller takes at once.
    static TSolicitud Cargar(const std::filesystem::path& fichero, std::string_view tablaAparte);
    static TSolicitud DesdeXml(std::string_view xml);
    // The value of a campo of a document file (as Cargar(fichero).Campo(nombre) gives it),
    // decrypting and reading the file only as far as its campos: a start looks at every
    // document's attachment name, and documents run to tens of megabytes.
    static std::string CampoEnFichero(const std::filesystem::path& fichero,
                                      std::string_view nombre);
    // The same for a cabecera element: only the cabecera is read.
    static std::string CabeceraEnFichero(const std::filesystem::path& fichero,
                                         std::string_view elemento);

    // Recomputes the stamp and writes the file encrypted, atomically. A document that would
    // pass TamanoMaximoDocumento is refused (ErrorDemasiadoGrande) before anything is written,
    // the file on disk as it was. Saving over the file
    // it was read from throws ErrorCambiadoEnDisco (writing nothing) when that file changed
    // on disk since it was read or last saved. An external tabla is written where PonerTabla
    // would have put it, and the tree keeps none of it.
    void Guardar(const std::filesystem::path& fichero, const TTablaExterna* externa = nullptr);
    // Whether the file it was read from changed on disk since (false for a new document).
    bool CambiadoEnDisco() const;
    // Takes the file's present version as the one read (after the user chose to overwrite).
    void AceptarVersionEnDisco();

    // Header values; reading a missing element creates it empty, as writers do.
    std::string Cabecera(std::string_view elemento);
    void PonerCabecera(std::string_view elemento, std::string_view valor);
    std::string Estado() { return Cabecera("estado"); }
    std::string CodigoZEFOR() { return Cabecera("codigoZEFOR"); }
    // Project code, creacion and stamp as the tree holds them, without changing it.
    TIdentidadDocumento Identidad() const;

    // datos/campos: the value of a campo, empty when absent.
    std::string Campo(std::string_view nombre);
    // Sets (or appends) a campo.
    void PonerCampo(std::string_view nombre, std::string_view valor);
    // Every campo in document order.
    std::vector<std::pair<std::string, std::string>> Campos();
    void VaciarCampos();

    // datos/tablas
    bool TieneTabla(std::string_view id);
    FilasTabla Tabla(std::string_view id);
    // The same taken out of the tree, which is left with empty filas (its cells freed as they
    // are read): the caller keeps them and hands them back as a TTablaExterna to save.
    FilasTabla TomarTabla(std::string_view id);
    // Makes sure tabla id is there (appended when missing) with empty filas: its place, for
    // a tabla kept outside the tree.
    void ReservarTabla(std::string_view id);
    void PonerTabla(std::string_view id, const FilasTabla& filas);
    // The same from cells read in place: celda(fila, columna) until it gives nullptr.
    void PonerTabla(std::string_view id, std::size_t filas,
                    const std::function<const std::string*(std::size_t, std::size_t)>& celda);
    std::vector<std::string> IdsTablas();
    void VaciarTablas();

    // Makes sure datos with campos and tablas exist (first opening in a window) and,
    // when asked, anexos.
    void AsegurarDatos(bool conAnexos);
    bool TieneDatos() const;

    // Stamp of the document: SHA-256 over the cp1252 bytes of the solicitud element as
    // written with an empty hash. Stored into hash; returns it (empty on failure).
    std::string ActualizarHuella();
    std::string CalcularHuella();
    // Updates the stamp and gives the document as saving writes it (Serializar()), the tree
    // being written once for both.
    std::string SerializarConHuella(const TTablaExterna* externa = nullptr);

    // Edit rewrite: estado and codigoZEFOR emptied, every campo whose name contains
    // "codZEFOR_S_" emptied. Duplicate rewrite: estado and codigoZEFOR emptied and a creacion
    // of its own (the copy is another document: no side file of the original is its own).
    void DesbloquearParaEditar();
    void LimpiarParaDuplicar();

    std::string Serializar() const { return xml_.Serializar("UTF-8"); }
    // Direct access to the tree counts as a change.
    TXml& xml() {
        ++cambios_;
        return xml_;
    }
    // Grows with every change of the tree (a value written over with itself is none): equal
    // between two moments means the document is the same.
    std::uint64_t Cambios() const { return cambios_; }

private:
    explicit TSolicitud(TXml xml) : xml_(std::move(xml)) {}
    static TSolicitud DesdeArbol(TXml xml);
    // The document as saved, written once: the text with the stamp computed over it, and
    // where the empty "<hash/>" is that marca replaces (npos: the text is already final).
    struct TTextoGuardado {
        std::string texto;
        std::size_t hueco = std::string::npos;
        std::string marca;
    };
    TTextoGuardado EscribirConHuella_(const TTablaExterna* externa);
    // The tree written with a mark in the external tabla's filas: the text, where the mark's
    // element is and its length. Nothing when the filas cannot be written beside the tree
    // (comprobar: every cell is looked at); the tree is left with the tabla's filas empty.
    struct TArbolConHueco {
        std::string arbol;
        std::size_t p = 0, largo = 0;
    };
    std::optional<TArbolConHueco> ArbolConHueco_(const TTablaExterna& externa, bool comprobar);
    // The tree's text with the filas written in, piece by piece.
    static void EmitirConExterna_(const TArbolConHueco& a, const TTablaExterna& externa,
                                  const std::function<void(std::string_view)>& salida);
    // Saves without the text ever whole in memory; false (nothing written) when it cannot.
    bool GuardarConExterna_(const std::filesystem::path& fichero, const TTablaExterna& externa);
    NodoXml ReservarTabla_(std::string_view id);
    // The table element of that id, added (a change) when missing.
    NodoXml Tabla_(std::string_view id);
    NodoXml Campos_();
    NodoXml Tablas_();
    NodoXml Cab();
    // The child, created (a change) when missing.
    NodoXml Hijo_(NodoXml padre, std::string_view nombre);
    void PonerTexto_(NodoXml nodo, std::string_view texto);
    TXml xml_;
    // The filas Cargar kept out of the tree, until they are taken or the tabla rewritten.
    struct TFilasGuardadas {
        std::string id;
        FilasTabla filas;
    };
    std::optional<TFilasGuardadas> aparte_;
    // The kept filas of that tabla, if any; `soltar` drops them (the tabla is rewritten).
    const FilasTabla* FilasAparte_(std::string_view id, bool soltar = false);
    std::uint64_t cambios_ = 0;
    std::filesystem::path origen_;   // the file read or last saved
    std::optional<TSello> version_;  // its version then
    std::size_t tamanoPrevisto_ = 0; // of the text last read or written: what the next takes
};

ResultadoComprobacion ComprobarSolicitud(const std::filesystem::path& fichero);
ResultadoComprobacion ComprobarSolicitud(TSolicitud& doc);

// Header rewrites outside a window: read, change, new stamp, write back atomically.
void DuplicarSolicitud(const std::filesystem::path& origen, const std::filesystem::path& destino);
void EditarSolicitud(const std::filesystem::path& fichero);

} // namespace vintara
