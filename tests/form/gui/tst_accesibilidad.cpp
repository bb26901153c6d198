// Keyboard and screen-reader access over every page of a real document window, its expense
// frames and every dialog: each control the focus can reach has an accessible name, each
// answer box is read with its question, each description is the help of its own field, each
// label with an Alt+letter has a buddy, no Alt+letter is used twice in one page or dialog
// (nor by the main window's menus, which share the document window's keyboard), and the keys
// do reach their fields.
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QWizard>
#include <functional>
#include <map>

#include "PruebaVentanas.h"
#include "Soporte.h"
#include "VentanaPrueba.h"
#include "config/gui/TFAcrobat.h"
#include "config/gui/TFConfcentral.h"
#include "config/gui/TFJava.h"
#include "expenses/LineaGasto.h"
#include "expenses/gui/TFEntradaPais.h"
#include "expenses/gui/TFFactura.h"
#include "expenses/gui/TFImportacion.h"
#include "expenses/gui/TFNomina.h"
#include "expenses/gui/TFSelectorLista.h"
#include "expenses/gui/TFrameDespesa.h"
#include "form/Justificacion.h"
#include "form/OtrasAyudas.h"
#include "form/PaginasJustificacion.h"
#include "form/TablasJustificacion.h"
#include "form/gui/ControlesCampo.h"
#include "form/gui/SolicitudVentana.h"
#include "form/gui/TFErrores.h"
#include "form/gui/TFPIC.h"
#include "form/gui/TFResumenPresupuesto.h"
#include "form/gui/TFmem2_5.h"
#include "help/gui/TFEsperaTrabajo.h"
#include "help/gui/VentanasAyuda.h"
#include "model/NormalizarProyecto.h"
#include "server/gui/TFConexionInternet.h"
#include "server/gui/TFConfirmacion.h"
#include "server/gui/TFPresentar.h"
#include "server/gui/TFSocket.h"
#include "server/tfConexion.h"
#include "shell/AlmacenSolicitudes.h"
#include "shell/gui/Accesibilidad.h"
#include "shell/gui/AvisosGuion.h"
#include "shell/gui/TArranque.h"
#include "shell/gui/TFPrincipal.h"
#include "shell/gui/TFRenombre.h"
#include "shell/gui/TForm4.h"
#include "shell/gui/TNsolicitud.h"
#include "shell/gui/TUPanel.h"
#include "storage/Utilidades/Ficheros.h"
#include "storage/Utilidades/SistemaFalso.h"

using namespace vintara;
using namespace Qt::Literals::StringLiterals;

