// The justification window: opening from the page descriptions, saving, switching
// participants, entering invoices and payrolls, the close prompt, validation and going back
// to an error's field, and the field controls' own input rules.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <tuple>

#include "PruebaVentanas.h"
#include "Soporte.h"
#include "VentanaPrueba.h"
#include "expenses/EdicionListas.h"
#include "expenses/gui/TDialogoEntrada.h"
#include "expenses/gui/TFFactura.h"
#include "expenses/gui/TFNomina.h"
#include "expenses/gui/TFrameDespesa.h"
#include "expenses/gui/TTablaGasto.h"
#include "form/Justificacion.h"
#include "form/TablasJustificacion.h"
#include "form/TextosVentana.h"
#include "form/gui/ControlesCampo.h"
#include "form/gui/TFErrores.h"
#include "form/gui/TFPIC.h"
#include "model/NormalizarProyecto.h"
#include "shell/gui/AvisosGuion.h"
#include "shell/gui/CampoFiltro.h"
#include "shell/gui/TFPrincipal.h"
#include "shell/gui/TUPanel.h"
#include "storage/Documento.h"
#include "storage/Utilidades/Ficheros.h"

using namespace vintara;

namespace {

// Types text into a field as the user does (focus, keys), then leaves it.
void Teclear(QWidget* w, const QString& texto) {
    // QTest::keyClicks delivers the key events straight to w, so the text arrives even when the
    // main window was never shown or is not the active one. The characters go in at the cursor and
    // do not replace what the field already holds.
    w->setFocus();
    QTest::keyClicks(w, texto);
}

// A key whose character is not ASCII.
void Tecla(QWidget* w, const QString& caracter) {
    // Only a press is sent, with the character carried as the event's text and no usable key code,
    // so a field has to work from the text. sendEvent returns once the event is handled, which is
    // why the event can live on the stack.
    QKeyEvent pulsa(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, caracter);
    QApplication::sendEvent(w, &pulsa);
}

// Finds the field by its object name at any depth below raiz. An unknown name gives null, and the
// tests use the result directly, so a renamed field shows up as a crash and not as a failed
// comparison.
TPBEditEx* Edit(QWidget* raiz, const char* nombre) {
    return raiz->findChild<TPBEditEx*>(QString::fromLatin1(nombre));
}

} // namespace

// QTest calls init before and cleanup after each private slot, so no main window is shared between
// tests. The usual pattern is Crear to put a document on disk, then an AvisosGuion holding the
// scripted answers (respuestas for messages, dialogos for dialogs), then Abrir. The script has to
// be filled before the action that asks, because the action runs through the question and returns
// only when it is answered.
class TstFPIC : public test::PruebaVentanas {
    Q_OBJECT

    // A document made from a fixture project, as "Nova" leaves it on disk.
    void Crear(const std::string& nombre, const char* proyecto = "INT12-0002.xml") {
        // The fixture goes through NormalizarProyecto before the model is built from it. Calling
        // this again with the same name stores a fresh document under that name, which the
        // table-driven test relies on in each pass.
        const TXml datos = TXml::Leer(LeerFichero(test::Fixtures() / "proyectos" / proyecto));
        TJustificacion j = TJustificacion::Nueva(nombre, NormalizarProyecto(datos), false);
        j.GuardarSolicitud(espacio->Documento(nombre));
    }

    TFPIC* Abrir(const std::string& nombre) { return test::AbrirVentanaPrueba(*principal, nombre); }

    // Null if the main window's error list is of another type or does not exist.
    TFErrores* Lista() { return dynamic_cast<TFErrores*>(principal->ListaErrores()); }

    // The first frame whose line shows invoices and no countries, among the participant
    // shown; with buscar, the participants are gone through until one has it.
    TFrameDespesa* FrameFacturas(TFPIC& v, bool buscar = true) {
        // The search starts at the participant now shown, not at row 1, and leaves the window on
        // the participant where it found the frame. Rows count from 1, hence the <= in the
        // condition.
        for (int fila = v.Modelo()->ParticipanteActual(); fila <= v.Modelo()->NumParticipantes();
             ++fila) {
            if (fila != v.Modelo()->ParticipanteActual())
                v.SeleccionarParticipante(fila);
            // Frames() builds the frames still missing for the participant shown. The pointers
            // last only until the frames are built again, so tests ask anew after a save or a
            // change of participant.
            for (TFrameDespesa* f : v.Frames())
                if (f->Linea().facturasVisible && !f->Linea().paisesVisible &&
                    !f->Linea().nominasVisible)
                    return f;
            // With buscar false the search ends at the current participant. Tests use this to
            // fetch the new frame after a save without risking a switch to someone else.
            if (!buscar)
                break;
        }
        return nullptr;
    }
    // Looks only at the participant shown and returns null if that one has no line with payrolls
    // alone; the caller has to walk through the participants.
    TFrameDespesa* FrameNominas(TFPIC& v) {
        for (TFrameDespesa* f : v.Frames())
            if (f->Linea().nominasVisible && !f->Linea().facturasVisible)
                return f;
        return nullptr;
    }

    // Fills the invoice dialog and accepts it (add mode stays open: then it is closed).
    static std::function<int(QDialog&)> FacturaDe(QString importImputat, QString ivaImputat) {
        // The invoice number is fixed at F-1. Tests that need several invoices to tell apart call
        // test::RespuestaFactura with their own numbers.
        return test::RespuestaFactura(QStringLiteral("F-1"), importImputat, ivaImputat);
    }

private slots:
    void init() { AbrirPrincipal(); }
    void cleanup() { CerrarPrincipal(); }

