#pragma once
// The justification window's model (TFPIC without widgets): the document with its fields
// and tables, the participants grid holding each participant's two kept XML texts, and the
// participant shown (its expense lines, declarations and other aids). Building a new
// justification, loading, saving and comparing participants, and the document's save and
// unchanged test all happen here; the GUI is a view of it and so is vintara-cli.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "expenses/LineaGasto.h"
#include "expenses/PestanasGasto.h"
#include "form/CostesPresentados.h"
#include "model/XmlEnvio.h"
#include "model/XmlFormulario.h"
#include "model/XmlJustificacion.h"
#include "storage/Documento.h"
#include "storage/Utilidades/Errores.h"
#include "storage/Utilidades/Rejilla.h"

namespace vintara {

class TJustificacion {
public:
    // Builds a new justification in memory from normalised project data (nothing is
    // written). Throws ErrorVintara when the data cannot be used.
    static TJustificacion Nueva(std::string nombre, const TXml& proyectoNormalizado,
                                bool telematico);
    // Opens a saved document (decrypted in memory) and loads the first participant.
    static TJustificacion Abrir(std::string nombre, const std::filesystem::path& fichero,
                                bool telematico);
    // The same from a document already read (off the UI thread, for instance).
    static TJustificacion Abrir(std::string nombre, TSolicitud documento, bool telematico);
    // A saved document read as Abrir reads it: the participants' grid, megabytes per cell,
    // goes straight into cells instead of into the tree.
    static TSolicitud LeerSolicitud(const std::filesystem::path& fichero);

    // The cover's totals are added up again, the fields become campos ("a_" fields stay with
    // the participant), the grids tablas, the stamp is recomputed and the file written
    // encrypted and atomically.
    // Afterwards the files of the attachment folder other than the one `ruta` names go.
    void GuardarSolicitud(const std::filesystem::path& fichero);
    // The cover's presented totals (solimport, solinvpre), added as the print adds them: the
    // kept texts of the participants not shown, the one shown as storing it now would write.
    // Opening leaves the stored ones (adding up costs as much as the reading).
    void RecalcularTotalesPortada();
    // Removes the files of the document's attachment folder other than the one `ruta` names
    // (after a save, and when the document is closed). Failures to delete are not fatal.
    void LimpiarAdjuntos(const std::filesystem::path& fichero) const;
    // True when saving now would give the stored stamp: nothing that is saved changed since
    // the document was read or last saved. Read from change stamps, never by rebuilding the
    // document, so that closing a large justification answers at once; a value changed and
    // then changed back counts as a change.
    bool SinCambios();
    // The document as saving now would write it (fields and tables as the window holds
    // them), without writing anything: what a recovery copy keeps.
    std::string XmlActual() const;

    // Field values by control name: texts as shown, "S"/"N" for check boxes, the item
    // index for drop-downs.
    std::string Campo(std::string_view nombre) const;
    void PonerCampo(std::string_view nombre, std::string_view valor);
    bool Marcada(std::string_view nombre) const { return Campo(nombre) == "S"; }
    // Check groups are single-choice: checking a box unchecks the rest of its group.
    void Marcar(std::string_view nombre, bool marcada);

    TTabla& Participantes() { return participantes_; }
    const TTabla& Participantes() const { return participantes_; }
    TTabla& AjutsProyecto() { return ajutsProyecto_; }
    TTabla& AjutsParticipante() { return ajutsParticipante_; }
    int NumParticipantes() const;
    int ParticipanteActual() const { return actual_; }

    void CargarParticipante(int fila);
    // Stores the shown participant into its two texts. Refused (texts unchanged) when the
    // row is not the participant shown, or when its kept texts could not be read at
    // loading, since saving would overwrite them with empty data.
    Estado GuardarParticipant(int fila, bool recargar = true);
    // True when saving the participant now would give its kept texts: the participant is the
    // one shown and nothing saving it reads changed since it was loaded or saved.
    bool ParticipanteSinCambios(int fila);
    // Also brings the cover's presented totals up to date.
    void CostePresentado(int fila);
    // How many other aids the participant's kept justification text holds (0 when it cannot
    // be read). Known without reading the text again when it was loaded or stored last.
    int AjutsGuardados(int fila) const;