namespace {

// The Alt+letter of a text as Qt reads it: the character after a single "&".
QChar Letra(const QString& t) {
    for (int i = 0; i + 1 < t.size(); ++i) {
        if (t[i] != u'&')
            continue;
        if (t[i + 1] != u'&')
            return t[i + 1].toLower();
        ++i;
    }
    return {};
}

bool EsEntradaPrueba(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QAbstractItemView*>(w);
}

// Inputs that are parts of another input (a drop-down's list, a spin box's editor) are
// named through their owner.
bool Parte(const QWidget* w, const QWidget* raiz) {
    for (const QWidget* p = w->parentWidget(); p && p != raiz; p = p->parentWidget())
        if (EsEntradaPrueba(p))
            return true;
    return false;
}

QString Nombre(const QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                     : w->objectName();
}

// The words a reader says, lower case and without accents, those of three letters or more
// that carry meaning.
QStringList Palabras(const QString& t) {
    static const QStringList vacias = {u"del"_s, u"dels"_s, u"les"_s, u"els"_s,
                                       u"per"_s, u"amb"_s,  u"una"_s};
    QString plano = t.normalized(QString::NormalizationForm_D).toLower();
    plano.remove(QRegularExpression(u"\\p{Mn}"_s));
    QStringList r;
    for (const QString& p : plano.split(QRegularExpression(u"[^a-z0-9]+"_s), Qt::SkipEmptyParts))
        if (p.size() >= 3 && !vacias.contains(p))
            r << p;
    return r;
}

// Each help page as a reader gives it (a field's description), with the page's title.
const std::map<QString, QString>& TitulosAyuda() {
    static const std::map<QString, QString> titulos = [] {
        std::map<QString, QString> m;
        const QDir carpeta(QString::fromStdString((test::Recursos() / "Ajuda").string()));
        const QRegularExpression titulo(u"<title>(.*)</title>"_s);
        for (const QString& f : carpeta.entryList({u"*.rvf"_s}, QDir::Files)) {
            const QString ruta = carpeta.filePath(f);
            QFile fichero(ruta);
            if (!fichero.open(QIODevice::ReadOnly))
                continue;
            const auto t = titulo.match(QString::fromUtf8(fichero.readAll()));
            const QString texto = DescripcionDeAyuda(ruta.toStdString());
            if (t.hasMatch() && !texto.isEmpty())
                m[texto] = t.captured(1);
        }
        return m;
    }();
    return titulos;
}

// What a reader says of every control the focus reaches and of every button: a name; for a bare
// "Sí"/"No" box, its question too (in its name or as the title of its group); and, for a
// description taken from a help page, a page about this control (its title's words are in the
// control's name).
bool ComprobarLectura(QWidget* raiz, const QString& donde) {
    QList<QWidget*> controles = raiz->findChildren<QWidget*>();
    controles.prepend(raiz);
    for (QWidget* w : controles) {
        // A widget whose focus goes to another (a tab widget's to its tab bar) is read as that.
        // Buttons the mouse alone reaches (a bar's button of the commands that do not fit)
        // are read too, also those inside a field (the one that empties it).
        const bool enfocable = (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy();
        // A table is read by its cells, not by its widgets (its corner button).
        const bool boton = qobject_cast<QAbstractButton*>(w) &&
                           !qobject_cast<QAbstractItemView*>(w->parentWidget());
        if ((!enfocable && !boton) || (!boton && Parte(w, raiz)))
            continue;
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
        const QString n = i ? i->text(QAccessible::Name).trimmed() : QString();
        if (n.isEmpty()) {
            QTest::qFail(qPrintable(donde + ": " + Nombre(w) + " no té nom accessible"), __FILE__,
                         __LINE__);
            return false;
        }
        if (const auto* b = qobject_cast<const QCheckBox*>(w)) {
            const QString resposta = TextoAccesible(b->text());
            bool enGrupo = false;
            for (const QWidget* p = w->parentWidget(); p && !enGrupo; p = p->parentWidget())
                if (const auto* g = qobject_cast<const QGroupBox*>(p))
                    enGrupo = !g->title().trimmed().isEmpty();
            if ((resposta == u"Sí"_s || resposta == u"No"_s) && n == resposta && !enGrupo) {
                QTest::qFail(qPrintable(donde + ": " + Nombre(w) + " es llegeix " + n +
                                        " sense la pregunta"),
                             __FILE__, __LINE__);
                return false;
            }
        }
        const QString d = i->text(QAccessible::Description).simplified();
        const auto t = TitulosAyuda().find(d);
        if (d.isEmpty() || t == TitulosAyuda().end())
            continue;
        const QStringList deNombre = Palabras(n);
        const QStringList deTitulo = Palabras(t->second);
        if (std::none_of(deTitulo.begin(), deTitulo.end(),
                         [&](const QString& p) { return deNombre.contains(p); })) {
            QTest::qFail(qPrintable(donde + ": " + Nombre(w) + " (" + n +
                                    ") es descriu amb l'ajuda de " + t->second),
                         __FILE__, __LINE__);
            return false;
        }
    }
    return true;
}

// A field one types in (its label must have an Alt+letter): by default, one enabled and not
// read-only now.
bool EditableAhora(const QWidget* w) {
    const auto* e = qobject_cast<const QLineEdit*>(w);
    return w->isEnabled() && !(e && e->isReadOnly());
}

// Every check of one page or dialog; `ocupadas` are the letters of the window around it.
// Returns how many labels carry an Alt+letter.
int Comprobar(QWidget* raiz, const QString& donde, QString ocupadas = {},
              const std::function<bool(const QWidget*)>& editable = EditableAhora) {
    int conLetra = 0;
    for (const QAbstractButton* b : raiz->findChildren<QAbstractButton*>()) {
        const QChar l = Letra(b->text());
        if (l.isNull())
            continue;
        if (ocupadas.contains(l)) {
            QTest::qFail(qPrintable(donde + ": Alt+" + l + " repetida a " + b->text()), __FILE__,
                         __LINE__);
            return -1;
        }
        ocupadas += l;
    }
    for (const QLabel* e : raiz->findChildren<QLabel*>()) {
        const QChar l = Letra(e->text());
        if (e->buddy() && l.isNull() && editable(e->buddy())) {
            QTest::qFail(qPrintable(donde + ": l'etiqueta " + e->text() + " no té Alt+lletra"),
                         __FILE__, __LINE__);
            return -1;
        }
        if (l.isNull())
            continue;
        if (!e->buddy() || ocupadas.contains(l)) {
            QTest::qFail(qPrintable(donde + ": " + e->text() +
                                    (e->buddy() ? " repeteix Alt+" + QString(l) : " sense camp")),
                         __FILE__, __LINE__);
            return -1;
        }
        ocupadas += l;
        ++conLetra;
    }
    // A button read out as "..." or "X" tells nothing: its name needs a word.
    for (QAbstractButton* b : raiz->findChildren<QAbstractButton*>()) {
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(b);
        const QString n = i ? i->text(QAccessible::Name).trimmed() : QString();
        if (!n.isEmpty() &&
            (n.size() < 2 || !n.contains(QRegularExpression(QStringLiteral("\\w"))))) {
            QTest::qFail(qPrintable(donde + ": " + Nombre(b) + " es llegeix com a " + n), __FILE__,
                         __LINE__);
            return -1;
        }
    }
    for (QWidget* w : raiz->findChildren<QWidget*>()) {
        if (!EsEntradaPrueba(w) || Parte(w, raiz))
            continue;
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
        if (w->accessibleName().trimmed().isEmpty() || !i ||
            i->text(QAccessible::Name).trimmed().isEmpty()) {
            QTest::qFail(qPrintable(donde + ": " + Nombre(w) + " no té nom accessible"), __FILE__,
                         __LINE__);
            return -1;
        }
    }
    return ComprobarLectura(raiz, donde) ? conLetra : -1;
}

QString LetrasMenus(QMenuBar* barra) {
    QString letras;
    for (const QAction* a : barra->actions())
        if (const QChar l = Letra(a->text()); !l.isNull())
            letras += l;
    return letras;
}

} // namespace

class TstAccesibilidad : public test::PruebaVentanas {
    Q_OBJECT

private slots:
    void init() { AbrirPrincipal(); }
    void cleanup() { CerrarPrincipal(); }

