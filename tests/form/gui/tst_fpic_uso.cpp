// The justification window used as a person at the keyboard uses it: every value entered
// through the window survives save, close and reopen; thousands of random and edge
// keystrokes and clicks never end the program nor show a bare message code; the shortcuts
// reach the window from a focused field; the error list prints through the print preview.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMdiArea>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <random>

#include "PruebaVentanas.h"
#include "Soporte.h"
#include "VentanaPrueba.h"
#include "expenses/gui/TDialogoEntrada.h"
#include "expenses/gui/TFSelectorLista.h"
#include "expenses/gui/TFrameDespesa.h"
#include "form/Justificacion.h"
#include "form/TablasJustificacion.h"
#include "form/gui/ControlesCampo.h"
#include "form/gui/TFErrores.h"
#include "form/gui/TFPIC.h"
#include "help/gui/ConsejoAyuda.h"
#include "model/NormalizarProyecto.h"
#include "shell/gui/AvisosGuion.h"
#include "shell/gui/TFPrincipal.h"
#include "storage/Utilidades/Ficheros.h"

using namespace vintara;

namespace {

using Foto = std::map<QString, QString>;

// Every value the window shows for the participant shown: fields, boxes, drop-downs and
// the cells of every table, by the control's path of names.
void Fotografiar(QWidget* raiz, const QString& prefijo, Foto& foto) {
    // The path is built from the control upwards, each named ancestor put in front, and ends in a
    // slash, such as "p2:" followed by "tab/factures/". Names starting with "qt_" are left out
    // because Qt gives them to its own inner widgets.
    auto nombre = [&](QWidget* w) {
        QString n;
        for (QWidget* p = w; p && p != raiz; p = p->parentWidget())
            if (!p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_")))
                n = p->objectName() + "/" + n;
        return prefijo + n;
    };
    for (auto* e : raiz->findChildren<TPBEditEx*>())
        foto[nombre(e)] = e->text();
    for (auto* b : raiz->findChildren<QCheckBox*>())
        foto[nombre(b)] = b->isChecked() ? QStringLiteral("X") : QString();
    // Drop-downs are kept by index, so one with no choice made is stored as "-1", which idaYVuelta
    // later counts as empty.
    for (auto* d : raiz->findChildren<QComboBox*>())
        foto[nombre(d)] = QString::number(d->currentIndex());
    for (auto* t : raiz->findChildren<QTableView*>()) {
        if (t->objectName() == QLatin1String("grid_participants"))
            continue; // its state column follows validation
        // A cell's key is the table's path plus its position, as in ".../factures/[0,3]".
        // idaYVuelta searches for "/factures/[" and so depends on this exact form.
        for (int r = 0; r < t->model()->rowCount(); ++r)
            for (int c = 0; c < t->model()->columnCount(); ++c)
                foto[nombre(t) + QStringLiteral("[%1,%2]").arg(r).arg(c)] =
                    test::TextoCelda(t, r, c);
    }
}

// The controls serve one participant at a time, so each is selected in turn, counting from 1, and
// its values go under a prefix of its own ("p1:", "p2:"). Without the prefix each participant
// would overwrite the one before. Participant 1 is left selected, whatever was selected on entry.
Foto FotoCompleta(TFPIC& v) {
    Foto foto;
    for (int fila = 1; fila <= v.Modelo()->NumParticipantes(); ++fila) {
        v.SeleccionarParticipante(fila);
        (void)v.Frames(); // the expense tabs not shown yet too
        Fotografiar(&v, QStringLiteral("p%1:").arg(fila), foto);
    }
    v.SeleccionarParticipante(1);
    return foto;
}

// Types as a user would and then leaves with Tab, so what the field does on losing the focus has
// run by the time this returns. The text is added to what the field holds, so callers that want a
// clean value empty it first. Use Escribir for characters outside Latin-1.
void Teclear(QWidget* w, const QString& texto) {
    w->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QTest::keyClicks(w, texto);
    QTest::keyClick(w, Qt::Key_Tab);
    QApplication::processEvents();
}

// Types any text, characters outside Latin-1 (the euro sign) included.
void Escribir(QWidget* w, const QString& texto) {
    for (const QChar c : texto) {
        // QTest::keyClick takes a plain char, which cannot hold "€" (U+20AC). ASCII goes through
        // it; anything else, "ç" included, is sent as a hand-made key press that carries the
        // character as its text.
        if (c.unicode() < 0x80) {
            QTest::keyClick(w, c.toLatin1());
        } else {
            QKeyEvent pulsa(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &pulsa);
        }
    }
}

// A fill-in value, numbered when it has a place for it.
QString Valor(const char* plantilla, int n) {
    // With n = 101, "F-%1" gives "F-101" while "300" comes back unchanged. The test for the marker
    // is needed because QString::arg warns when there is no place to fill.
    const QString t = QString::fromUtf8(plantilla);
    return t.contains(QLatin1String("%1")) ? t.arg(n) : t;
}

// True for text that is only digits with optional blanks around them: " 152 " matches, "Error 152"
// and the empty string do not.
bool EsCodigoSolo(const QString& t) {
    static const QRegularExpression codigo(QStringLiteral("^\\s*\\d+\\s*$"));
    return codigo.match(t).hasMatch();
}

} // namespace

// Each test writes its document to disk with Crear, sets up an AvisosGuion, and only then opens
// the window with Abrir. The AvisosGuion holds queues of replies and dialog handlers, so whatever
// a step will ask must be queued before the step that triggers it. What the tests compare is read
// back from the window, from the stored document or from the list of messages.
class TstFPICUso : public test::PruebaVentanas {
    Q_OBJECT

