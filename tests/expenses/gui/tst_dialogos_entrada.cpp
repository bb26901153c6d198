// The entry dialogs and pickers as a keyboard user meets them: partial amounts while
// typing, Enter moving on, a refused value stopping the accept, the mandatory fields in
// creation order, the date keys of the aid dialog and the month and year lists.
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "Soporte.h"
#include "expenses/LineaGasto.h"
#include "expenses/gui/TFEntradaPais.h"
#include "expenses/gui/TFFactura.h"
#include "expenses/gui/TFNomina.h"
#include "expenses/gui/TFSelectorLista.h"
#include "form/TablasJustificacion.h"
#include "form/gui/ControlesCampo.h"
#include "form/gui/TFmem2_5.h"
#include "help/gui/ConsejoAyuda.h"
#include "model/Mensajes.h"
#include "shell/gui/AvisosGuion.h"
#include "storage/EspacioTrabajo.h"
#include "storage/IdentidadAplicacion.h"

using namespace vintara;

namespace {

// Shows the dialog as the active window, so that the focus moves as on the screen.
void Mostrar(QDialog& d) {
    d.show();
    d.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&d));
}

void Teclear(TPBEditEx* e, const QString& texto) {
    e->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    QTest::keyClicks(e, texto);
}

// A whole invoice but for its payment date and the supplier's document.
void TeclearFactura(TDialogoEntrada& d) {
    for (auto [campo, valor] : {std::pair{"numfac", "F-1"},
                                {"proveidor", "P"},
                                {"datafactura", "10/05/2012"},
                                {"detallfac", "D"},
                                {"importbase", "100"},
                                {"importimp", "100"},
                                {"importiva", "21"},
                                {"importdezere", "21"},
                                {"paltres", "0"}})
        Teclear(d.Campo(campo), QString::fromLatin1(valor));
}

// A whole payroll but for the person's document.
void TeclearNomina(TDialogoEntrada& d) {
    for (auto [campo, valor] : {std::pair{"nom", "Anna"},
                                {"any", "2012"},
                                {"salaribrut", "30000"},
                                {"contcom", "30000"},
                                {"bonificacions", "0"},
                                {"quotap", "30"},
                                {"paltres", "0"},
                                {"horest", "1000"},
                                {"horesi", "500"}})
        Teclear(d.Campo(campo), QString::fromLatin1(valor));
}

// One document typed under one type of the drop-down "tipusdoc" (-1: none chosen).
struct PasoDocumento {
    int tipo;
    const char* tecleado;
    const char* queda; // "" when refused, with one message
};

// Types each document and leaves the field; a refused one is emptied, told with the
// catalogue's text and gets the focus back.
void ComprobarDocumentos(TDialogoEntrada& d, const char* campo, const char* otro,
                         std::initializer_list<PasoDocumento> pasos) {
    AvisosGuion avisos;
    Mostrar(d);
    for (const PasoDocumento& p : pasos) {
        avisos.mensajes.clear();
        d.Desplegable("tipusdoc")->setCurrentIndex(p.tipo);
        Teclear(d.Campo(campo), QString::fromLatin1(p.tecleado));
        d.Campo(otro)->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        const QString queda = QString::fromLatin1(p.queda);
        QCOMPARE(d.Campo(campo)->text(), queda);
        QCOMPARE(avisos.Textos().size(), queda.isEmpty() ? 1 : 0);
        if (queda.isEmpty()) {
            QVERIFY2(avisos.Textos().front().size() > 10, qPrintable(avisos.Textos().front()));
            QCOMPARE(QApplication::focusWidget(), d.Campo(campo));
        }
    }
}

// A document kept under one type and refused when the user then chooses another.
void ElegirOtroTipo(TDialogoEntrada& d, const char* campo, int tipo, const char* documento,
                    int otroTipo) {
    AvisosGuion avisos;
    Mostrar(d);
    QComboBox* tipos = d.Desplegable("tipusdoc");
    tipos->setCurrentIndex(tipo);
    d.Campo(campo)->setText(QString::fromLatin1(documento));
    tipos->setCurrentIndex(otroTipo);
    emit tipos->activated(otroTipo);
    QApplication::processEvents();
    QCOMPARE(d.Campo(campo)->text(), QString());
    QCOMPARE(avisos.Textos().size(), 1);
    QCOMPARE(QApplication::focusWidget(), d.Campo(campo));
}

} // namespace