    void paginasYFramesDeLaVentana() {
        AvisosGuion avisos;
        test::CrearJustificacionPrueba(*espacio, "Prova");
        TFPIC* v = test::AbrirVentanaPrueba(*principal, "Prova");
        QVERIFY(v);
        const QString menus = LetrasMenus(principal->menuBar());
        QVERIFY(menus.size() >= 5);
        int paginas = 0;
        for (const TDescripcionPagina& p : PaginasJustificacion()) {
            QWidget* pagina = v->findChild<QWidget*>(
                QString::fromUtf8(p.nombre.data(), qsizetype(p.nombre.size())));
            QVERIFY2(pagina, p.nombre.data());
            if (p.nombre == "detall_despeses")
                continue; // only the expense frames, one shown at a time: checked below
            // Whatever the document's state enables now, every field the user fills in has
            // its letter; those the system fills in may go without.
            QStringList rellenar;
            for (const auto& c : p.campos)
                if (!c.soloLectura && !c.oculto)
                    rellenar << QString::fromUtf8(c.nombre.data(), qsizetype(c.nombre.size()));
            const int letras =
                Comprobar(pagina, pagina->objectName(), menus,
                          [&](const QWidget* w) { return rellenar.contains(w->objectName()); });
            QVERIFY(letras >= 0);
            ++paginas;
        }
        QCOMPARE(paginas, int(PaginasJustificacion().size()) - 1);
        // Each answer box of every page, shown or not, is read with the question it answers,
        // and one with a help page is described by it.
        int casillas = 0;
        for (const TDescripcionCampo* c : CamposJustificacion()) {
            if (c->tipo != TipoCampo::Casilla)
                continue;
            ++casillas;
            const QString nombre = QString::fromUtf8(c->nombre.data(), qsizetype(c->nombre.size()));
            auto* b = v->findChild<QCheckBox*>(nombre);
            QVERIFY2(b, qPrintable(nombre));
            const auto g =
                std::find_if(GruposJustificacion().begin(), GruposJustificacion().end(),
                             [&](const TGrupoCasillas& x) { return x.nombre == c->grupo; });
            QVERIFY2(g != GruposJustificacion().end(), qPrintable(nombre));
            const QString pregunta = QString::fromUtf8(g->texto.data(), qsizetype(g->texto.size()));
            QAccessibleInterface* i = QAccessible::queryAccessibleInterface(b);
            QVERIFY2(i->text(QAccessible::Name).contains(pregunta, Qt::CaseInsensitive),
                     qPrintable(nombre + ": " + i->text(QAccessible::Name)));
            QVERIFY2(i->text(QAccessible::Name).endsWith(b->text()), qPrintable(nombre));
            QCOMPARE(i->text(QAccessible::Description).isEmpty(), c->ayuda == 0);
        }
        QCOMPARE(casillas, 12);
        QVERIFY(!v->Frames().empty());
        for (TFrameDespesa* f : v->Frames())
            QVERIFY(Comprobar(f, f->objectName(), menus) > 0);
        // The window around them: its tabs, its scroll boxes, the main window's bars.
        QVERIFY(ComprobarLectura(principal.get(), QStringLiteral("TFPrincipal")));

        // What a screen reader says of a field: its label, then its help.
        auto* dni = v->findChild<QLineEdit*>(QStringLiteral("soldni"));
        QCOMPARE(dni->accessibleName(), QStringLiteral("DNI"));
        auto* nombre = v->findChild<QLineEdit*>(QStringLiteral("solnombre"));
        QCOMPARE(nombre->accessibleName(), QStringLiteral("Nom del sol·licitant"));
        QVERIFY2(nombre->accessibleDescription().startsWith(QStringLiteral("Escrigui el nom")),
                 qPrintable(nombre->accessibleDescription()));

        // The keys themselves: Alt+letter of a label reaches its field, wherever the focus is.
        principal->OmitirPanelInicial();
        avisos.dialogos.push_back([](QDialog&) { return int(QDialog::Accepted); });
        principal->showMaximized();
        v->Paginas()->setCurrentIndex(0);
        QApplication::setActiveWindow(principal.get());
        QVERIFY(QTest::qWaitForWindowActive(principal.get()));
        QList<QLabel*> etiquetas;
        for (QLabel* e : v->Paginas()->widget(0)->findChildren<QLabel*>())
            if (e->buddy() && e->buddy()->isEnabled() && !Letra(e->text()).isNull())
                etiquetas << e;
        QVERIFY(etiquetas.size() >= 2);
        for (QLabel* e : {etiquetas.first(), etiquetas.last()}) {
            QWidget* otro =
                (e == etiquetas.first() ? etiquetas.last() : etiquetas.first())->buddy();
            otro->setFocus();
            QTRY_COMPARE(QApplication::focusWidget(), otro);
            QTest::keyClick(otro, Letra(e->text()).toLatin1(), Qt::AltModifier);
            QTRY_COMPARE(QApplication::focusWidget(), e->buddy());
        }
    }