    TFPIC* Abrir(const std::string& nombre, bool telematico) {
        auto* v = new TFPIC(*principal);
        // The electronic-filing query is replaced before the document is opened, so that a query
        // made during opening already gets the fixed answer.
        v->PonerConsultaTelematica([telematico](const std::string&) { return telematico; });
        // Until it is handed to the main window the new window belongs to this method, so a failed
        // opening deletes it and returns null. Callers can therefore test the pointer to learn
        // whether the document opened.
        if (!v->AbrirSolicitud(nombre)) {
            delete v;
            return nullptr;
        }
        principal->MostrarVentanaDocumento(v);
        QApplication::processEvents();
        return v;
    }
    void Crear(const std::string& nombre, const char* proyecto, bool telematico) {
        // The document is built from the project fixture and written straight to its place in the
        // workspace, with no window involved, so the later opening reads a real file.
        const TXml datos = TXml::Leer(LeerFichero(test::Fixtures() / "proyectos" / proyecto));
        TJustificacion::Nueva(nombre, NormalizarProyecto(datos), telematico)
            .GuardarSolicitud(espacio->Documento(nombre));
    }
    void Cerrar() {
        // Closes every document window; a pointer got from Abrir must not be used after this.
        principal->Area()->closeAllSubWindows();
        QApplication::processEvents();
    }