    std::vector<TLineaGasto>& Lineas() { return lineas_; }
    const std::vector<TLineaGasto>& Lineas() const { return lineas_; }
    std::vector<TPestanaGasto> Pestanas() const { return ConstruirPestanas(lineas_); }
    // The employment increment belongs to the phase: every line shows the same value.
    void PonerIncrementoOcupacion(std::string_view valor);
    // Visibility of a page of the window (pagina1, participants, detall_despeses,
    // declaracions, pagina6, pagina6p, memoria).
    bool PaginaVisible(std::string_view pagina) const;
    // True when the shown participant's kept texts could not be read.
    bool DatosDanados() const { return danado_; }
    // The participant's other-aids page (pagina6p): shown or hidden by the yes/no questions;
    // emptying leaves one empty row and totals of "0,00".
    void MostrarAjutsParticipante(bool visible) { ajutsParticipanteVisible_ = visible; }
    void VaciarAjutsParticipante();
    // Totals of both other-aids tables after an edit.
    void ActualizarTotalesAjuts() { RecalcularTotalesAjuts(); }
    // The user changed something since the last save (the window's modified mark).
    bool Modificada() const { return modificada_; }
    // Grows with every change the window makes (fields, grids, document, the modified mark):
    // what the recovery copy watches, without writing the document to find out.
    std::uint64_t VersionCambios() const {
        const TEstadoDocumento e = EstadoDocumento();
        return (((e.campos * 31 + e.participantes) * 31 + e.ajuts) * 31 + e.documento) * 2 +
               (modificada_ ? 1 : 0);
    }
    void MarcarModificada(bool m = true) { modificada_ = m; }

    // conTextos false: the cover page's values only (for a TEscritorEnvio).
    TDatosEnvio DatosEnvio(bool conTextos = true) const;
    TSolicitud& Documento() { return doc_; }
    const std::string& Nombre() const { return nombre_; }
    // After a rename of the open document: prints and messages take the new name.
    void CambiarNombre(std::string nombre) { nombre_ = std::move(nombre); }
    bool Telematico() const { return telematico_; }

private:
    // What saving the document reads, by change stamps.
    struct TEstadoDocumento {
        std::uint64_t campos = 0, participantes = 0, ajuts = 0, documento = 0;
        bool operator==(const TEstadoDocumento&) const = default;
    };
    // What saving the shown participant reads. The grid counts by the columns saving reads,
    // so that other columns (state, cost) may change without making it look edited.
    struct TEstadoParticipante {
        int fila = 0, participantes = 0;
        bool declaraciones = false;
        std::uint64_t ajuts = 0;
        std::vector<std::string> campos;
        std::vector<std::uint64_t> columnas;
        std::vector<THuellaLinea> lineas;
    };
    TEstadoDocumento EstadoDocumento() const;
    TEstadoParticipante EstadoParticipante() const;
    bool ComoEstaba(const TEstadoParticipante& e) const;
    std::vector<std::pair<std::string, std::string>> CamposAGuardar() const;

    TJustificacion(std::string nombre, TSolicitud doc, bool telematico);
    void ConstruirParticipantes(const TXml& proyecto);
    void EscribirCampos(TSolicitud& doc) const;
    void EscribirTablas(TSolicitud& doc) const;
    void LeerDocumento();
    void CargarAjutsParticipante(const std::vector<FilaLeida>& ajuts);
    void RecalcularTotalesAjuts();

    std::string nombre_;
    TSolicitud doc_;
    bool telematico_ = false;
    std::map<std::string, std::string, std::less<>> campos_;
    std::uint64_t cambiosCampos_ = 0;                 // changes of the fields a save writes
    std::optional<TEstadoDocumento> guardado_;        // as read or last saved
    std::optional<TEstadoParticipante> participante_; // as loaded or last stored
    TTabla participantes_, ajutsProyecto_, ajutsParticipante_;

    int actual_ = 0;
    bool abriendo_ = false;
    bool modoNuevo_ = false;
    bool danado_ = false;
    bool modificada_ = false;
    bool detalleVisible_ = false, portadaVisible_ = true, declaracionesVisible_ = false,
         ajutsParticipanteVisible_ = false;
    // The other aids of the kept justification text of `fila` while its column's stamp is
    // `version`.
    struct TAjutsLeidos {
        int cuenta = 0, fila = 0;
        std::uint64_t version = 0;
    };
    TAjutsLeidos ajutsLeidos_;
    // The totals of the participants not shown, read from their kept texts while the shown
    // row is `fila` and the texts' column stamp is `version`: a change of an expense reads
    // only the participant shown.
    struct TTotalesOtros {
        int fila = 0;
        std::uint64_t version = 0;
        TTotalesPortada totales;
    };
    std::optional<TTotalesOtros> totalesOtros_;
    std::optional<TXmlFormulario> formulario_;
    std::vector<TLineaGasto> lineas_;
};

} // namespace vintara
