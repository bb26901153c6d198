// The undo bridge of the justification window on its own: which edits become steps, which
// join one step, what is never recorded, and that a step is put back through the window's
// hooks (the controls shown again before the place of the step comes into view).
#include <QTest>
#include <QUndoStack>
#include <QWidget>

#include "PruebaVentanas.h"
#include "Soporte.h"
#include "expenses/gui/TFrameDespesa.h"
#include "form/Justificacion.h"
#include "form/ModosJustificacion.h"
#include "form/gui/PuenteDeshacer.h"
#include "form/gui/SolicitudVentana.h"
#include "model/NormalizarProyecto.h"
#include "storage/Utilidades/Ficheros.h"

using namespace vintara;

namespace {

enum class Bloqueo { Volcando, Cargando, Bloqueado };

} // namespace

class TstPuenteDeshacer : public test::PruebaVentanas {
    Q_OBJECT

    // What the window's side of the bridge saw, in order.
    QStringList sucesos;
    std::unique_ptr<QWidget> ventana;
    std::unique_ptr<TSolicitudVentana> s;
    std::unique_ptr<TPuenteDeshacer> puente;

    void Escribir(const std::string& campo, const std::string& valor, bool cerrar) {
        s->j->PonerCampo(campo, valor);
        puente->RegistrarPagina({}, campo, cerrar);
    }

private slots:
    void init() {
        AbrirPrincipal();
        ventana = std::make_unique<QWidget>();
        s = std::make_unique<TSolicitudVentana>(*principal);
        const TXml datos =
            TXml::Leer(LeerFichero(test::Fixtures() / "proyectos" / "IND12-0001.xml"));
        s->j.emplace(TJustificacion::Nueva("Prova", NormalizarProyecto(datos), false));
        s->estado = EstadoAlAbrir(*s->j, false, true);
        s->volcar = [this] { sucesos << QStringLiteral("volcar"); };
        sucesos.clear();
        puente = std::make_unique<TPuenteDeshacer>(
            ventana.get(), *s,
            TPuenteDeshacer::Enlaces{
                .nombreCampo = [](const std::string& c) { return QString::fromStdString(c); },
                .mostrar =
                    [this](const TCambioPagina& c) {
                        sucesos << "mostrar " + QString::fromStdString(c.campos.front().nombre);
                    },
                .aplicarLinea =
                    [this](std::size_t linea, const TEdicionLinea& e, bool deshacer) {
                        sucesos << QStringLiteral("linea %1 %2")
                                       .arg(linea)
                                       .arg(QString::fromStdString(deshacer ? e.antes : e.despues));
                    }});
        puente->Rebasar();
    }
    void cleanup() {
        puente.reset();
        s.reset();
        ventana.reset();
        CerrarPrincipal();
    }

    void teclasDeUnCampoSonUnPaso() {
        QUndoStack* h = puente->Historial();
        const std::string municipio = s->j->Campo("solmunif"), nif = s->j->Campo("solnif");
        Escribir("solmunif", "R", false);
        Escribir("solmunif", "Re", false);
        puente->RegistrarPagina({}, "solmunif"); // left without another key
        QCOMPARE(h->count(), 1);
        QCOMPARE(h->text(0), QStringLiteral("Modificació de solmunif"));
        // The field entered again and another one: each its own step.
        Escribir("solmunif", "Reus", true);
        Escribir("solnif", "A58818501", true);
        QCOMPARE(h->count(), 3);
        QCOMPARE(h->text(2), QStringLiteral("Modificació de solnif"));
        // Nothing changed since: no step.
        puente->RegistrarPagina({});
        QCOMPARE(h->count(), 3);

        puente->Deshacer();
        puente->Deshacer();
        QCOMPARE(s->j->Campo("solmunif"), std::string("Re"));
        QCOMPARE(s->j->Campo("solnif"), nif);
        puente->Deshacer();
        QCOMPARE(s->j->Campo("solmunif"), municipio);
        // Each step put back shows the controls again, then the place of the step.
        QVERIFY(sucesos.size() >= 6 && sucesos.size() % 2 == 0);
        for (qsizetype i = 0; i < sucesos.size(); i += 2)
            QCOMPARE(sucesos[i], QStringLiteral("volcar"));
        QCOMPARE(sucesos[1], QStringLiteral("mostrar solnif"));
        QCOMPARE(sucesos.back(), QStringLiteral("mostrar solmunif"));
        puente->Rehacer();
        QCOMPARE(s->j->Campo("solmunif"), std::string("Re"));
        // What the history undid is the state it starts from: no step of its own.
        puente->RegistrarPagina({});
        QCOMPARE(h->index(), 1);
        QCOMPARE(h->count(), 3);
    }

    void sinPasos_data() {
        QTest::addColumn<Bloqueo>("bloqueo");
        QTest::newRow("controls omplint-se") << Bloqueo::Volcando;
        QTest::newRow("document carregant-se") << Bloqueo::Cargando;
        QTest::newRow("document bloquejat") << Bloqueo::Bloqueado;
    }
    void sinPasos() {
        QFETCH(Bloqueo, bloqueo);
        Escribir("solmunif", "Reus", true);
        QCOMPARE(puente->Historial()->count(), 1);
        s->volcando = bloqueo == Bloqueo::Volcando;
        s->cargando = bloqueo == Bloqueo::Cargando;
        s->estado.bloqueado = bloqueo == Bloqueo::Bloqueado;
        Escribir("solnif", "A58818501", true);
        QCOMPARE(puente->Historial()->count(), 1);
        // A locked document keeps no history at all.
        puente->Rebasar();
        QCOMPARE(puente->Historial()->count(), bloqueo == Bloqueo::Bloqueado ? 0 : 1);
    }

    void pasosDeLasLineas() {
        auto& lineas = s->j->Lineas();
        QVERIFY(lineas.size() >= 2);
        QUndoStack* h = puente->Historial();
        const TEdicionLinea entrada{.texto = "Increment",
                                    .lista = std::nullopt,
                                    .campo = "xml2Incocupacio",
                                    .antes = "0",
                                    .despues = "3"};
        puente->RegistrarLinea(lineas[1], entrada);
        QCOMPARE(h->count(), 1);
        QCOMPARE(h->text(0), QStringLiteral("Increment"));
        // Left as it was, or on a line that is not the model's: nothing to undo.
        puente->RegistrarLinea(
            lineas[1],
            {.texto = "Igual", .lista = std::nullopt, .campo = "x", .antes = "1", .despues = "1"});
        const TLineaGasto copia = lineas[1];
        puente->RegistrarLinea(copia, entrada);
        QCOMPARE(h->count(), 1);
        puente->Deshacer();
        puente->Rehacer();
        QCOMPARE(sucesos, (QStringList{"linea 1 0", "linea 1 3"}));
        // A locked document records nothing.
        s->estado.bloqueado = true;
        puente->RegistrarLinea(lineas[1], entrada);
        QCOMPARE(h->count(), 1);
    }
};

QTEST_MAIN(TstPuenteDeshacer)
#include "tst_puente_deshacer.moc"