    // Fills what the participant shown offers: the frames' inputs, one invoice or payroll per
    // list through its dialog, every country through its dialog.
    void LlenarParticipante(TFPIC& v, AvisosGuion& avisos, int semilla) {
        // Values combine the participant's seed with the frame's number, so a mix-up between them
        // is noticed: participant 2 has seed 20, and its third frame gets 23 and "Doc 20-3".
        int n = 0;
        for (TFrameDespesa* f : v.Frames()) {
            ++n;
            for (const char* campo :
                 {"xml2Incocupacio", "xmlCostPresentat", "xml2Unitatspresent", "documentacio"}) {
                TPBEditEx* e = f->Campo(campo);
                // isVisibleTo asks whether the field would be seen if its frame were on screen.
                // isVisible would be false for frames on tabs not shown at the moment, and they
                // would be skipped.
                if (!e->isEnabled() || !e->isVisibleTo(f))
                    continue;
                // Emptied first because Teclear types into whatever text is there.
                e->PonerTexto(QString());
                Teclear(e, std::string_view(campo) == "documentacio"
                               ? QStringLiteral("Doc %1-%2").arg(semilla).arg(n)
                               : QString::number(semilla + n));
            }
            if (f->Linea().facturasVisible) {
                // The handler is queued before Afegir opens the dialog that it fills. It captures
                // n by value, so it keeps the number of the frame that queued it.
                avisos.dialogos.push_back([&, n](QDialog& d) {
                    auto& a = dynamic_cast<TDialogoEntrada&>(d);
                    if (QPushButton* pais = a.findChild<QPushButton*>(QStringLiteral("BtnPais"));
                        pais && !pais->isHidden()) {
                        // The country list opens from inside this handler, when the button is
                        // clicked, so its own handler must be next in line: it goes to the front
                        // of the queue, ahead of any still waiting.
                        avisos.dialogos.push_front([](QDialog& s) {
                            dynamic_cast<TFSelectorLista&>(s).Lista()->selectRow(1);
                            return static_cast<int>(QDialog::Accepted);
                        });
                        pais->click();
                    }
                    // The amounts agree with each other: 63 is 21 % of the 300 base. Texts with a
                    // marker get 100 + n, so the first frame's invoice is "F-101" from "Prov 101".
                    for (auto [c, t] : {std::pair{"numfac", "F-%1"},
                                        {"proveidor", "Prov %1"},
                                        {"datafactura", "10/05/2012"},
                                        {"detallfac", "Det %1"},
                                        {"importbase", "300"},
                                        {"importimp", "%1"},
                                        {"importiva", "63"},
                                        {"importdezere", "21"},
                                        {"paltres", "0"},
                                        {"datapagament", "20/05/2012"},
                                        {"observacions", "Obs"},
                                        {"nifproveidor", "B12345678"}})
                        a.Campo(c)->setText(Valor(t, 100 + n));
                    // Emitted once all the fields are set, so that whatever reacts to the amount
                    // sees the complete invoice.
                    emit a.Campo("importimp")->Cambiado(a.Campo("importimp"));
                    // Goes round the first three choices from frame to frame: n = 1 takes index 1,
                    // n = 2 index 2, n = 3 index 0.
                    a.Desplegable("pagat")->setCurrentIndex(n % 3);
                    a.Desplegable("tipusdoc")->setCurrentIndex(1);
                    a.Aceptar();
                    return static_cast<int>(QDialog::Rejected);
                });
                // Opens the invoice dialog, which the handler queued above fills in and accepts.
                f->Afegir(ListaGasto::Facturas);
            }
            if (f->Linea().nominasVisible) {
                avisos.dialogos.push_back([n](QDialog& d) {
                    auto& a = dynamic_cast<TDialogoEntrada&>(d);
                    a.Desplegable("tipusdoc")->setCurrentIndex(0);
                    for (auto [c, t] : {std::pair{"dni", "12345678Z"},
                                        {"nom", "Persona %1"},
                                        {"any", "2012"},
                                        {"salaribrut", "30.000,00"},
                                        {"contcom", "30.000,00"},
                                        {"bonificacions", "0,00"},
                                        {"quotap", "30,00"},
                                        {"horest", "1.760,00"},
                                        {"horesi", "%1,00"},
                                        {"inici", "01/01/2012"},
                                        {"fi", "31/12/2012"},
                                        {"paltres", "0,00"}}) {
                        // Here the change signal follows each field as it is set, so what reacts
                        // to it runs field by field, in the order of the list. In the second frame
                        // "%1,00" becomes "102,00" hours.
                        a.Campo(c)->setText(Valor(t, 100 + n));
                        emit a.Campo(c)->Cambiado(a.Campo(c));
                    }
                    a.Aceptar();
                    return static_cast<int>(QDialog::Rejected);
                });
                f->Afegir(ListaGasto::Nominas);
            }
            if (f->Linea().paisesVisible) {
                // Country rows already exist and are edited, not added. Each row is selected
                // before Editar, which is told the list but not the row, and gets its own values:
                // row 0 takes 1 unit and "Documents 0", row 1 takes 2 and "Documents 1".
                for (int r = 0; r < test::FilasTabla(f->Tabla(ListaGasto::Paises)); ++r) {
                    f->Tabla(ListaGasto::Paises)->selectRow(r);
                    avisos.dialogos.push_back([r](QDialog& d) {
                        auto& a = dynamic_cast<TDialogoEntrada&>(d);
                        a.Campo("uni_pre")->setText(QString::number(r + 1));
                        a.Campo("documentacio")->setText(QStringLiteral("Documents %1").arg(r));
                        a.Aceptar();
                        return static_cast<int>(QDialog::Rejected);
                    });
                    f->Editar(ListaGasto::Paises);
                }
            }
        }
    }

private slots:
    // Qt Test runs this before each test and each data row. The main window must be on screen and
    // active, because keyboard focus and shortcuts depend on the active window.
    void init() {
        AbrirPrincipal();
        principal->show();
        principal->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(principal.get()));
    }
    void cleanup() { CerrarPrincipal(); }

