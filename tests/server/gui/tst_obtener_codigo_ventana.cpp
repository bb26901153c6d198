// "Obtenir Codi TOLVI" from the justification window: the confirmation, the requests
// through the connection window, the warning window and printing without a code.
#include <cmath>
#include <filesystem>

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

#include "AgenciaPrueba.h"
#include "PruebaVentanas.h"
#include "Soporte.h"
#include "VentanaPrueba.h"
#include "form/Justificacion.h"
#include "form/gui/TFPIC.h"
#include "model/NormalizarProyecto.h"
#include "server/CodigoLocal.h"
#include "server/TConfiguracion.h"
#include "server/TextosServidor.h"
#include "server/gui/TFConfirmacion.h"
#include "server/gui/TFPresentar.h"
#include "server/gui/TFSocket.h"
#include "shell/gui/AvisosGuion.h"
#include "shell/gui/TFPrincipal.h"
#include "storage/Documento.h"
#include "storage/Utilidades/Ficheros.h"

using namespace vintara;
namespace fs = std::filesystem;

namespace {

QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

int Aceptar(QDialog&) {
    return int(QDialog::Accepted);
}

} // namespace

class TstObtenerCodigoVentana : public test::PruebaVentanas {
    Q_OBJECT

    TFPIC* Abrir(const std::string& nombre) {
        test::CrearJustificacionPrueba(*espacio, nombre);
        return test::AbrirVentanaPrueba(*principal, nombre);
    }
    void ApuntarA(int puerto) {
        ModificarConfiguracion(espacio->Fichero("conf.bd"), [&](TConfiguracion& c) {
            c.PonerValor("servlet", "servidor", "127.0.0.1");
            c.PonerValor("servlet", "puerto", std::to_string(puerto));
        });
    }
    // The warning window's text, read as the handler that answers it.
    static std::function<int(QDialog&)> LeerAviso(QString& texto, int respuesta) {
        return [&texto, respuesta](QDialog& d) {
            texto = d.findChild<QTextBrowser*>()->toPlainText();
            return respuesta;
        };
    }

private slots:
    void init() { AbrirPrincipal(); }
    void cleanup() {
        TFSocket::PonerObservador(nullptr);
        CerrarPrincipal();
    }

    void confirmacionConSusTextos() {
        TFConfirmacion c;
        QCOMPARE(c.windowTitle(), QStringLiteral("Confirmació d'obtenció del codi TOLVI."));
        const QString t = c.Texto()->toPlainText();
        QVERIFY(t.startsWith(QStringLiteral("\nCal que s'asseguri de que les informacions")));
        QVERIFY(t.contains(QStringLiteral("\n\nUna vegada que hagi obtingut el codi TOLVI")));
        QVERIFY(c.Texto()->isReadOnly());
        QVERIFY(c.findChild<QPushButton*>(QStringLiteral("Acceptar")));
        QCOMPARE(c.findChild<QPushButton*>(QStringLiteral("Cancelar"))->text(),
                 QStringLiteral("Cancel·lar"));
        for (const auto& [tecla, resultado] : {std::pair{Qt::Key_Return, QDialog::Accepted},
                                               std::pair{Qt::Key_Escape, QDialog::Rejected}}) {
            c.setResult(-1);
            QTest::keyClick(c.Texto(), tecla);
            QCOMPARE(c.result(), int(resultado));
        }
    }

    // Against the agency: two exchanges, each in the connection window, the wait message
    // gone before the data are posted, and the document presented.
    void codigoObtenidoYEnviado() {
        test::AgenciaPrueba agencia;
        ApuntarA(agencia.Puerto());
        AvisosGuion avisos;
        avisos.dialogos = {Aceptar};
        TFPIC* v = Abrir("Prova");
        int ventanas = 0;
        bool esperaOcultaAlEnviar = false;
        TFSocket::PonerObservador([&](TFSocket&) {
            ++ventanas;
            esperaOcultaAlEnviar =
                principal->isEnabled() && !principal->findChild<QWidget*>(QStringLiteral("Espera"));
        });
        v->ObtenerYEnviarCodigo();
        QCOMPARE(ventanas, 2);
        QVERIFY(esperaOcultaAlEnviar);
        QCOMPARE(avisos.Textos(), QStringList{Q(TextosServidor::EnviadaPapel)});
        QCOMPARE(v->EstadoDocumento(), std::string(EstadoPresentada));
        TSolicitud d = TSolicitud::Cargar(espacio->Documento("Prova"));
        QCOMPARE(d.Estado(), std::string(EstadoPresentada));
        QVERIFY(!d.CodigoZEFOR().empty());
        // The agency's copy of what was sent stays in the workspace.
        QVERIFY(std::filesystem::exists(espacio->Fichero("xml_envio.xml")));
    }

    // "Sortir" while the server says nothing: back within a second, the warning tells why,
    // and the document keeps no code and no stray file.
    void canceladoNoDejaCodigo() {
        test::ServidorCrudo mudo([](const std::string&, int) {
            return test::AccionCruda{"", true};
        });
        ApuntarA(mudo.Puerto());
        AvisosGuion avisos;
        QString aviso;
        avisos.dialogos = {Aceptar, LeerAviso(aviso, QDialog::Rejected)};
        TFPIC* v = Abrir("Prova");
        const std::string carpeta = test::ListarCarpeta(espacio->RutaSolicitudes());
        QElapsedTimer desde;
        TFSocket::PonerObservador([&](TFSocket& w) {
            QTimer::singleShot(600, &w, [&] {
                desde.start();
                QTest::mouseClick(w.BCancelar(), Qt::LeftButton);
            });
        });
        v->ObtenerYEnviarCodigo();
        QVERIFY(desde.isValid());
        QVERIFY2(desde.elapsed() < 2000, qPrintable(QString::number(desde.elapsed())));
        QCOMPARE(avisos.dialogosMostrados,
                 (std::vector<QString>{QStringLiteral("vintara::TFConfirmacion"),
                                       QStringLiteral("vintara::TFPresentar")}));
        QVERIFY2(aviso.contains(Q(TextosServidor::MotivoCancelada)), qPrintable(aviso));
        TSolicitud d = TSolicitud::Cargar(espacio->Documento("Prova"));
        QCOMPARE(d.CodigoZEFOR(), std::string());
        QCOMPARE(d.Estado(), std::string());
        QCOMPARE(v->EstadoDocumento(), std::string());
        QCOMPARE(test::ListarCarpeta(espacio->RutaSolicitudes()), carpeta);
    }