    void abreConPaginasParticipantesYFrames() {
        Crear("Prova");
        AvisosGuion avisos;
        TFPIC* v = Abrir("Prova");
        QVERIFY(v);
        QCOMPARE(v->windowTitle(), QStringLiteral("Sol·licitud: Prova"));
        QTabWidget* p = v->Paginas();
        QCOMPARE(p->tabText(0), QStringLiteral("Carta de presentació"));
        QVERIFY(p->isTabVisible(0));
        // Paper submission: the report page shows; the declarations page does not for row 1.
        QStringList visibles;
        // Collects the object names of the visible tabs in tab order, so the comparison below
        // fails on a page too many, a page missing or a changed order.
        for (int i = 0; i < p->count(); ++i)
            if (p->isTabVisible(i))
                visibles << p->widget(i)->objectName();
        QCOMPARE(visibles, (QStringList{"pagina1", "participants", "detall_despeses", "memoria"}));
        TJustificacion& j = *v->Modelo();
        QCOMPARE(v->GridParticipantes()->rowCount(), j.NumParticipantes());
        // The grid and the model are one row apart: participant 1 of the model is row 0 of the
        // grid. Columns use the same cpa constants in both.
        QCOMPARE(v->GridParticipantes()->item(0, 0)->text(),
                 QString::fromStdString(j.Participantes().Celda(1, cpaCodigo)));
        QVERIFY(v->GridParticipantes()->isColumnHidden(cpaFormulario));
        // One frame for each expense line of the participant shown, whether or not its tab has
        // been visited.
        QCOMPARE(static_cast<int>(v->Frames().size()), static_cast<int>(j.Lineas().size()));
        // Project data are shown read-only but readable.
        TPBEditEx* codigo = Edit(v, "xmlCodiproj");
        QCOMPARE(codigo->text(), QStringLiteral("INT12-0002"));
        QVERIFY(!codigo->isEnabled());
        // A disabled field takes its text colour from the palette's Disabled group, which styles
        // normally grey out. That group is checked explicitly, as the active colour would say
        // nothing about what the user sees here.
        QCOMPARE(codigo->palette().color(QPalette::Disabled, QPalette::Text), QColor(Qt::black));
        QCOMPARE(principal->Accion("Imprimir")->text(), QStringLiteral("Imprimir sol·licitud"));
        // Looking through the participants changes nothing: closing asks nothing.
        v->SeleccionarParticipante(2);
        v->SeleccionarParticipante(1);
        principal->Area()->closeAllSubWindows();
        // Lets any work queued by the close run before the script is checked.
        QApplication::processEvents();
        QCOMPARE(avisos.Textos(), QStringList{});
        QCOMPARE(avisos.imprevistos, 0);
    }

    void abrirDesdeElPanel() {
        Crear("Prova");
        AvisosGuion avisos;
        TUPanel panel(*principal);
        // The document has to be chosen in the panel first, since Obrir takes no name and acts on
        // the selection.
        QVERIFY(panel.Seleccionar("Prova"));
        panel.Obrir();
        QCOMPARE(avisos.Textos(), QStringList{});
        QCOMPARE(principal->VentanasDocumento().size(), std::size_t{1});
        auto* v = dynamic_cast<TFPIC*>(principal->VentanaActiva());
        QVERIFY(v);
        QCOMPARE(v->NombreDocumento(), std::string("Prova"));
        QVERIFY(v->Modelo()->NumParticipantes() == 3);
    }

    void nuevaDesdeLosDatosDelProyecto() {
        // As "Nova" does: the project data, the opening, the window shown, the first save.
        AvisosGuion avisos;
        auto* v = new TFPIC(*principal);
        // Replaces the query that decides whether a document is electronic with one that answers
        // yes to any argument. It is set before AbrirSolicitud so that the answer is already in
        // place when the document opens.
        v->PonerConsultaTelematica([](const std::string&) { return true; });
        v->AsignarDatosProyecto(
            TXml::Leer(LeerFichero(test::Fixtures() / "proyectos" / "INT12-0002.xml")));
        QVERIFY(v->AbrirSolicitud("Nova"));
        principal->MostrarVentanaDocumento(v);
        v->GuardarSolicitud();
        QVERIFY(v->Telematica());
        // The same action reads "Imprimir sol·licitud" for the paper document of the first test,
        // so its text has to follow the kind of submission.
        QCOMPARE(principal->Accion("Imprimir")->text(), QStringLiteral("Generar sol·licitud"));
        // Electronic: no report page, and the signature place and date are not asked.
        QVERIFY(!v->Modelo()->PaginaVisible("memoria"));
        // isHidden tells whether the field itself was hidden. isVisible would be false as well for
        // a field that merely lies on a page not in front, or in a window not shown, and so would
        // prove nothing.
        QVERIFY(Edit(v, "solmunif")->isHidden());
        // Read back from disk and not from the open model, so it shows that the first save wrote
        // both the project's fields and the participants' table.
        TSolicitud d = TSolicitud::Cargar(espacio->Documento("Nova"));
        QCOMPARE(d.Campo("xmlCodiproj"), std::string("INT12-0002"));
        QVERIFY(d.TieneTabla("grid_participants"));
        QCOMPARE(avisos.Textos(), QStringList{});
    }

    void campoEscritoSeGuardaYSeReabre() {
        Crear("Prova");
        AvisosGuion avisos;
        TFPIC* v = Abrir("Prova");
        Teclear(Edit(v, "solmunif"), QStringLiteral("Girona"));
        // The model has the text straight after the typing, with no save in between.
        QCOMPARE(v->Modelo()->Campo("solmunif"), std::string("Girona"));
        principal->Guardar();
        QCOMPARE(TSolicitud::Cargar(espacio->Documento("Prova")).Campo("solmunif"),
                 std::string("Girona"));
        // Saved and untouched: closing asks nothing.
        principal->Area()->closeAllSubWindows();
        QApplication::processEvents();
        QCOMPARE(avisos.mensajes.size(), std::size_t{0});
        // A second window on the same document, so the text can only come from the stored file.
        TFPIC* w = Abrir("Prova");
        QCOMPARE(Edit(w, "solmunif")->text(), QStringLiteral("Girona"));
    }

    void cierreConCambiosPregunta() {
        Crear("Prova");
        // The whole content is kept, because answering No must leave the file identical and not
        // merely without the new town.
        const std::string antes = test::LeerTodo(espacio->Documento("Prova"));
        {
            // Each block has its own script, so neither answers nor recorded texts pass from the
            // No case to the Si case. The first block leaves the file as it was, so the second
            // starts from the same document.
            AvisosGuion avisos;
            avisos.respuestas = {RespuestaAviso::No};
            TFPIC* v = Abrir("Prova");
            Teclear(Edit(v, "solmunif"), QStringLiteral("Reus"));
            principal->Area()->closeAllSubWindows();
            QApplication::processEvents();
            QCOMPARE(avisos.Textos(), QStringList{"Desitja guardar les dades de Prova?"});
            // Answering No discards the change but does not stop the close: the window is gone.
            QVERIFY(principal->VentanasDocumento().empty());
            QCOMPARE(test::LeerTodo(espacio->Documento("Prova")), antes);
        }
        {
            AvisosGuion avisos;
            avisos.respuestas = {RespuestaAviso::Si};
            TFPIC* v = Abrir("Prova");
            Teclear(Edit(v, "solmunif"), QStringLiteral("Reus"));
            principal->Area()->closeAllSubWindows();
            QApplication::processEvents();
            QCOMPARE(TSolicitud::Cargar(espacio->Documento("Prova")).Campo("solmunif"),
                     std::string("Reus"));
        }
    }