    // The two rows run the same steps on different projects. Only the paper one reaches the check
    // of the month chosen from the list.
    void idaYVuelta_data() {
        QTest::addColumn<QString>("proyecto");
        QTest::addColumn<bool>("telematico");
        QTest::newRow("paper") << "INT12-0002.xml" << false;
        QTest::newRow("electronic") << "COOP12-0004.xml" << true;
    }
    // Every value entered through the window, for every participant, comes back the same
    // after saving, closing and opening again, and validating gives the same errors.
    void idaYVuelta() {
        QFETCH(QString, proyecto);
        QFETCH(bool, telematico);
        Crear("Prova", proyecto.toLatin1().constData(), telematico);
        AvisosGuion avisos;
        // Plenty of affirmative replies are queued at the start, so that a question asked at any
        // point of this long run is answered with yes.
        avisos.respuestas.assign(64, RespuestaAviso::Si);
        TFPIC* v = Abrir("Prova", telematico);
        QVERIFY(v);
        // With a single participant the test could not tell values kept for each one from values
        // shared by all.
        QVERIFY(v->Modelo()->NumParticipantes() > 1);
        for (auto [campo, texto] : {std::pair{"C_152", "Gerent"},
                                    {"C_700", "972000000"},
                                    {"C_710", "a@b.cat"},
                                    {"solmunif", "Girona"},
                                    {"soldiaf", "15"}}) {
            auto* e = v->findChild<TPBEditEx*>(QString::fromLatin1(campo));
            // Fields missing, disabled or hidden in this kind of document are passed over, which
            // lets one list serve both rows.
            if (e && e->isEnabled() && e->isVisibleTo(v))
                Teclear(e, QString::fromUtf8(texto));
        }
        for (const char* boton : {"BitBtnMes", "BitBtnAnyo"}) {
            auto* b = v->findChild<QToolButton*>(QString::fromLatin1(boton));
            if (!b || !b->isVisibleTo(v))
                continue;
            avisos.dialogos.push_back([](QDialog& d) {
                // Row 2 is the third one, which in the list of months is March. The model keeps
                // the name with a trailing space, and the check below expects it.
                dynamic_cast<TFSelectorLista&>(d).Lista()->selectRow(2);
                return static_cast<int>(QDialog::Accepted);
            });
            b->click();
        }
        if (!telematico)
            QCOMPARE(v->Modelo()->Campo("solmesf"), std::string("Març "));
        for (const char* casilla : {"sol7", "lopd"})
            if (auto* b = v->findChild<QCheckBox*>(QString::fromLatin1(casilla));
                b && b->isEnabled() && b->isVisibleTo(v))
                b->click();
        for (int fila = 1; fila <= v->Modelo()->NumParticipantes(); ++fila) {
            v->SeleccionarParticipante(fila);
            LlenarParticipante(*v, avisos, fila * 10);
            if (fila > 1)
                for (const char* casilla : {"a_sol7", "flopd"})
                    if (auto* b = v->findChild<QCheckBox*>(QString::fromLatin1(casilla));
                        b && b->isEnabled())
                        b->click();
            // Saved after each participant while it is still the one selected, then once more
            // after the loop.
            principal->Guardar();
        }
        principal->Guardar();
        // Taken after the last save, with all participants gone through, so it is the state that
        // the reopened document must reproduce.
        const Foto antes = FotoCompleta(*v);
        principal->Validar();
        // Copied by value: the window is validated again after reopening, and a reference would
        // then show the new list on both sides of the comparison.
        const TListaErrores erroresAntes =
            dynamic_cast<TFErrores*>(principal->ListaErrores())->Lista();
        Cerrar();
        // Makes sure the first window has really gone, so the next photograph comes from a
        // document opened anew.
        QVERIFY(principal->VentanasDocumento().empty());

        TFPIC* w = Abrir("Prova", telematico);
        QVERIFY(w);
        const Foto despues = FotoCompleta(*w);
        QCOMPARE(despues.size(), antes.size());
        int rellenos = 0;
        for (const auto& [clave, valor] : antes) {
            // Checked before at(), which throws on a missing key.
            QCOMPARE(despues.count(clave), std::size_t{1});
            if (despues.at(clave) != valor)
                QFAIL(qPrintable(clave + ": " + valor + " -> " + despues.at(clave)));
            // Counts values that hold something, leaving out empty texts and drop-downs with no
            // choice. The minimum below keeps the test from passing by comparing blank windows.
            rellenos += !valor.isEmpty() && valor != QLatin1String("-1");
        }
        QVERIFY(rellenos > 100);
        // The lists entered through the dialogs are among what came back.
        for (const char* lista : {"/factures/[", "/nomines/[", "/paisos/["}) {
            int celdas = 0;
            // Adds one for each filled cell of the list, over all participants. On failure the
            // messages received are printed, since a refused entry normally explains itself there.
            for (const auto& [clave, valor] : antes)
                celdas += clave.contains(QLatin1String(lista)) && !valor.isEmpty();
            QVERIFY2(celdas > 5,
                     qPrintable(QString::fromLatin1(lista) + avisos.Textos().join(" | ")));
        }
        principal->Validar();
        const TListaErrores& erroresDespues =
            dynamic_cast<TFErrores*>(principal->ListaErrores())->Lista();
        // The comparison is of the number of errors in each list.
        QCOMPARE(erroresDespues.Entradas().size(), erroresAntes.Entradas().size());
        for (const QString& t : avisos.Textos())
            QVERIFY2(!EsCodigoSolo(t), qPrintable(t));
    }