    // Ctrl+S saves as Ctrl+D does; Ctrl+O opens the control panel, Ctrl+Q leaves; no key of
    // the main window is given to two commands.
    void atajosDeTeclado() {
        QCOMPARE(principal->Accion(QStringLiteral("Guardar"))->shortcut(),
                 QKeySequence(Qt::CTRL | Qt::Key_S));
        QCOMPARE(principal->Accion(QStringLiteral("Panel"))->shortcut(),
                 QKeySequence(Qt::CTRL | Qt::Key_O));
        QCOMPARE(principal->Accion(QStringLiteral("Salir"))->shortcut(),
                 QKeySequence(Qt::CTRL | Qt::Key_Q));
        AvisosGuion avisos;
        test::CrearJustificacionPrueba(*espacio, "Prova");
        TFPIC* v = test::AbrirVentanaPrueba(*principal, "Prova");
        QVERIFY(v);
        QStringList teclas;
        for (const QAction* a : principal->findChildren<QAction*>())
            for (const QKeySequence& k : a->shortcuts()) {
                const QString t = k.toString();
                QVERIFY2(!teclas.contains(t), qPrintable(t));
                teclas << t;
            }

        // The important-information notice of the first activation is read and closed.
        avisos.dialogos.push_back([](QDialog&) { return int(QDialog::Accepted); });
        principal->OmitirPanelInicial();
        principal->showMaximized();
        QApplication::setActiveWindow(principal.get());
        QVERIFY(QTest::qWaitForWindowActive(principal.get()));
        const std::string abans = test::LeerTodo(espacio->Documento("Prova"));
        auto* carrec = v->findChild<QLineEdit*>(QStringLiteral("C_152"));
        carrec->setFocus();
        QTest::keyClicks(carrec, QStringLiteral("GERENT"));
        QTest::keyClick(carrec, Qt::Key_S, Qt::ControlModifier);
        QTRY_VERIFY(test::LeerTodo(espacio->Documento("Prova")) != abans);
        QCOMPARE(
            QString::fromStdString(TSolicitud::Cargar(espacio->Documento("Prova")).Campo("C_152")),
            QStringLiteral("GERENT"));
        QVERIFY2(avisos.imprevistos == 0, qPrintable(avisos.Textos().join(u'|') + " / " +
                                                     QStringList(avisos.dialogosMostrados.begin(),
                                                                 avisos.dialogosMostrados.end())
                                                         .join(u'|')));
    }