    // The close check answers from change stamps: every kind of edit through the window
    // (a field, a box, a list row entered in its dialog, an input of an expense line) must
    // make closing ask, and a window only opened must not.
    void cadaEdicionHaceQueElCierrePregunte() {
        // Each case holds a name, the fixture project and the edit to make. "cap" edits nothing
        // and is the control case: without it, a window that asked on every close would pass all
        // the others.
        const std::vector<
            std::tuple<const char*, const char*, std::function<void(TFPIC&, AvisosGuion&)>>>
            casos = {
                {"cap", "COOP12-0004.xml", [](TFPIC&, AvisosGuion&) {}},
                {"camp", "COOP12-0004.xml",
                 [](TFPIC& v, AvisosGuion&) {
                     Teclear(Edit(&v, "solmunif"), QStringLiteral("Reus"));
                 }},
                {"casella", "COOP12-0004.xml",
                 [](TFPIC& v, AvisosGuion&) {
                     v.findChild<QCheckBox*>(QStringLiteral("sol2"))->click();
                 }},
                {"factura", "COOP12-0004.xml",
                 [this](TFPIC& v, AvisosGuion& avisos) {
                     TFrameDespesa* f = FrameFacturas(v);
                     // Inside a lambda a failing QVERIFY returns from the lambda alone. The
                     // failure is recorded, but the loop below still goes on to close the window.
                     QVERIFY(f);
                     avisos.dialogos.push_back(
                         FacturaDe(QStringLiteral("100,00"), QStringLiteral("21,00")));
                     f->Afegir(ListaGasto::Facturas);
                 }},
                {"entrada de línia", "INT12-0002.xml",
                 [](TFPIC& v, AvisosGuion&) {
                     // The employment increment is not editable in every frame, so the last
                     // enabled one is taken. If none is enabled the check below fails instead of a
                     // null pointer being used.
                     TPBEditEx* e = nullptr;
                     for (TFrameDespesa* f : v.Frames())
                         if (f->Campo("xml2Incocupacio")->isEnabled())
                             e = f->Campo("xml2Incocupacio");
                     QVERIFY(e);
                     e->setText(QStringLiteral("3,00"));
                     // setText is not typing, so the signal that announces an edit is emitted
                     // explicitly to reach whatever listens for it.
                     emit e->Cambiado(e);
                 }},
            };
        for (const auto& [nom, proyecto, editar] : casos) {
            Crear("Prova", proyecto);
            AvisosGuion avisos;
            // More answers than the single close question needs. The check looks only for that
            // question among the texts, so unused answers do no harm.
            avisos.respuestas = {RespuestaAviso::No, RespuestaAviso::No, RespuestaAviso::No};
            TFPIC* v = Abrir("Prova");
            editar(*v, avisos);
            principal->Area()->closeAllSubWindows();
            QApplication::processEvents();
            QVERIFY(principal->VentanasDocumento().empty());
            const bool pregunta =
                avisos.Textos().contains(QStringLiteral("Desitja guardar les dades de Prova?"));
            // Expects the question in every case but "cap". The case name is the failure message,
            // which tells which kind of edit went unnoticed.
            QVERIFY2(pregunta == (std::string(nom) != "cap"), nom);
        }
    }

    void facturaAnadidaActualizaTotalesYCoste() {
        Crear("Prova", "COOP12-0004.xml");
        AvisosGuion avisos;
        TFPIC* v = Abrir("Prova");
        TFrameDespesa* f = FrameFacturas(*v);
        QVERIFY(f);
        // Queued before Afegir, which opens the dialog and comes back only after this function has
        // filled and closed it.
        avisos.dialogos.push_back(FacturaDe(QStringLiteral("100,00"), QStringLiteral("21,00")));
        f->Afegir(ListaGasto::Facturas);
        QCOMPARE(avisos.imprevistos, 0);
        QCOMPARE(avisos.Textos(), QStringList{});
        QTableView* t = f->Tabla(ListaGasto::Facturas);
        QCOMPARE(test::FilasTabla(t), 1);
        QCOMPARE(test::TextoCelda(t, 0, 1), QStringLiteral("F-1"));
        // Column 10 is the invoice's imputed total: 100,00 of amount plus 21,00 of VAT gives
        // 121,00. With a single invoice the line's total is the same figure.
        QCOMPARE(test::TextoCelda(t, 0, 10), QStringLiteral("121,00"));
        QCOMPARE(f->Campo("t_importpres")->text(), QStringLiteral("121,00"));
        // The participant's presented cost and state follow.
        const TTabla& g = v->Modelo()->Participantes();
        QCOMPARE(g.Celda(1, cpaEstado), std::string(EstadoNoValidada));
        QCOMPARE(v->GridParticipantes()->item(0, cpaCoste)->text().isEmpty(), false);
        QVERIFY(v->Modelo()->Modificada());

        // Saving the participant keeps the invoice through a reload.
        principal->Guardar();
        // The save built the frames again, so the old pointer must not be used. Searching is
        // turned off because the invoice has to be with the participant still shown.
        f = FrameFacturas(*v, false);
        QCOMPARE(test::TextoCelda(f->Tabla(ListaGasto::Facturas), 0, 1), QStringLiteral("F-1"));

        // Removing the only invoice empties the row and the totals.
        f->Tabla(ListaGasto::Facturas)->selectRow(0);
        f->Eliminar(ListaGasto::Facturas);
        QCOMPARE(test::TextoCelda(f->Tabla(ListaGasto::Facturas), 0, 1), QString());
        QCOMPARE(f->Campo("t_importpres")->text(), QStringLiteral("0,00"));
    }