    // A fixed seed of random and edge keystrokes and clicks on every control of every page,
    // frame and entry dialog: the program survives, never shows a bare code, and what it
    // saves opens again.
    void teclasAlAzar() {
        Crear("Prova", "COOP12-0004.xml", false);
        AvisosGuion avisos;
        TFPIC* v = Abrir("Prova", false);
        QVERIFY(v);
        // With a fixed seed, a failing run can be repeated step by step. The standard fixes the
        // sequence of mt19937, and a plain remainder is used below because the results of the
        // library's distributions may differ between implementations.
        std::mt19937 azar(20121215);
        // Mostly input that number and date fields must cope with: lone separators, a number far
        // too long, 31 February, a negative amount and 300 characters in a row.
        const QStringList textos = {
            QStringLiteral(","),
            QStringLiteral("."),
            QStringLiteral("-"),
            QStringLiteral("€"),
            QStringLiteral("1,5"),
            QStringLiteral("9999999999999"),
            QStringLiteral("Març"),
            QStringLiteral("31/02/2012"),
            QStringLiteral("0"),
            QStringLiteral("abc"),
            QString(300, QLatin1Char('X')),
            QStringLiteral("12345678Z"),
            QStringLiteral(",,,"),
            QStringLiteral("-1,00"),
        };
        // The picks below use escoger(8), so that figure must change if keys are added or removed.
        const int teclas[] = {Qt::Key_Return,  Qt::Key_Enter,     Qt::Key_Escape, Qt::Key_Tab,
                              Qt::Key_Backtab, Qt::Key_Backspace, Qt::Key_Space,  Qt::Key_Down};
        // Gives 0 to n - 1, so n must be at least 1; escoger(20) == 0 happens about once in
        // twenty.
        auto escoger = [&](int n) { return static_cast<int>(azar() % static_cast<unsigned>(n)); };
        // Inside a dialog: random typing into its fields and buttons, then it is left.
        std::function<int(QDialog&)> enDialogo = [&](QDialog& d) {
            // Shown by the handler itself, since the collection below keeps only controls that are
            // visible.
            d.show();
            QApplication::processEvents();
            // Only line edits and drop-downs are collected; the dialog's buttons are not among
            // them.
            QList<QWidget*> w;
            for (QWidget* c : d.findChildren<QWidget*>())
                if (c->isEnabled() && c->isVisible() &&
                    (qobject_cast<QLineEdit*>(c) || qobject_cast<QComboBox*>(c)))
                    w << c;
            for (int i = 0; i < 12 && !w.isEmpty(); ++i) {
                QWidget* c = w[escoger(static_cast<int>(w.size()))];
                c->setFocus(Qt::TabFocusReason);
                // For a drop-down with 3 entries this gives -1 to 2, so "no choice" is tried too.
                // The added 1 also keeps the divisor above zero when the list is empty.
                if (auto* combo = qobject_cast<QComboBox*>(c))
                    combo->setCurrentIndex(escoger(combo->count() + 1) - 1);
                else if (escoger(3) == 0)
                    QTest::keyClick(c, static_cast<Qt::Key>(teclas[escoger(8)]));
                else
                    Escribir(c, textos[escoger(static_cast<int>(textos.size()))]);
                QApplication::processEvents();
            }
            // About half of the entry dialogs go through their own acceptance with whatever was
            // typed. Other dialogs give a null pointer here and are simply left.
            if (auto* e = dynamic_cast<TDialogoEntrada*>(&d); e && escoger(2) == 0)
                e->Aceptar();
            d.hide();
            return static_cast<int>(escoger(2) == 0 ? QDialog::Accepted : QDialog::Rejected);
        };
        for (int evento = 0; evento < 2500; ++evento) {
            // Each round queues one reply and one handler before acting, so a box opened by the
            // action finds something waiting. Unused ones pile up for later rounds.
            avisos.respuestas.push_back(escoger(2) == 0 ? RespuestaAviso::Si : RespuestaAviso::No);
            avisos.dialogos.push_back(enDialogo);
            // Now and then another page, participant or shortcut.
            switch (escoger(20)) {
            case 0:
                // The continue belongs to the for loop, not the switch: a round that changes page,
                // participant or sends a shortcut touches no other control.
                v->Paginas()->setCurrentIndex(escoger(v->Paginas()->count()));
                continue;
            case 1:
                // Participants count from 1, hence the added 1.
                v->SeleccionarParticipante(1 + escoger(v->Modelo()->NumParticipantes()));
                continue;
            case 2:
                if (QWidget* f = QApplication::focusWidget())
                    QTest::keyClick(f, escoger(2) ? Qt::Key_D : Qt::Key_A, Qt::ControlModifier);
                continue;
            default:
                break;
            }
            QWidget* pagina = v->Paginas()->currentWidget();
            // Collected anew in every round, because the previous action may have enabled, hidden
            // or replaced controls.
            QList<QWidget*> controles;
            for (QWidget* c : pagina->findChildren<QWidget*>())
                if (c->isEnabled() && c->isVisibleTo(v) &&
                    (qobject_cast<QLineEdit*>(c) || qobject_cast<QPlainTextEdit*>(c) ||
                     qobject_cast<QCheckBox*>(c) || qobject_cast<QComboBox*>(c) ||
                     qobject_cast<QAbstractButton*>(c) || qobject_cast<QTableView*>(c)))
                    controles << c;
            if (controles.isEmpty())
                continue;
            QWidget* c = controles[escoger(static_cast<int>(controles.size()))];
            // Check boxes are abstract buttons too, so they are toggled here with a click.
            if (auto* b = qobject_cast<QAbstractButton*>(c)) {
                b->click();
            } else if (auto* t = qobject_cast<QTableView*>(c)) {
                if (t->model()->rowCount() > 0) {
                    const int r = escoger(t->model()->rowCount());
                    t->selectRow(r);
                    // Selecting a row from code does not emit clicked, so the signal is raised by
                    // hand; about one time in four a double click follows.
                    emit t->clicked(t->model()->index(r, 0));
                    if (escoger(4) == 0)
                        emit t->doubleClicked(t->model()->index(r, 0));
                }
            } else if (auto* combo = qobject_cast<QComboBox*>(c)) {
                const int i = escoger(combo->count());
                combo->setCurrentIndex(i);
                // Qt emits activated only when the user chooses, not for setCurrentIndex, so it is
                // raised by hand.
                emit combo->activated(i);
            } else {
                c->setFocus(Qt::TabFocusReason);
                if (escoger(3) == 0)
                    QTest::keyClick(c, static_cast<Qt::Key>(teclas[escoger(8)]));
                else
                    Escribir(c, textos[escoger(static_cast<int>(textos.size()))]);
            }
            QApplication::processEvents();
            if (principal->VentanasDocumento().empty())
                v = Abrir("Prova", false); // an Escape or a close reached the window
        }
        for (const QString& t : avisos.Textos())
            QVERIFY2(!EsCodigoSolo(t), qPrintable(t));
        // What is saved opens again.
        avisos.respuestas.assign(16, RespuestaAviso::No);
        // Drops the random handlers still queued, so that the final save and close no longer
        // depend on chance.
        avisos.dialogos.clear();
        principal->Guardar();
        Cerrar();
        // Abrir returns null when the document cannot be opened, so this is the whole check.
        QVERIFY(Abrir("Prova", false));
    }