    // The dialogs as the window opens them, filled with the document's data, are read the
    // same way.
    void dialogosComLesObreLaFinestra() {
        AvisosGuion avisos;
        TArranque arranque;
        RegistrarVentanasAyuda(arranque);
        arranque.Ejecutar(*principal);
        // A project abroad: its lines have countries.
        TJustificacion::Nueva("Prova",
                              NormalizarProyecto(TXml::Leer(
                                  LeerFichero(test::Fixtures() / "proyectos" / "COOP12-0004.xml"))),
                              false)
            .GuardarSolicitud(espacio->Documento("Prova"));
        TFPIC* v = test::AbrirVentanaPrueba(*principal, "Prova");
        QVERIFY(v);
        QStringList leidos;
        auto leer = [&](QDialog& d) {
            const QString clase = QString::fromLatin1(d.metaObject()->className());
            if (ComprobarLectura(&d, clase))
                leidos << clase;
            return int(QDialog::Rejected);
        };
        for (const char* m : {"Acercade", "Funcajuda", "Privacidad", "InformacionImportante"}) {
            avisos.dialogos.push_back(leer);
            QVERIFY2(principal->EjecutarManejador(QString::fromLatin1(m)), m);
        }
        avisos.dialogos.push_back(leer);
        principal->Panel();
        TFrameDespesa* f = v->Frames().front();
        for (const ListaGasto l : {ListaGasto::Facturas, ListaGasto::Nominas}) {
            avisos.dialogos.push_back(leer);
            f->Afegir(l);
        }
        // Countries are only edited, on a line that has them.
        const auto frames = v->Frames();
        const auto conPaises = std::find_if(frames.begin(), frames.end(), [](TFrameDespesa* x) {
            return !x->Linea().paises.Celda(1, 0).empty();
        });
        QVERIFY(conPaises != frames.end());
        avisos.dialogos.push_back(leer);
        (*conPaises)->Editar(ListaGasto::Paises);
        avisos.dialogos.push_back(leer);
        f->Importar(std::nullopt);
        auto* ajuts = v->findChild<QPushButton*>(QStringLiteral("mem2_5_afegir"));
        QVERIFY(ajuts);
        avisos.dialogos.push_back(leer);
        ajuts->click();
        QCOMPARE(leidos,
                 (QStringList{u"vintara::TFTextoInformativo"_s, u"vintara::TFTextoInformativo"_s,
                              u"vintara::TFTextoInformativo"_s, u"vintara::TFTextoInformativo"_s,
                              u"vintara::TUPanel"_s, u"vintara::TFFactura"_s,
                              u"vintara::TFNomina"_s, u"vintara::TFEntradaPais"_s,
                              u"vintara::TFImportacion"_s, u"vintara::TFmem2_5"_s}));
        QVERIFY2(avisos.imprevistos == 0, qPrintable(avisos.Textos().join(u'|')));
    }