    // The cover's presented totals are filled from the data, as the print computes them: on
    // opening, after each invoice, the investment lines apart, and for a participant not
    // shown from its kept texts (so a discarded change goes back out of the total).
    void portadaMostraElsTotalsPresentats() {
        Crear("Prova", "IND12-0001.xml");
        AvisosGuion avisos;
        TFPIC* v = Abrir("Prova");
        // Captures v by reference and looks the two fields up on each call, so it keeps working
        // after v is pointed at a newly opened window further down.
        const auto totals = [&] {
            return QStringList{Edit(v, "solimport")->text(), Edit(v, "solinvpre")->text()};
        };
        QCOMPARE(totals(), (QStringList{"0,00", "0,00"}));
        // Finds a line by its concept among those of the participant shown; null if there is none,
        // which the loop turns into a failure naming the concept.
        const auto frame = [&](const char* concepte) -> TFrameDespesa* {
            for (TFrameDespesa* f : v->Frames())
                if (f->Linea().xmlConcepte == concepte)
                    return f;
            return nullptr;
        };
        // The totals are running sums. Machinery gives 150,00 + 31,50 = 181,50 in both. Training
        // adds 121,00 to the first only, making 302,50. The computer equipment adds 200,00 to
        // both, ending at 502,50 and 381,50. Changing the order or an amount changes all the later
        // expectations.
        struct Pas {
            const char* concepte;
            QString import, iva;
            QStringList totals;
        } passos[] = {
            {"Compra de maquinària", "150,00", "31,50", {"181,50", "181,50"}},
            {"Formació del personal", "100,00", "21,00", {"302,50", "181,50"}},
            {"Adquisició d'equips informàtics", "200,00", "0,00", {"502,50", "381,50"}},
        };
        for (const auto& p : passos) {
            TFrameDespesa* f = frame(p.concepte);
            QVERIFY2(f && f->Linea().facturasVisible, p.concepte);
            avisos.dialogos.push_back(FacturaDe(p.import, p.iva));
            // Each invoice goes into a different line of the same participant, so the cover has to
            // add across lines and not just repeat one line's total.
            f->Afegir(ListaGasto::Facturas);
            QCOMPARE(totals(), p.totals);
        }
        QCOMPARE(avisos.imprevistos, 0);
        principal->Guardar();
        principal->Area()->closeAllSubWindows();
        QApplication::processEvents();
        // The same two totals must come back after a save, a close and a new opening, along with
        // the participant's own cost, which equals the first total.
        v = Abrir("Prova");
        QCOMPARE(totals(), (QStringList{"502,50", "381,50"}));
        QCOMPARE(Edit(v, "totalcostparti")->text(), QStringLiteral("502,50"));
        principal->Area()->closeAllSubWindows();
        QApplication::processEvents();
        // A document stored without them (an earlier version) shows them once on screen.
        {
            // Blanks the two totals directly in the file. No window is open on the document at
            // this point, so nothing overwrites the change and the next opening reads the empty
            // fields.
            TSolicitud d = TSolicitud::Cargar(espacio->Documento("Prova"));
            d.PonerCampo("solimport", "");
            d.PonerCampo("solinvpre", "");
            d.Guardar(espacio->Documento("Prova"));
        }
        v = Abrir("Prova");
        // QTRY_COMPARE runs the event loop and retries until the values match or its timeout
        // passes, so the totals need not be there the moment the window opens.
        QTRY_COMPARE(totals(), (QStringList{"502,50", "381,50"}));
        avisos.respuestas = {RespuestaAviso::No}; // the totals it gained are a change to keep
        principal->Area()->closeAllSubWindows();
        QApplication::processEvents();

        Crear("Coop", "COOP12-0004.xml");
        v = Abrir("Coop");
        TFrameDespesa* f = FrameFacturas(*v);
        QVERIFY(f);
        avisos.dialogos.push_back(FacturaDe(QStringLiteral("100,00"), QStringLiteral("21,00")));
        f->Afegir(ListaGasto::Facturas);
        QCOMPARE(totals(), (QStringList{"121,00", "0,00"}));
        const int actual = v->Modelo()->ParticipanteActual();
        // Another participant, whichever is shown: 2 when on 1, otherwise 1.
        const int altre = actual == 1 ? 2 : 1;
        // Switching with an unsaved invoice asks whether to keep it. Si stores it with the
        // participant being left, so the 121,00 must survive in the total.
        avisos.respuestas = {RespuestaAviso::Si};
        v->SeleccionarParticipante(altre);
        QCOMPARE(totals(), (QStringList{"121,00", "0,00"})); // now from its kept texts
        v->SeleccionarParticipante(actual);
        // The frames belong to the participant shown, so they are fetched again after coming back.
        f = FrameFacturas(*v, false);
        avisos.dialogos.push_back(
            test::RespuestaFactura(QStringLiteral("F-2"), "50,00", QStringLiteral("0,00")));
        f->Afegir(ListaGasto::Facturas);
        // The stored 121,00 plus a second invoice of 50,00 with no VAT.
        QCOMPARE(totals(), (QStringList{"171,00", "0,00"}));
        // This time the change is refused: the 50,00 leaves the total, which falls from 171,00 to
        // the 121,00 kept at the earlier switch.
        avisos.respuestas = {RespuestaAviso::No};
        v->SeleccionarParticipante(altre);
        QCOMPARE(totals(), (QStringList{"121,00", "0,00"}));
        QCOMPARE(avisos.imprevistos, 0);
    }

    // Under a filter and a sorted column, removing the row chosen removes that invoice.
    void filtreIOrdreEliminenLaFilaTriada() {
        Crear("Prova", "COOP12-0004.xml");
        AvisosGuion avisos;
        TFPIC* v = Abrir("Prova");
        TFrameDespesa* f = FrameFacturas(*v);
        QVERIFY(f);
        // Three numbers that match the filter used below and one that does not, all with the same
        // amounts, so the number alone tells them apart.
        for (const char* n : {"F-1", "F-2", "F-3", "G-4"}) {
            avisos.dialogos.push_back(
                test::RespuestaFactura(QString::fromLatin1(n), "100,00", QStringLiteral("21,00")));
            f->Afegir(ListaGasto::Facturas);
        }
        QTableView* t = f->Tabla(ListaGasto::Facturas);
        // The filter box shares its parent widget with the table, so it is looked up from there;
        // this keeps it apart from the filters of other lists.
        auto* filtre = t->parentWidget()->findChild<TCampoFiltro*>();
        QVERIFY(filtre);
        QCOMPARE(filtre->Cuenta(), QStringLiteral("4 de 4"));
        // Lower case on purpose: it must match F-1, F-2 and F-3, so the filter ignores case. G-4
        // is left out, giving 3 shown of 4.
        filtre->Campo()->setText(QStringLiteral("f-"));
        // Column 1 is the invoice number. Sorted downwards, the rows in view are F-3, F-2, F-1.
        t->sortByColumn(1, Qt::DescendingOrder);
        QCOMPARE(filtre->Cuenta(), QStringLiteral("3 de 4"));
        QCOMPARE(test::TextoCelda(t, 0, 1), QStringLiteral("F-3"));
        t->selectRow(1); // F-2
        f->Eliminar(ListaGasto::Facturas);
        // Both figures drop: F-1 and F-3 are still in view, out of three invoices left.
        QCOMPARE(filtre->Cuenta(), QStringLiteral("2 de 3"));
        QStringList guardades;
        // Reads the stored list and not the view, starting at row 1 where the invoices begin. G-4,
        // hidden by the filter, is still there, and the entry order is kept because sorting
        // touches only the view.
        for (int r = 1; r < f->Linea().facturas.NumFilas(); ++r)
            guardades << QString::fromStdString(f->Linea().facturas.Celda(r, 1));
        QCOMPARE(guardades, (QStringList{"F-1", "F-3", "G-4"}));
    }