    // Ctrl+D and Ctrl+A reach the window while a text field has the focus; on a presented
    // document Ctrl+D writes nothing.
    void atajosDesdeUnCampo() {
        Crear("Prova", "INT12-0002.xml", false);
        {
            // The block ends the life of this AvisosGuion before the second one is created for the
            // presented document.
            AvisosGuion avisos;
            TFPIC* v = Abrir("Prova", false);
            auto* municipio = v->findChild<TPBEditEx*>(QStringLiteral("solmunif"));
            Teclear(municipio, QStringLiteral("Olot"));
            // Teclear left the field with Tab, so it gets the focus back: the shortcut has to be
            // sent from inside a text field.
            municipio->setFocus();
            QTest::keyClick(municipio, Qt::Key_D, Qt::ControlModifier);
            QCOMPARE(TSolicitud::Cargar(espacio->Documento("Prova")).Campo("solmunif"),
                     std::string("Olot"));
            // The window keeps the document's attachments element.
            QVERIFY(TSolicitud::Cargar(espacio->Documento("Prova")).Serializar().find("<anexos") !=
                    std::string::npos);
            // Ctrl+A validates: the error list has entries although Validar was not called here.
            QTest::keyClick(municipio, Qt::Key_A, Qt::ControlModifier);
            QVERIFY(dynamic_cast<TFErrores*>(principal->ListaErrores())->Entradas() > 0);
            Cerrar();
        }
        test::MarcarPresentada(espacio->Documento("Prova"), "Presentada", "123456");
        // The whole file is compared, so any write that alters the presented document is noticed,
        // not just a changed field.
        const std::string antes = test::LeerTodo(espacio->Documento("Prova"));
        AvisosGuion avisos;
        TFPIC* v = Abrir("Prova", false);
        v->Paginas()->setFocus();
        QTest::keyClick(v->Paginas(), Qt::Key_D, Qt::ControlModifier);
        QCOMPARE(test::LeerTodo(espacio->Documento("Prova")), antes);
    }