class TstDialogosEntrada : public QObject {
    Q_OBJECT

    std::unique_ptr<test::CarpetaTemporal> tmp;
    std::unique_ptr<EspacioTrabajo> espacio;

private slots:
    void init() {
        tmp = std::make_unique<test::CarpetaTemporal>();
        espacio = std::make_unique<EspacioTrabajo>(tmp->ruta());
        espacio->Preparar();
    }

    // A lone "," or "." while typing an amount is not a number yet: nothing is computed
    // from it and nothing is reported until the field is left, then with the catalogue's
    // text, never a bare code.
    void importeAMedioEscribirNoRompe() {
        AvisosGuion avisos;
        TLineaGasto linea;
        TFNomina d(linea, 0, espacio->Raiz(), nullptr);
        Mostrar(d);
        for (auto [campo, valor] : {std::pair{"salaribrut", "30000"},
                                    {"contcom", "30000"},
                                    {"bonificacions", "0"},
                                    {"quotap", "30"}})
            Teclear(d.Campo(campo), QString::fromLatin1(valor));
        Teclear(d.Campo("horest"), QStringLiteral(","));
        QCOMPARE(d.Campo("costh")->text(), QString());
        QCOMPARE(avisos.Textos(), QStringList{});
        // Leaving "," in hours worked: refused with a readable text, the field emptied.
        d.Campo("horesi")->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QVERIFY(!avisos.Textos().isEmpty());
        for (const QString& t : avisos.Textos())
            QVERIFY2(t.size() > 10, qPrintable(t));
        Teclear(d.Campo("horest"), QStringLiteral("1000"));
        QCOMPARE(d.Campo("costh")->text(), QStringLiteral("39,00"));
        Teclear(d.Campo("horesi"), QStringLiteral(","));
        QCOMPARE(d.Campo("cost_total")->text(), QString());
        // Hours are shown whole once formatted, thousands separator included.
        QCOMPARE(d.Campo("horest")->text(), QStringLiteral("1.000,00"));
        // Ten characters may be typed in the salary, no more.
        d.Campo("salaribrut")->PonerTexto(QString());
        Teclear(d.Campo("salaribrut"), QStringLiteral("123456789012"));
        QCOMPARE(d.Campo("salaribrut")->text(), QStringLiteral("1234567890"));
    }

    // What an amount typed with ".", ",", grouping or the keypad's decimal key becomes on
    // leaving the field, in each kind of entry dialog: never a figure 100 times larger.
    void importesTecleadosConPuntoOComa() {
        struct Caso {
            QString teclas;    // "K" stands for the keypad's decimal key
            const char* queda; // "" when refused with one message
        };
        const Caso casos[] = {
            {QStringLiteral("1000.50"), "1.000,50"}, {QStringLiteral("1000,5"), "1.000,50"},
            {QStringLiteral("1.234"), "1.234,00"},   {QStringLiteral("1.234,5"), "1.234,50"},
            {QStringLiteral("0.5"), "0,50"},         {QStringLiteral("1.234K5"), "1.234,50"},
            {QStringLiteral("12,3."), "12,30"},      {QStringLiteral("1.23,4"), ""},
            {QStringLiteral("1.2.3"), ""},
        };
        TLineaGasto linea;
        TFFactura factura(linea, 0, espacio->Raiz(), nullptr);
        TFNomina nomina(linea, 0, espacio->Raiz(), nullptr);
        const std::pair<TDialogoEntrada*, const char*> dialogos[] = {{&factura, "importbase"},
                                                                     {&nomina, "salaribrut"}};
        for (auto [d, nombre] : dialogos) {
            AvisosGuion avisos;
            Mostrar(*d);
            TPBEditEx* campo = d->Campo(nombre);
            for (const Caso& c : casos) {
                avisos.mensajes.clear();
                campo->PonerTexto(QString());
                campo->setFocus(Qt::OtherFocusReason);
                QApplication::processEvents();
                for (QChar ch : c.teclas) {
                    if (ch == QLatin1Char('K'))
                        QTest::keyClick(campo, Qt::Key_Period, Qt::KeypadModifier);
                    else
                        QTest::keyClicks(campo, QString(ch));
                }
                d->Campo("observacions")->setFocus(Qt::TabFocusReason);
                QApplication::processEvents();
                const QString queda = QString::fromLatin1(c.queda);
                QCOMPARE(campo->text(), queda);
                if (queda.isEmpty())
                    QCOMPARE(avisos.Textos(), QStringList{QString::fromStdString(
                                                  ObtenerMensaje("2013", "cat", espacio->Raiz()))});
                else
                    QCOMPARE(avisos.Textos(), QStringList{});
            }
            d->hide();
        }
    }