    void facturaIncoherenteSeRechaza() {
        Crear("Prova", "COOP12-0004.xml");
        AvisosGuion avisos;
        TFPIC* v = Abrir("Prova");
        TFrameDespesa* f = FrameFacturas(*v);
        QVERIFY(f);
        // Imputed VAT above the VAT: nothing is written.
        avisos.dialogos.push_back(FacturaDe(QStringLiteral("100,00"), QStringLiteral("50,00")));
        f->Afegir(ListaGasto::Facturas);
        QCOMPARE(avisos.Textos(),
                 QStringList{"L'import IVA ha de ser més gran o igual que l'import imputat d'IVA"});
        // The message alone would not prove the refusal; the first row must also still be blank.
        QCOMPARE(test::TextoCelda(f->Tabla(ListaGasto::Facturas), 0, 1), QString());
    }

    void nominaCalculaCosteHora() {
        Crear("Prova");
        AvisosGuion avisos;
        TFPIC* v = Abrir("Prova");
        TFrameDespesa* f = nullptr;
        // Stops as soon as a payroll line is found, leaving its participant selected so that the
        // frame stays valid for the rest of the test.
        for (int fila = 1; fila <= v->Modelo()->NumParticipantes() && !f; ++fila) {
            v->SeleccionarParticipante(fila);
            f = FrameNominas(*v);
        }
        QVERIFY(f);
        QString costeHora;
        // Runs inside Afegir, while the test's local variables are still alive, so capturing them
        // by reference is sound.
        avisos.dialogos.push_back([&](QDialog& d) {
            // The cast to a reference throws if the dialog that opens is not the payroll one, so a
            // wrong dialog cannot be filled by mistake.
            auto& n = dynamic_cast<TFNomina&>(d);
            n.Desplegable("tipusdoc")->setCurrentIndex(0);
            n.Campo("dni")->setText(QStringLiteral("12345678Z"));
            n.Campo("nom")->setText(QStringLiteral("Anna"));
            n.Campo("any")->setText(QStringLiteral("2012"));
            n.Campo("paltres")->setText(QStringLiteral("0,00"));
            // The hourly cost expected from these is (30.000,00 + 30 % of 30.000,00) / 1.000,00
            // hours = 39,00. Multiplied by the 500,00 hours charged to the project it gives the
            // 19.500,00 checked in the row and in the line's total.
            for (auto [campo, valor] : {std::pair{"salaribrut", "30.000,00"},
                                        {"contcom", "30.000,00"},
                                        {"bonificacions", "0,00"},
                                        {"quotap", "30,00"},
                                        {"horest", "1.000,00"},
                                        {"horesi", "500,00"}}) {
                n.Campo(campo)->setText(QString::fromUtf8(valor));
                // The text is set from code, so each field announces its change explicitly, and
                // the dialog can work out the cost from it.
                emit n.Campo(campo)->Cambiado(n.Campo(campo));
            }
            // Taken before Aceptar, while the fields still show this payroll.
            costeHora = n.Campo("costh")->text();
            n.Aceptar();
            // Aceptar has already added the row. Returning Rejected only closes the dialog, which
            // stays open in add mode, and does not undo anything.
            return static_cast<int>(QDialog::Rejected);
        });
        f->Afegir(ListaGasto::Nominas);
        QCOMPARE(avisos.Textos(), QStringList{});
        QCOMPARE(costeHora, QStringLiteral("39,00"));
        QCOMPARE(test::TextoCelda(f->Tabla(ListaGasto::Nominas), 0, 10),
                 QStringLiteral("19.500,00"));
        QCOMPARE(f->Campo("t_costpresentat")->text(), QStringLiteral("19.500,00"));
    }

    void cambioDeParticipantePreguntaYDescarta() {
        Crear("Prova", "COOP12-0004.xml");
        AvisosGuion avisos;
        TFPIC* v = Abrir("Prova");
        TFrameDespesa* f = FrameFacturas(*v);
        QVERIFY(f);
        avisos.dialogos.push_back(FacturaDe(QStringLiteral("100,00"), QStringLiteral("21,00")));
        f->Afegir(ListaGasto::Facturas);
        avisos.respuestas = {RespuestaAviso::No};
        const int actual = v->Modelo()->ParticipanteActual();
        const int otro = actual == 1 ? 2 : 1;
        // Read before the switch, because the question names the participant being left and not
        // the one chosen.
        const std::string codigo = v->Modelo()->Participantes().Celda(actual, cpaCodigo);
        v->SeleccionarParticipante(otro);
        QCOMPARE(avisos.Textos().last(),
                 QString::fromStdString("Les dades de l'empresa participant \"" + codigo +
                                        "\" han canviat. ¿Desitja guardar els canvis?"));
        // No discards the changes but does not cancel the switch.
        QCOMPARE(v->Modelo()->ParticipanteActual(), otro);
        // Back again: the unsaved invoice is gone.
        v->SeleccionarParticipante(actual);
        f = FrameFacturas(*v, false);
        QCOMPARE(test::TextoCelda(f->Tabla(ListaGasto::Facturas), 0, 1), QString());
    }