    // "Desa participant" runs the check of the field being typed in: 150 units (at most 99)
    // are refused and nothing is written.
    void desaParticipantCompruebaElCampo() {
        Crear("Prova", "COOP12-0004.xml", false);
        AvisosGuion avisos;
        TFPIC* v = Abrir("Prova", false);
        TPBEditEx* unidades = nullptr;
        // Participants are tried until one has a units field that can be typed in, because not
        // every expense line offers it; that participant stays selected.
        for (int fila = 1; fila <= v->Modelo()->NumParticipantes() && !unidades; ++fila) {
            v->SeleccionarParticipante(fila);
            for (TFrameDespesa* f : v->Frames())
                if (f->Campo("xml2Unitatspresent")->isEnabled())
                    unidades = f->Campo("xml2Unitatspresent");
        }
        QVERIFY(unidades);
        const std::string antes = test::LeerTodo(espacio->Documento("Prova"));
        // The page with the field is brought to the front first, since a widget on a hidden page
        // does not get the keyboard focus.
        v->Paginas()->setCurrentWidget(v->findChild<QWidget*>(QStringLiteral("detall_despeses")));
        unidades->setFocus();
        unidades->PonerTexto(QString());
        QTest::keyClicks(unidades, QStringLiteral("150"));
        // Sent with the focus still in the field. No Tab comes before it, so the check cannot have
        // been run by leaving the field.
        QTest::keyClick(unidades, Qt::Key_D, Qt::ControlModifier);
        QApplication::processEvents();
        QCOMPARE(avisos.Textos(),
                 QStringList{"El valor introduït ha de ser menor o igual que 99."});
        QCOMPARE(test::LeerTodo(espacio->Documento("Prova")), antes);
    }

    // After "Editar", the frames of a participant shown later follow their lines' rules: an
    // empty documentation field that applies to the line can be typed in.
    void editarYFramesPosteriores() {
        Crear("Prova", "INT12-0002.xml", false);
        test::MarcarPresentada(espacio->Documento("Prova"), "Presentada", "123456");
        AvisosGuion avisos;
        avisos.respuestas = {RespuestaAviso::Si};
        TFPIC* v = Abrir("Prova", false);
        // The queued yes answers the question asked here. The empty state that follows means the
        // document no longer counts as presented.
        principal->Editar();
        QCOMPARE(v->EstadoDocumento(), std::string());
        // Selected only after Editar, so its frames are shown under the new state.
        v->SeleccionarParticipante(2);
        int vistos = 0;
        for (TFrameDespesa* f : v->Frames())
            if (!f->Linea().panelCostVisible) {
                ++vistos;
                QCOMPARE(f->Campo("documentacio")->text(), QString());
                QVERIFY(f->Campo("documentacio")->isEnabled());
            }
        // Without a frame of this kind the loop would check nothing and still pass.
        QVERIFY(vistos > 0);
    }