    void enterPasaAlCampoSiguienteSinEscribir() {
        AvisosGuion avisos;
        TLineaGasto linea;
        TFNomina d(linea, 0, espacio->Raiz(), nullptr);
        Mostrar(d);
        Teclear(d.Campo("nom"), QStringLiteral("Anna"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), d.Campo("any"));
        Teclear(d.Campo("any"), QStringLiteral("2012"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter);
        QCOMPARE(QApplication::focusWidget(), d.Campo("salaribrut"));
        // No box, nothing written, the dialog still open.
        QCOMPARE(avisos.Textos(), QStringList{});
        QCOMPARE(linea.nominas.Celda(1, 1), std::string());
        QVERIFY(d.isVisible());
        // Enter in a wrong date: its check refuses it and the focus stays there.
        Teclear(d.Campo("inici"), QStringLiteral("31/02/2012"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        QCOMPARE(avisos.Textos().size(), 1);
        QCOMPARE(d.Campo("inici")->text(), QString());
        QCOMPARE(QApplication::focusWidget(), d.Campo("inici"));
    }

    void aceptarSeDetieneSiElCampoConFocoRechaza() {
        AvisosGuion avisos;
        TLineaGasto linea;
        TFNomina d(linea, 0, espacio->Raiz(), nullptr);
        Mostrar(d);
        TeclearNomina(d);
        Teclear(d.Campo("dni"), QStringLiteral("X"));
        // The end date is not optional in meaning once typed: a wrong one is never stored.
        Teclear(d.Campo("fi"), QStringLiteral("99/99/2012"));
        d.Aceptar();
        QCOMPARE(avisos.Textos().size(), 1);
        QCOMPARE(linea.nominas.Celda(1, 1), std::string());
        // Fixed, the same accept stores the row.
        Teclear(d.Campo("fi"), QStringLiteral("31/12/2012"));
        d.Aceptar();
        QCOMPARE(avisos.Textos().size(), 1);
        QCOMPARE(linea.nominas.Celda(1, 1), std::string("Anna"));
        QCOMPARE(linea.nominas.Celda(1, 12), std::string("31/12/2012"));
    }

    // Entering "Pagat" with nothing chosen shows its help beside it, never a window that
    // takes the keys; the focus coming back (help, folded list) is no entering. F1 opens
    // the help window.
    void ayudaDePagatSinTomarTeclado() {
        AvisosGuion avisos;
        TLineaGasto linea;
        TFFactura d(linea, 0, espacio->Raiz(), nullptr);
        Mostrar(d);
        QComboBox* pagat = d.Desplegable("pagat");
        auto consejo = [&] {
            QApplication::processEvents();
            auto* c = d.findChild<TConsejoAyuda*>();
            return c && c->isVisible() && c->Campo() == pagat;
        };
        pagat->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(consejo());
        QVERIFY(avisos.dialogosMostrados.empty());
        for (auto razon : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
            d.Campo("numfac")->setFocus(Qt::OtherFocusReason);
            pagat->setFocus(razon);
            QVERIFY(!consejo());
        }
        QTest::keyClick(pagat, Qt::Key_F1);
        QCOMPARE(avisos.dialogosMostrados, std::vector<QString>{"vintara::TFTextoInformativo"});
    }

    // Escape, Cancel·la or closing never drops typed work without a question; untouched
    // dialogs, and the add mode's form emptied by a write, close at once.
    void cancelarConDatosPregunta_data() {
        QTest::addColumn<QString>("tecleado");
        QTest::addColumn<int>("tecla"); // 0: the Cancel·la button
        QTest::addColumn<bool>("respuesta");
        QTest::addColumn<bool>("pregunta");
        QTest::newRow("buit, Escape") << QString() << int(Qt::Key_Escape) << false << false;
        QTest::newRow("teclejat, Escape, No") << "F-1" << int(Qt::Key_Escape) << false << true;
        QTest::newRow("teclejat, Escape, Sí") << "F-1" << int(Qt::Key_Escape) << true << true;
        QTest::newRow("teclejat, Cancel·la, No") << "F-1" << 0 << false << true;
    }
    void cancelarConDatosPregunta() {
        QFETCH(QString, tecleado);
        QFETCH(int, tecla);
        QFETCH(bool, respuesta);
        QFETCH(bool, pregunta);
        AvisosGuion avisos;
        avisos.respuestas = {respuesta ? RespuestaAviso::Si : RespuestaAviso::No};
        TLineaGasto linea;
        TFFactura d(linea, 0, espacio->Raiz(), nullptr);
        Mostrar(d);
        if (!tecleado.isEmpty())
            Teclear(d.Campo("numfac"), tecleado);
        if (tecla)
            QTest::keyClick(d.Campo("numfac"), Qt::Key(tecla));
        else
            d.findChild<QPushButton*>(QStringLiteral("BtnCancelar"))->click();
        QCOMPARE(avisos.mensajes.size(), std::size_t(pregunta ? 1 : 0));
        // Enter on the question keeps the typed work.
        if (pregunta)
            QCOMPARE(avisos.mensajes[0].botones, BotonesAviso::SiNoPorDefectoNo);
        const bool cerrado = !pregunta || respuesta;
        QCOMPARE(d.isVisible(), !cerrado);
        QCOMPARE(d.Campo("numfac")->text(), tecleado);
        if (cerrado)
            return;
        // After a row is added the emptied form closes without asking.
        d.Campo("numfac")->clear();
        TeclearFactura(d);
        Teclear(d.Campo("datapagament"), QStringLiteral("20/05/2012"));
        Teclear(d.Campo("nifproveidor"), QStringLiteral("B12345674"));
        d.Desplegable("pagat")->setCurrentIndex(1);
        d.Desplegable("tipusdoc")->setCurrentIndex(1);
        d.Aceptar();
        QCOMPARE(linea.facturas.Fila(1)[1], std::string("F-1"));
        QCOMPARE(d.Campo("numfac")->text(), QString());
        QTest::keyClick(d.Campo("numfac"), Qt::Key_Escape);
        QVERIFY(!d.isVisible());
        QCOMPARE(avisos.mensajes.size(), std::size_t(1));
    }

    // The first empty mandatory field is the first one created: "Pagat" comes before the
    // payment date and the supplier's document type after the supplier's document.
    void facturaObligatoriosEnOrdenDeCreacion() {
        AvisosGuion avisos;
        TLineaGasto linea;
        TFFactura d(linea, 0, espacio->Raiz(), nullptr);
        Mostrar(d);
        TeclearFactura(d);
        const std::pair<const char*, const char*> pasos[] = {{"", "Pagat"},
                                                             {"pagat", "Data pagament"},
                                                             {"datapagament", "NIF Proveïdor"},
                                                             {"nifproveidor", "Tipus document"}};
        for (const auto& [rellenar, falta] : pasos) {
            const std::string r = rellenar;
            if (r == "pagat")
                d.Desplegable("pagat")->setCurrentIndex(0);
            else if (r == "datapagament")
                Teclear(d.Campo(r), QStringLiteral("20/05/2012"));
            else if (r == "nifproveidor")
                Teclear(d.Campo(r), QStringLiteral("B12345678"));
            avisos.mensajes.clear();
            d.Aceptar();
            QCOMPARE(avisos.Textos(),
                     QStringList{QStringLiteral("El camp \"%1\" no pot estar buit.")
                                     .arg(QString::fromUtf8(falta))});
        }
        d.Desplegable("tipusdoc")->setCurrentIndex(2);
        avisos.mensajes.clear();
        d.Aceptar();
        QCOMPARE(avisos.Textos(), QStringList{});
        QCOMPARE(linea.facturas.Celda(1, 1), std::string("F-1"));
        QCOMPARE(linea.facturas.Celda(1, 10), std::string("121,00"));
    }

    // The supplier's or person's document follows the rule of the type chosen for it, when
    // it is left and when the type is chosen: written as the rule writes it, or refused.
    // Another type, or none, takes any text.
    void documentoSegunSuTipo() {
        TLineaGasto linea;
        {
            TFFactura f(linea, 0, espacio->Raiz(), nullptr);
            ComprobarDocumentos(f, "nifproveidor", "observacions",
                                {{-1, "b-1", "b-1"},
                                 {1, "b12345674", "B12345674"},
                                 {1, "12345678Z", ""},
                                 {0, "12345678z", "12345678Z"},
                                 {0, "B12345674", ""},
                                 {2, "b-1", "b-1"}});
        }
        {
            TFFactura f(linea, 0, espacio->Raiz(), nullptr);
            ElegirOtroTipo(f, "nifproveidor", 2, "12345678Z", 1);
        }
        {
            TFNomina n(linea, 0, espacio->Raiz(), nullptr);
            ComprobarDocumentos(n, "dni", "observacions",
                                {{-1, "x", "x"},
                                 {0, "x1234567l", "X1234567L"},
                                 {0, "12345678A", ""},
                                 {1, "12345678a", "12345678a"}});
        }
        {
            TFNomina n(linea, 0, espacio->Raiz(), nullptr);
            ElegirOtroTipo(n, "dni", 1, "B12345674", 0);
        }
        QCOMPARE(linea.facturas.Celda(1, 1), std::string());
        QCOMPARE(linea.nominas.Celda(1, 0), std::string());
    }

    // Editing a row shows it whole, drop-downs included, and accepting writes that row
    // back with only what was changed: no row added.
    void editarUnaFilaLaMuestraYLaGuarda() {
        AvisosGuion avisos;
        TLineaGasto linea;
        // An invoice's document type is derived from its document: accepted unchanged.
        for (auto [nif, tipo] :
             {std::pair{"12345678Z", 0}, {"B12345674", 1}, {"B99999990", 2}, {"FR-1", 2}}) {
            linea.facturas.Vaciar();
            {
                TFFactura f(linea, 0, espacio->Raiz(), nullptr);
                Mostrar(f);
                TeclearFactura(f);
                Teclear(f.Campo("datapagament"), QStringLiteral("20/05/2012"));
                f.Desplegable("pagat")->setCurrentIndex(1);
                f.Desplegable("tipusdoc")->setCurrentIndex(tipo);
                Teclear(f.Campo("nifproveidor"), QString::fromLatin1(nif));
                f.Aceptar();
            }
            QCOMPARE(avisos.Textos(), QStringList{});
            std::vector<std::string> fila = linea.facturas.Fila(1);
            QCOMPARE(fila[2], std::string(nif));
            {
                TFFactura f(linea, 1, espacio->Raiz(), nullptr);
                Mostrar(f);
                QCOMPARE(f.BotonAceptar()->text(), QStringLiteral("Accepta"));
                QCOMPARE(f.Desplegable("tipusdoc")->currentIndex(), tipo);
                f.Aceptar();
                QCOMPARE(avisos.Textos(), QStringList{});
                QCOMPARE(f.result(), static_cast<int>(QDialog::Accepted));
            }
            QCOMPARE(linea.facturas.Fila(1), fila);
        }
        {
            TFFactura f(linea, 1, espacio->Raiz(), nullptr);
            Mostrar(f);
            QCOMPARE(f.Campo("numfac")->text(), QStringLiteral("F-1"));
            QCOMPARE(f.Campo("importpres")->text(), QStringLiteral("121,00"));
            QCOMPARE(f.Desplegable("pagat")->currentText(), QStringLiteral("NO"));
            Teclear(f.Campo("proveidor"), QStringLiteral("Q"));
            f.Aceptar();
            QCOMPARE(f.result(), static_cast<int>(QDialog::Accepted));
        }
        std::vector<std::string> fila = linea.facturas.Fila(1);
        QCOMPARE(fila[3], std::string("Q"));
        QCOMPARE(linea.facturas.NumFilas(), 2);

        // A payroll's document type is the one its document passes.
        for (auto [dni, tipo] : {std::pair{"12345678Z", 0}, {"P-7", 1}}) {
            linea.nominas.Vaciar();
            {
                TFNomina n(linea, 0, espacio->Raiz(), nullptr);
                Mostrar(n);
                TeclearNomina(n);
                Teclear(n.Campo("dni"), QString::fromLatin1(dni));
                n.Aceptar();
            }
            QCOMPARE(avisos.Textos(), QStringList{});
            std::vector<std::string> nomina = linea.nominas.Fila(1);
            QCOMPARE(nomina[0], std::string(dni));
            TFNomina n(linea, 1, espacio->Raiz(), nullptr);
            Mostrar(n);
            QCOMPARE(n.Desplegable("tipusdoc")->currentIndex(), tipo);
            QCOMPARE(n.Campo("costh")->text(), QString::fromStdString(nomina[9]));
            Teclear(n.Campo("nom"), QStringLiteral("Berta"));
            n.Aceptar();
            QCOMPARE(n.result(), static_cast<int>(QDialog::Accepted));
            nomina[1] = "Berta";
            QCOMPARE(linea.nominas.Fila(1), nomina);
            QCOMPARE(linea.nominas.NumFilas(), 2);
        }

        const std::vector<std::string> pais{"Franca", "1", "10", "", ""};
        for (int c = 0; c < 5; ++c)
            linea.paises.FijarCelda(1, c, pais[static_cast<std::size_t>(c)]);
        TFEntradaPais p(linea, 1, espacio->Raiz(), nullptr);
        Mostrar(p);
        QCOMPARE(p.Campo("uni_apro")->text(), QStringLiteral("10"));
        Teclear(p.Campo("uni_pre"), QStringLiteral("5"));
        Teclear(p.Campo("documentacio"), QStringLiteral("Informe"));
        p.Aceptar();
        QCOMPARE(avisos.Textos(), QStringList{});
        QCOMPARE(linea.paises.Fila(1),
                 (std::vector<std::string>{"Franca", "1", "10", "5", "Informe"}));
        QCOMPARE(linea.paises.NumFilas(), 2);
    }

    void ayudaFechasSoloAdmitenTeclasDeFecha() {
        AvisosGuion avisos;
        TTabla tabla = NuevaTablaAjuts();
        TFmem2_5 d(TDialogoAyuda::Afegir(tabla), espacio->Raiz(), nullptr);
        Mostrar(d);
        for (const char* campo : {"datasol", "datacon"}) {
            Teclear(d.Campo(campo), QStringLiteral("1a2/b0-3,x"));
            QCOMPARE(d.Campo(campo)->text(), QStringLiteral("12/0-3"));
        }
    }

    // Every month of the shipped list is shown and returned with its accents; every year too.
    void selectoresDeMesYAnyo() {
        const QStringList meses = {"Gener",    "Febrer",  "Març",     "Abril",
                                   "Maig",     "Juny",    "Juliol",   "Agost",
                                   "Setembre", "Octubre", "Novembre", "Desembre"};
        const auto listas = espacio->Raiz() / std::string(IdentidadAplicacion::CarpetaListados);
        for (int i = 0; i < meses.size(); ++i) {
            AvisosGuion avisos;
            avisos.dialogos.push_back([&](QDialog& d) {
                auto& s = dynamic_cast<TFSelectorLista&>(d);
                if (s.Lista()->rowCount() != meses.size())
                    return static_cast<int>(QDialog::Rejected);
                s.Lista()->selectRow(i);
                return static_cast<int>(QDialog::Accepted);
            });
            const auto r = ElegirDeLista(nullptr, QStringLiteral("Mesos"), listas / "mesos.bd");
            QVERIFY(r);
            QCOMPARE(QString::fromStdString(*r), meses[i] + " ");
        }
        // Years: the list shows each line of the file, and the title names the list.
        const auto anyos = CargarListaCodigos(listas / "anyos.bd");
        QVERIFY(anyos.size() >= 30);
        TFSelectorLista s(QStringLiteral("Anys"), QStringLiteral("Anys"), anyos);
        QCOMPARE(s.Lista()->rowCount(), static_cast<int>(anyos.size()));
        QCOMPARE(s.Lista()->horizontalHeaderItem(0)->text(), QStringLiteral("Anys"));
        for (int i = 0; i < s.Lista()->rowCount(); ++i)
            QCOMPARE(s.Lista()->item(i, 0)->text(),
                     QString::fromStdString(anyos[static_cast<std::size_t>(i)].etiqueta + " "));
        // Enter in the list accepts the selected row.
        Mostrar(s);
        s.Lista()->setFocus();
        s.Lista()->selectRow(2);
        QTest::keyClick(s.Lista(), Qt::Key_Return);
        QCOMPARE(s.result(), static_cast<int>(QDialog::Accepted));
        QCOMPARE(s.Resultado(), anyos[2].etiqueta + " ");
    }
};

QTEST_MAIN(TstDialogosEntrada)
#include "tst_dialogos_entrada.moc"