    // With the server down: the warning window, then printing without a code takes the
    // document to "PresentadaM" with a local code, shows the two notices in order and
    // prints the manual PDF through the converter.
    void sinServidorImprimeSinCodigo() {
        ApuntarA(test::PuertoCerrado());
        // The desktop's viewer chosen in the settings: one on the PATH that only records that
        // it was asked to open the PDF.
        ModificarConfiguracion(espacio->Fichero("conf.bd"),
                               [](TConfiguracion& c) { c.PonerValor("visor", "escriptori", "S"); });
        const fs::path bin = tmp->ruta() / "bin";
        fs::create_directories(bin);
        test::EscribirTodo(bin / "evince",
                           "#!/bin/sh\necho \"$1\" > \"$(dirname \"$0\")/obert\"\n");
        fs::permissions(bin / "evince", fs::perms::owner_all);
        struct Path {
            QByteArray antes = qgetenv("PATH");
            ~Path() { qputenv("PATH", antes); }
        } path;
        qputenv("PATH", QByteArray(bin.c_str()) + ":" + path.antes);
        AvisosGuion avisos;
        QString aviso, caption;
        QStringList avisosMostrados;
        principal->PonerManejador(QStringLiteral("Privacidad"),
                                  [&] { avisosMostrados << QStringLiteral("Privacidad"); });
        principal->PonerManejador(QStringLiteral("InformacionImportante"), [&] {
            avisosMostrados << QStringLiteral("InformacionImportante");
        });
        avisos.dialogos = {
            Aceptar,
            [&](QDialog& d) {
                auto& p = dynamic_cast<TFPresentar&>(d);
                caption = p.windowTitle();
                aviso = p.Texto()->toPlainText();
                p.BotonSinCodigo()->click(); // asks through the next handler
                return p.result();
            },
            Aceptar, // "Informació": Acceptar
        };
        TFPIC* v = Abrir("Prova");
        const double desde = FechaHoraActual();
        v->ObtenerYEnviarCodigo();
        const double hasta = FechaHoraActual();
        QCOMPARE(caption, QStringLiteral("Avís: Error a l'obtenir el codi "));
        QVERIFY(aviso.startsWith(Q(TextosServidor::PresentarError)));
        // The cause follows the colon, without the full stop that announces a server answer.
        QVERIFY2(aviso.contains(QStringLiteral("S'ha produït el següent error: ") +
                                Q(TextosServidor::MotivoRefusada)),
                 qPrintable(aviso));
        QVERIFY(aviso.contains(Q(TextosServidor::PresentarTitulo)));
        QCOMPARE(avisos.dialogosMostrados.at(2), QStringLiteral("vintara::TFInformacionSinCodigo"));

        QCOMPARE(v->EstadoDocumento(), std::string(EstadoPresentadaM));
        TSolicitud d = TSolicitud::Cargar(espacio->Documento("Prova"));
        QCOMPARE(d.Estado(), std::string(EstadoPresentadaM));
        const std::string codigo = d.CodigoZEFOR();
        // The local code of one of the seconds the command ran in (its length follows the
        // time of day).
        bool deEseMomento = false;
        for (const double dia : {std::floor(desde), std::floor(hasta)})
            for (int segundo = 0; segundo < 86400; ++segundo) {
                const double t = dia + segundo / 86400.0; // as FechaHoraActual builds it
                deEseMomento =
                    deEseMomento || (t >= desde && t <= hasta && codigo == CodigoLocal(t));
            }
        QVERIFY2(deEseMomento, codigo.c_str());
        QCOMPARE(v->CodigoTOLVI(), "VNT " + codigo);
        QCOMPARE(avisosMostrados, (QStringList{QStringLiteral("Privacidad"),
                                               QStringLiteral("InformacionImportante")}));
        // Told as a code made here, never as one the server gave.
        QVERIFY2(avisos.Textos().contains(
                     QStringLiteral("S'ha generat un codi local en aquest equip, sense el "
                                    "servidor; ara pot imprimir la sol·licitud.")),
                 qPrintable(avisos.Textos().join(QLatin1Char('|'))));

        const fs::path pdf = espacio->Raiz() / "PDF" / "SenseCodi_Prova.pdf";
        QVERIFY2(fs::exists(pdf), qPrintable(avisos.Textos().join(QLatin1Char('|'))));
        QCOMPARE(test::LeerTodo(pdf).substr(0, 5), std::string("%PDF-"));
        const auto texto = test::Ejecutar({"/usr/bin/pdftotext", pdf.string(), "-"});
        QCOMPARE(texto.codigo, 0);
        QVERIFY(texto.out.find("VNT " + codigo) != std::string::npos);
        QTRY_VERIFY(fs::exists(bin / "obert")); // and handed to the viewer
        QCOMPARE(test::LeerTodo(bin / "obert"), pdf.string() + "\n");
    }
};

QTEST_MAIN(TstObtenerCodigoVentana)
#include "tst_obtener_codigo_ventana.moc"