    // Entering an empty field shows its help beside it without taking the keyboard: what
    // is typed at once lands in the field. F1 opens the help window itself.
    void ayudaAlEntrarSinTomarTeclado() {
        Crear("Prova", "INT12-0002.xml", false);
        AvisosGuion avisos;
        TFPIC* v = Abrir("Prova", false);
        auto* carrec = v->findChild<TPBEditEx*>(QStringLiteral("C_152"));
        auto* municipi = v->findChild<TPBEditEx*>(QStringLiteral("solmunif"));
        QVERIFY(carrec && carrec->text().isEmpty());
        avisos.dialogosMostrados.clear(); // the control panel of the first activation
        carrec->setFocus(Qt::MouseFocusReason);
        // Typed with no event processing in between, so if the help took the focus the keys would
        // be lost to it.
        QTest::keyClicks(carrec, QStringLiteral("Gerent"));
        QApplication::processEvents();
        QCOMPARE(carrec->text(), QStringLiteral("Gerent"));
        // The tip must not appear among the dialogs shown; it is looked up below as a child of the
        // window.
        QCOMPARE(avisos.dialogosMostrados, std::vector<QString>{});
        auto* tip = v->window()->findChild<TConsejoAyuda*>();
        QVERIFY(tip && tip->isVisible() && tip->Campo() == carrec);
        QVERIFY(!tip->Texto().isEmpty());
        municipi->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QCOMPARE(tip->Campo(), municipi); // the tip follows the focus
        QTest::keyClick(municipi, Qt::Key_F1);
        QCOMPARE(avisos.dialogosMostrados, std::vector<QString>{"vintara::TFTextoInformativo"});
    }

    void imprimirErroresConVistaPrevia() {
        Crear("Prova", "INT12-0002.xml", false);
        AvisosGuion avisos;
        avisos.respuestas = {RespuestaAviso::Ok, RespuestaAviso::Ok};
        QVERIFY(Abrir("Prova", false));
        // The list has to be filled before it can be printed.
        principal->Validar();
        auto* lista = dynamic_cast<TFErrores*>(principal->ListaErrores());
        QVERIFY(lista->Entradas() > 0);
        const auto pdf = tmp->ruta() / "errors.pdf";
        // Nobody operates the preview: the handler points its printer at a PDF file and raises
        // paintRequested, the signal by which the dialog asks for the pages to be drawn. With a
        // wrong document name it leaves before any PDF is written, and the text extraction below
        // then fails.
        avisos.dialogos.push_back([&](QDialog& d) {
            auto& vista = dynamic_cast<QPrintPreviewDialog&>(d);
            // The name print-to-file offers is Catalan.
            if (vista.printer()->docName() != QStringLiteral("errors"))
                return static_cast<int>(QDialog::Rejected);
            vista.printer()->setOutputFormat(QPrinter::PdfFormat);
            vista.printer()->setOutputFileName(QString::fromStdString(pdf.string()));
            emit vista.paintRequested(vista.printer());
            return static_cast<int>(QDialog::Accepted);
        });
        principal->ImprimirErrores();
        QCOMPARE(avisos.dialogosMostrados.back(), QStringLiteral("QPrintPreviewDialog"));
        // Needs the pdftotext program installed at this path; "-" sends the text to standard
        // output.
        const auto texto = test::Ejecutar({"/usr/bin/pdftotext", pdf.string(), "-"});
        QCOMPARE(texto.codigo, 0);
        // Only the first 20 characters are sought, and blanks are simplified on both sides,
        // because a long message may be broken over several lines in the PDF.
        const QString primero = QString::fromStdString(lista->Lista().Entradas().front().texto);
        QVERIFY2(
            QString::fromStdString(texto.out).simplified().contains(primero.left(20).simplified()),
            qPrintable(QString::fromStdString(texto.out)));
        QVERIFY(std::filesystem::exists(espacio->Raiz() / "errores.html"));
    }
};

// Supplies main with a QApplication and runs the private slots as tests. The moc file is included
// after it because the Q_OBJECT class is declared in this source and not in a header.
QTEST_MAIN(TstFPICUso)
#include "tst_fpic_uso.moc"