    void pestanasDeGastoAlMostrarse() {
        Crear("Prova");
        AvisosGuion avisos;
        principal->OmitirPanelInicial();
        principal->show();
        // This test needs a window really on screen: a line's frame is built when its tab is
        // shown, and isVisible is true only if all the parents are shown too.
        QVERIFY(QTest::qWaitForWindowExposed(principal.get()));
        TFPIC* v = Abrir("Prova");
        QApplication::processEvents();
        const TJustificacion& j = *v->Modelo();
        const auto lineas = static_cast<qsizetype>(j.Lineas().size());
        QVERIFY(lineas > 1);
        // Counts the frames that exist as widgets. Asking Frames() instead would build the missing
        // ones and spoil the count.
        auto construidos = [&] { return v->findChildren<TFrameDespesa*>().size(); };
        QCOMPARE(construidos(), qsizetype(0)); // another page is in front
        // The last line's tab brought to the front, as a click would: its frame only.
        const TLineaGasto& ultima = j.Lineas().back();
        auto* pagina = v->findChild<QWidget*>(QString::fromStdString(ultima.NombrePestana()));
        QVERIFY(pagina);
        // QTabWidget keeps its pages in an inner QStackedWidget, so a page's parent is the stack
        // and the stack's parent the tab widget. Climbing from the line's page up to the window
        // finds each such level and brings its branch to the front, the inner expense tabs as well
        // as the window's own pages.
        for (QWidget* w = pagina; w && w != v; w = w->parentWidget())
            if (auto* pila = qobject_cast<QStackedWidget*>(w->parentWidget()))
                if (auto* pestanas = qobject_cast<QTabWidget*>(pila->parentWidget()))
                    pestanas->setCurrentWidget(w);
        auto* frame = pagina->findChild<TFrameDespesa*>();
        QVERIFY(frame);
        QVERIFY(frame->isVisible());
        // Compares addresses: the frame has to work on the model's own line and not on a copy, or
        // edits would never reach what is saved.
        QCOMPARE(&frame->Linea(), &ultima);
        QCOMPARE(frame->Campo("xmlConcepte")->text(), QString::fromStdString(ultima.xmlConcepte));
        // Showing one tab must not have built the frames of all the lines.
        QVERIFY(construidos() < lineas);
        // All of them when asked for, each line once.
        QCOMPARE(static_cast<qsizetype>(v->Frames().size()), lineas);
        // Equal counts mean that Frames() added the missing ones and did not build the one already
        // shown a second time.
        QCOMPARE(construidos(), lineas);

        // Saving builds the frames again, and the user stays on the tab they were on.
        principal->Guardar();
        // Page and frame are looked up again by name, since the save may have replaced the widgets
        // held before it.
        auto* despues = v->findChild<QWidget*>(QString::fromStdString(ultima.NombrePestana()));
        QVERIFY(despues);
        QVERIFY(despues->isVisible());
        QVERIFY(despues->findChild<TFrameDespesa*>());
        QCOMPARE(avisos.imprevistos, 0);
    }

    // A save builds the frames again: the invoice list keeps its current row, its scroll and
    // the focus.
    void guardarConservaLaPosicionEnLaLista() {
        Crear("Prova", "COOP12-0004.xml");
        AvisosGuion avisos;
        principal->OmitirPanelInicial();
        principal->show();
        QVERIFY(QTest::qWaitForWindowExposed(principal.get()));
        TFPIC* v = Abrir("Prova");
        QApplication::processEvents(); // shown: its pages start at the first
        TFrameDespesa* frame = FrameFacturas(*v);
        QVERIFY(frame);
        // Kept as text because the frame is replaced by the save, and the name is what finds its
        // page again.
        const QString pestana = QString::fromStdString(frame->Linea().NombrePestana());
        // The rows go straight into the line's list instead of through 80 dialogs, so the frame
        // does not learn of them until Refrescar. The amounts agree with each other: 100,00 +
        // 21,00 = 121,00. Eighty are enough to make the table scroll to reach row 60.
        for (int f = 1; f <= 80; ++f)
            QVERIFY(AnadirALista(frame->Linea(), ListaGasto::Facturas,
                                 {"", "F" + std::to_string(f), "B12345678", "Proveïdor",
                                  "15/03/2012", "Material", "100,00", "100,00", "21,00", "21,00",
                                  "121,00", "20/03/2012", "SI", "", "0,00", "NO"}));
        frame->Refrescar();
        auto* pagina = v->findChild<QWidget*>(pestana);
        QVERIFY(pagina);
        for (QWidget* w = pagina; w && w != v; w = w->parentWidget())
            if (auto* pila = qobject_cast<QStackedWidget*>(w->parentWidget()))
                if (auto* pestanas = qobject_cast<QTabWidget*>(pila->parentWidget()))
                    pestanas->setCurrentWidget(w);
        QApplication::processEvents();
        TTablaGasto* t = frame->Tabla(ListaGasto::Facturas);
        // Focus, current cell and scroll are set after the tab is in front and its events are
        // handled, so the table already has its size when the scroll position is worked out.
        t->setFocus();
        t->setCurrentIndex(t->model()->index(60, 2));
        t->scrollTo(t->currentIndex(), QAbstractItemView::PositionAtCenter);
        const int desplazamiento = t->verticalScrollBar()->value();
        // Guards the test itself: with the scroll at 0, a new table that restored nothing would
        // pass the comparison below.
        QVERIFY(desplazamiento > 0);

        principal->Guardar();
        QApplication::processEvents();
        // From here on the old frame and table pointers must not be used; both are fetched again
        // from the page.
        TFrameDespesa* despues = v->findChild<QWidget*>(pestana)->findChild<TFrameDespesa*>();
        QVERIFY(despues && despues->isVisible());
        TTablaGasto* t2 = despues->Tabla(ListaGasto::Facturas);
        QCOMPARE(t2->currentIndex().row(), 60);
        QCOMPARE(t2->currentIndex().column(), 2);
        QCOMPARE(t2->verticalScrollBar()->value(), desplazamiento);
        // Focus has to be on the new table, so the user can go on with the keyboard after a save.
        QCOMPARE(QApplication::focusWidget(), t2);
        QCOMPARE(avisos.imprevistos, 0);
    }