    void dialogos() {
        AvisosGuion avisos;
        const TSistemaFalso sistema;
        TLineaGasto linea;
        TTabla ajuts = NuevaTablaAjuts();
        TAlmacenSolicitudes almacen(espacio->RutaSolicitudes());
        tfConexion conexion;
        TSolicitudVentana solicitud(*principal);
        std::vector<std::unique_ptr<QWidget>> dialogos;
        dialogos.emplace_back(new TNsolicitud(*espacio));
        dialogos.emplace_back(new TFRenombre(almacen, "Prova"));
        dialogos.emplace_back(new TForm4);
        dialogos.emplace_back(new TUPanel(*principal));
        dialogos.emplace_back(new TFConexionInternet(*espacio, sistema));
        dialogos.emplace_back(new TFNomina(linea, 0, espacio->Raiz()));
        dialogos.emplace_back(new TFFactura(linea, 0, espacio->Raiz()));
        dialogos.emplace_back(new TFEntradaPais(linea, 0, espacio->Raiz()));
        dialogos.emplace_back(new TFmem2_5(TDialogoAyuda::Afegir(ajuts), espacio->Raiz()));
        dialogos.emplace_back(
            new TFSelectorLista(QStringLiteral("Mesos"), QStringLiteral("Mes"),
                                CargarListaCodigos(espacio->Fichero("Llistats/mesos.bd"))));
        dialogos.emplace_back(new TFJava(*espacio, sistema));
        dialogos.emplace_back(new TFAcrobat(QStringLiteral("Cal un visor de PDF.")));
        dialogos.emplace_back(new TFConfcentral(*espacio));
        dialogos.emplace_back(new TFConfirmacion);
        dialogos.emplace_back(new TFPresentar("Error", espacio->Fichero("Ajuda")));
        dialogos.emplace_back(new TFInformacionSinCodigo);
        dialogos.emplace_back(new TFSocket(conexion));
        dialogos.emplace_back(new TFTextoInformativo(QStringLiteral("Informació")));
        dialogos.emplace_back(new TFErrores(*principal));
        dialogos.emplace_back(new TFResumenPresupuesto(nullptr, solicitud));
        dialogos.emplace_back(new TFEsperaTrabajo(QStringLiteral("Un moment."), nullptr));
        for (const auto& d : dialogos)
            QVERIFY(Comprobar(d.get(), QString::fromLatin1(d->metaObject()->className())) >= 0);
        // The import wizard: one page at a time, beside the wizard's own buttons.
        TFImportacion asistente(linea, espacio->Raiz(), std::nullopt, std::nullopt);
        QString botones;
        for (const auto b : {QWizard::BackButton, QWizard::NextButton, QWizard::FinishButton,
                             QWizard::CancelButton})
            if (const QChar l = Letra(asistente.buttonText(b)); !l.isNull())
                botones += l;
        for (const int id : asistente.pageIds())
            QVERIFY(Comprobar(asistente.page(id), QStringLiteral("TFImportacion %1").arg(id),
                              botones) >= 0);
        QVERIFY(ComprobarLectura(&asistente, QStringLiteral("TFImportacion")));
        // The dialogs one types into give their labels letters.
        for (int i : {0, 1, 2, 4, 5, 6, 8})
            QVERIFY2(Comprobar(dialogos[std::size_t(i)].get(), {}) > 0,
                     dialogos[std::size_t(i)]->metaObject()->className());
    }
};

QTEST_MAIN(TstAccesibilidad)
#include "tst_accesibilidad.moc"
