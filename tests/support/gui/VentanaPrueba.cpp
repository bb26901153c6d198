/*
 * Builds justification documents from one sample project, opens them in the main window, and
 * drives or reads the widgets there. The two creators save a document under a name and return its
 * path; AbrirVentanaPrueba takes that same name, so the document has to be saved first.
 * RespuestaFactura returns a function that fills an invoice dialog later, and the table and drop
 * helpers work through Qt's model and event interfaces, whatever the concrete widget.
 */
#include "VentanaPrueba.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QMimeData>

#include "Soporte.h"
#include "expenses/EdicionListas.h"
#include "expenses/gui/TFFactura.h"
#include "form/Justificacion.h"
#include "form/gui/ControlesCampo.h"
#include "form/gui/TFPIC.h"
#include "model/NormalizarProyecto.h"
#include "shell/gui/TFPrincipal.h"
#include "storage/EspacioTrabajo.h"
#include "storage/Utilidades/Ficheros.h"
#include "storage/Xml.h"

namespace vintara::test {

std::filesystem::path CrearJustificacionPrueba(const EspacioTrabajo& espacio,
                                               const std::string& nombre, const std::string& nif) {
    const TXml datos = TXml::Leer(LeerFichero(Fixtures() / "proyectos" / "IND12-0001.xml"));
    TJustificacion j = TJustificacion::Nueva(nombre, NormalizarProyecto(datos), false);
    // An empty nif leaves the field as Nueva set it.
    if (!nif.empty())
        j.PonerCampo("solnif", nif);
    j.GuardarSolicitud(espacio.Documento(nombre));
    return espacio.Documento(nombre);
}

std::filesystem::path CrearJustificacionGrande(const EspacioTrabajo& espacio,
                                               const std::string& nombre, int facturas) {
    const TXml datos = TXml::Leer(LeerFichero(Fixtures() / "proyectos" / "IND12-0001.xml"));
    TJustificacion j = TJustificacion::Nueva(nombre, NormalizarProyecto(datos), false);
    j.PonerCampo("solnif", "B12345674");
    std::vector<std::vector<std::string>> filas;
    // The amounts agree with each other: 210,00 is 21% of 1.000,00, 168,00 is 21% of 800,00, and
    // 800,00 plus 168,00 makes 968,00. Rows differ only in their number: F0, F1 and so on.
    for (int f = 0; f < facturas; ++f)
        filas.push_back({"", "F" + std::to_string(f), "B12345674", "Proveïdor S.L.", "15/03/2011",
                         "Material divers per al projecte", "1.000,00", "800,00", "210,00",
                         "168,00", "968,00", "20/03/2011", "SI", "", "0,00", "NO"});
    // Participants count from 1. Lineas() takes no participant number, so each one is loaded,
    // filled and stored before the next is loaded.
    for (int p = 1; p <= j.NumParticipantes(); ++p) {
        j.CargarParticipante(p);
        for (auto& l : j.Lineas())
            AnadirFilasALista(l, ListaGasto::Facturas, filas);
        (void)j.GuardarParticipant(p, false);
    }
    j.CargarParticipante(1);
    j.GuardarSolicitud(espacio.Documento(nombre));
    return espacio.Documento(nombre);
}

TFPIC* AbrirVentanaPrueba(TFPrincipal& principal, const std::string& nombre, bool telematico) {
    auto* v = new TFPIC(principal);
    // Set before AbrirSolicitud, so that the local answer is already in place while the document
    // opens.
    v->PonerConsultaTelematica([telematico](const std::string&) { return telematico; });
    // A window that refuses the document has not been shown through the main window yet, so it is
    // deleted here.
    if (!v->AbrirSolicitud(nombre)) {
        delete v;
        return nullptr;
    }
    principal.MostrarVentanaDocumento(v);
    return v;
}

std::function<int(QDialog&)> RespuestaFactura(const QString& numero, const QString& imputat,
                                              const QString& ivaImputat) {
    // Captures by copy, because the texts passed in may be gone when the dialog appears. The cast
    // to a reference throws std::bad_cast if the dialog is of another kind.
    return [=](QDialog& d) {
        auto& f = dynamic_cast<TFFactura&>(d);
        f.Campo("numfac")->setText(numero);
        f.Campo("proveidor")->setText(QStringLiteral("PROVEÏDOR"));
        f.Campo("datafactura")->setText(QStringLiteral("10/05/2012"));
        f.Campo("detallfac")->setText(QStringLiteral("Material"));
        f.Campo("importbase")->setText(QStringLiteral("200,00"));
        f.Campo("importimp")->setText(imputat);
        f.Campo("importiva")->setText(QStringLiteral("42,00"));
        f.Campo("importdezere")->setText(ivaImputat);
        // Emitted by hand so that whatever listens to Cambiado runs with the new amount before the
        // dialog is accepted.
        emit f.Campo("importdezere")->Cambiado(f.Campo("importdezere"));
        f.Campo("paltres")->setText(QStringLiteral("0,00"));
        f.Campo("datapagament")->setText(QStringLiteral("20/05/2012"));
        f.Campo("nifproveidor")->setText(QStringLiteral("B12345678"));
        f.Desplegable("pagat")->setCurrentIndex(0);
        f.Desplegable("tipusdoc")->setCurrentIndex(2);
        f.Aceptar();
        return static_cast<int>(QDialog::Rejected);
    };
}

QString TextoCelda(const QAbstractItemView* tabla, int fila, int columna) {
    // A cell without data reads as an empty string.
    return tabla->model()->index(fila, columna).data().toString();
}

int FilasTabla(const QAbstractItemView* tabla) {
    return tabla->model()->rowCount();
}

bool Soltar(QWidget* destino, const QList<QUrl>& ficheros) {
    QMimeData datos;
    if (ficheros.isEmpty())
        datos.setText(QStringLiteral("F-001\t01/02/2024"));
    else
        datos.setUrls(ficheros);
    const QPoint p = destino->rect().center();
    // sendEvent delivers at once, so the events and datos can live on the stack. The order is that
    // of a real drag: enter, move, and a drop only if both were accepted.
    QDragEnterEvent entra(p, Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(destino, &entra);
    QDragMoveEvent mou(p, Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(destino, &mou);
    if (!entra.isAccepted() || !mou.isAccepted())
        return false;
    QDropEvent deixa(QPointF(p), Qt::CopyAction, &datos, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(destino, &deixa);
    return deixa.isAccepted();
}

} // namespace vintara::test