    void validarLlenaListaYDobleClicVaAlCampo() {
        Crear("Prova");
        AvisosGuion avisos;
        avisos.respuestas = {RespuestaAviso::Ok, RespuestaAviso::Ok};
        TFPIC* v = Abrir("Prova");
        // The first participant's employment increment (one for all its lines) left empty:
        // an error inside a frame.
        for (TFrameDespesa* f : v->Frames()) {
            // The increment is a single value for the participant but appears in each frame, so it
            // is emptied in all of them and no frame is left showing the old figure.
            TPBEditEx* incremento = f->Campo("xml2Incocupacio");
            QVERIFY(incremento->isEnabled());
            incremento->setText(QString());
            emit incremento->Cambiado(incremento);
        }
        // Saved before validating, so these edits are no longer pending when the participant is
        // changed further down.
        principal->Guardar();
        principal->Validar();
        TFErrores* lista = Lista();
        QVERIFY(lista->Entradas() > 0);
        // The main window is not shown in this test, so isVisible would be false. isVisibleTo
        // tells whether the dock would appear if the window were shown.
        QVERIFY(principal->DockErrores()->isVisibleTo(principal.get()));
        QCOMPARE(lista->Tabla()->rowCount(), lista->Entradas());
        // An error of a participant other than the first, inside an expense frame.
        int objetivo = -1;
        const auto& e = lista->Lista().Entradas();
        // Takes the first entry that names a container, the widget inside which its control has to
        // be looked up; -1 remains if there is none, and the check below fails.
        for (int i = 0; i < static_cast<int>(e.size()); ++i)
            if (!e[static_cast<std::size_t>(i)].contenedor.empty()) {
                objetivo = i;
                break;
            }
        QVERIFY(objetivo >= 0);
        // A copy and not a reference into the list, so its texts stay valid whatever going to the
        // error does to the list.
        const TEntradaError entrada = e[static_cast<std::size_t>(objetivo)];
        // The entry keeps the participant's row as text, counted from 1. std::stoi throws if it is
        // empty or not a number.
        const int filaError = std::stoi(entrada.fila);
        // Moves away from the participant with the error (to 2 if it is 1, otherwise to 1), so
        // that going to the error has to switch back by itself.
        v->SeleccionarParticipante(filaError == 1 ? 2 : 1);
        // The participant's frames are built when reached: none is before the double click.
        QVERIFY(v->findChildren<TFrameDespesa*>().isEmpty());
        lista->IrAError(objetivo);
        QCOMPARE(v->Modelo()->ParticipanteActual(), filaError);
        // The control is searched for inside its container because each frame has fields with the
        // same names; a search over the whole window could find another line's field.
        QWidget* caja = v->findChild<QWidget*>(QString::fromStdString(entrada.contenedor));
        QVERIFY(caja);
        QWidget* control = caja->findChild<QWidget*>(QString::fromStdString(entrada.control));
        QVERIFY(control);
        // Reaching the field takes the right participant, the right page and the right inner tab;
        // this and the next check cover the last two.
        QCOMPARE(v->Paginas()->currentWidget()->objectName(), QStringLiteral("detall_despeses"));
        QVERIFY(control->isVisibleTo(v));
    }

    void ayudasDelParticipante() {
        Crear("Prova", "IND12-0001.xml");
        AvisosGuion avisos;
        TFPIC* v = Abrir("Prova");
        auto* sol2 = v->findChild<QCheckBox*>(QStringLiteral("sol2"));
        QVERIFY(sol2 && sol2->isEnabled());
        // The box decides whether the aids page exists for this participant, so it is ticked
        // before any aid is entered.
        sol2->click();
        QVERIFY(v->Modelo()->PaginaVisible("pagina6p"));
        // Two aids in one opening of the dialog, then Cancel·la: two data rows.
        avisos.dialogos.push_back([](QDialog& d) {
            auto& a = dynamic_cast<TDialogoEntrada&>(d);
            // Aceptar adds a row and leaves the dialog open, so the same opening takes a second
            // aid. The closing Rejected must not remove the rows already added.
            for (const char* organisme : {"ACC1O", "ENISA"}) {
                a.Campo("organisme")->setText(QString::fromLatin1(organisme));
                a.Campo("titol")->setText(QStringLiteral("Projecte"));
                a.Campo("datasol")->setText(QStringLiteral("01/02/2012"));
                a.Campo("costprev")->setText(QStringLiteral("1.000,00"));
                a.Aceptar();
            }
            return static_cast<int>(QDialog::Rejected);
        });
        v->ComandoAyudas("mem2_5_part", TFPIC::ComandoAyuda::Afegir);
        QCOMPARE(avisos.Textos(), QStringList{});
        auto* t = v->findChild<QTableWidget*>(QStringLiteral("mem2_5_part"));
        QCOMPARE(t->rowCount(), 2);
        QCOMPARE(t->item(1, 0)->text(), QStringLiteral("ENISA"));
        // The total of the requested costs, 1.000,00 from each of the two aids.
        QCOMPARE(Edit(v, "a_mem2_5_11_4")->text(), QStringLiteral("2.000,00"));
        // A concession date without the granted amounts is refused.
        avisos.dialogos.push_back([](QDialog& d) {
            auto& a = dynamic_cast<TDialogoEntrada&>(d);
            a.Campo("datacon")->setText(QStringLiteral("01/06/2012"));
            a.Aceptar();
            return static_cast<int>(QDialog::Rejected);
        });
        // Editar works on the selected row. Setting only the concession date leaves the granted
        // amounts empty, which is the case to refuse.
        t->selectRow(0);
        v->ComandoAyudas("mem2_5_part", TFPIC::ComandoAyuda::Editar);
        // One text in the whole test so far, so the earlier additions gave no message and the
        // refusal gave just one.
        QCOMPARE(avisos.Textos().size(), 1);
        QVERIFY(avisos.Textos().first().contains(QStringLiteral("cost subvencionable atorgat")));
        QCOMPARE(t->rowCount(), 2);
        // The aids go with the participant when it is saved.
        principal->Guardar();
        // Looked up again instead of using t, so the check does not depend on the table widget
        // outliving the save.
        QCOMPARE(v->findChild<QTableWidget*>(QStringLiteral("mem2_5_part"))->rowCount(), 2);
    }

    void bloqueoDeDocumentoPresentado() {
        Crear("Prova");
        // The file is marked before the window opens, so the lock comes from reading the stored
        // state and code.
        test::MarcarPresentada(espacio->Documento("Prova"), "Presentada", "123456");
        AvisosGuion avisos;
        TFPIC* v = Abrir("Prova");
        QVERIFY(!Edit(v, "solmunif")->isEnabled());
        QCOMPARE(Edit(v, "codZEFOR_S_1")->text(), QStringLiteral("VNT 123456"));
        auto* barras = v->findChild<QLabel*>(QStringLiteral("IcodZEFOR_S_1"));
        QVERIFY(barras && !barras->isHidden());
        QVERIFY(!barras->pixmap().isNull());
        // The lock has to reach the expense frames too, which are built apart from the window's
        // own fields.
        for (TFrameDespesa* f : v->Frames())
            QVERIFY(!f->Tabla(ListaGasto::Facturas)->isEnabled());
        QVERIFY(principal->Accion("Editar")->isEnabled());

        // "Editar" drops the code and opens the document editable again.
        avisos.respuestas = {RespuestaAviso::Si};
        principal->Editar();
        QCOMPARE(avisos.imprevistos, 0);
        QVERIFY(Edit(v, "solmunif")->isEnabled());
        QCOMPARE(Edit(v, "codZEFOR_S_1")->text(), QString());
        QVERIFY(!principal->Accion("Editar")->isEnabled());
        // The state and the code must be gone from the file as well, or the document would be
        // locked again at its next opening.
        TSolicitud d = TSolicitud::Cargar(espacio->Documento("Prova"));
        QCOMPARE(d.Estado(), std::string());
        QCOMPARE(d.CodigoZEFOR(), std::string());
        for (TFrameDespesa* f : v->Frames())
            QVERIFY(f->Tabla(ListaGasto::Facturas)->isEnabled());
    }

    // Printed without a code, the document is as locked as a presented one: neither
    // "Desa participant" (Ctrl+D) nor Ctrl+S rewrites it, and the page's button is off.
    void presentadaMNoEsReescriu() {
        Crear("Prova");
        test::MarcarPresentada(espacio->Documento("Prova"), "PresentadaM", "L123456");
        // Taken after the marking, so the final comparison shows that neither way of saving
        // touched the locked document.
        const std::string antes = test::LeerTodo(espacio->Documento("Prova"));
        AvisosGuion avisos;
        TFPIC* v = Abrir("Prova");
        QAction* desa = v->findChild<QAction*>(QStringLiteral("Guardar"));
        QVERIFY(desa);
        QVERIFY(!desa->isEnabled());
        // QAction::trigger does nothing on a disabled action, so this covers the button and the
        // shortcut but not the command behind them.
        desa->trigger(); // off: nothing happens
        QVERIFY(avisos.Textos().isEmpty());
        desa->setEnabled(true); // reached all the same, the command itself refuses
        desa->trigger();
        QCOMPARE(avisos.Textos(), QStringList{QTexto(TextoDocumentoBloqueado)});
        // The main window's save is a separate way in and has to respect the lock by itself.
        principal->Guardar();
        QVERIFY(test::LeerTodo(espacio->Documento("Prova")) == antes);
        QCOMPARE(avisos.imprevistos, 0);
    }

    // Renamed from the panel while open: the caption and what prints take the new name.
    void cambiarNombreLlegaAlModelo() {
        Crear("Prova");
        AvisosGuion avisos;
        TFPIC* v = Abrir("Prova");
        // The name lives both in the window's caption and in the model, so a rename has to change
        // the two together.
        v->CambiarNombre("Nou");
        QCOMPARE(v->windowTitle(), QStringLiteral("Sol·licitud: Nou"));
        QCOMPARE(v->Modelo()->Nombre(), std::string("Nou"));
        QCOMPARE(avisos.imprevistos, 0);
    }

    void obtenerCodigoCanceladoNoCambiaNada() {
        Crear("Prova");
        const std::string antes = test::LeerTodo(espacio->Documento("Prova"));
        AvisosGuion avisos;
        QString confirmacion;
        // Keeps the dialog's text while the dialog exists and then cancels; the check on the text
        // comes after the dialog has been closed.
        avisos.dialogos = {[&](QDialog& d) {
            confirmacion = d.findChild<QPlainTextEdit*>()->toPlainText();
            return int(QDialog::Rejected);
        }};
        TFPIC* v = Abrir("Prova");
        v->ObtenerYEnviarCodigo();
        // Exactly one dialog may appear, so cancelling the confirmation must end the command
        // before any further step. Dialogs are recorded by class name with its namespace.
        QCOMPARE(avisos.dialogosMostrados,
                 std::vector<QString>{QStringLiteral("vintara::TFConfirmacion")});
        QVERIFY(confirmacion.contains(QStringLiteral("Cal que s'asseguri")));
        QVERIFY(avisos.mensajes.empty());
        // Cancelling must leave both the stored file and the state held by the window as they
        // were.
        QCOMPARE(test::LeerTodo(espacio->Documento("Prova")), antes);
        QCOMPARE(v->EstadoDocumento(), std::string());
    }

    void controlesDeCampo() {
        TPBEditEx e;
        e.caracteres = Caracteres::tcMayusculas;
        e.show();
        Teclear(&e, QStringLiteral("abc"));
        // Puts the cursor after the A, so the next letter goes into the middle of the text.
        // Capitals must also apply to accented letters, and the cursor must end right after the
        // new one, at 2, and not jump to the end.
        e.setCursorPosition(1);
        Tecla(&e, QStringLiteral("á"));
        QCOMPARE(e.text(), QStringLiteral("AÁBC"));
        QCOMPARE(e.cursorPosition(), 2);
        // Enter, Escape and the euro sign change nothing.
        QTest::keyClick(&e, Qt::Key_Return);
        QTest::keyClick(&e, Qt::Key_Escape);
        Tecla(&e, QStringLiteral("€"));
        QCOMPARE(e.text(), QStringLiteral("AÁBC"));
        // Amount keys: one comma and two decimals at most.
        TPBEditEx importe;
        importe.teclasImporte = true;
        importe.show();
        // Key by key: 12,3 is accepted, the second comma is dropped, 4 completes the second
        // decimal, and 5, a and 6 are dropped, leaving 12,34.
        Teclear(&importe, QStringLiteral("12,3,45a6"));
        QCOMPARE(importe.text(), QStringLiteral("12,34"));
        // Focus background comes and goes, restoring what the field had before entering.
        TPBEditEx otro;
        otro.show();
        // Set before the field takes the focus, since this is the background it must return to.
        // The focus then goes to another field to make the first one lose it.
        PonerFondo(&importe, ColorEditable);
        importe.setFocus();
        QApplication::processEvents();
        otro.setFocus();
        QApplication::processEvents();
        QCOMPARE(FondoDe(&importe), ColorEditable);
    }
};

// Supplies main with the application object that widgets need and runs the slots. The moc file is
// included after it because the class with Q_OBJECT is declared in a .cpp and not in a header.
QTEST_MAIN(TstFPIC)
#include "tst_fpic.moc"
