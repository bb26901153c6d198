#pragma once
// A document window for the main window's and the panel's tests: records what it is asked.
#include <QCloseEvent>
#include <QWidget>
#include <optional>
#include <string>
#include <vector>

#include "shell/gui/TFPrincipal.h"
#include "shell/gui/TVentanaDocumento.h"

namespace vintara::test {

class ListaErroresFalsa : public TVentanaErrores {
public:
    QWidget widget;
    int entradas = 0; // what the next validation finds
    int actuales = 0; // what the list holds
    int impresiones = 0;
    QWidget* Widget() override { return &widget; }
    void PonerIdioma(const std::string&) override {}
    void Vaciar() override { actuales = 0; }
    int Entradas() const override { return actuales; }
    void Imprimir() override { ++impresiones; }
};

class VentanaFalsa : public QWidget, public TVentanaDocumento {
public:
    VentanaFalsa(TFPrincipal& p, ListaErroresFalsa* lista = nullptr) : principal(p), lista(lista) {}
    TFPrincipal& principal;
    ListaErroresFalsa* lista;
    std::string nombre, estado, codigo;
    bool salir = true;          // SalirDelCampo answers
    bool rechazaCierre = false; // its close prompt refuses
    bool abrirFalla = false;
    bool tieneDatos = false;
    bool telematica = false;
    std::vector<std::string> llamadas;
    std::optional<TBloqueo> bloqueo; // the document's lock, as a real window holds it

    QWidget* Widget() override { return this; }
    TBloqueo* BloqueoDocumento() override { return bloqueo ? &*bloqueo : nullptr; }
    std::string NombreDocumento() const override { return nombre; }
    void CambiarNombre(const std::string& n) override {
        nombre = n;
        setWindowTitle(QString::fromStdString("Sol·licitud: " + n));
    }
    std::string EstadoDocumento() const override { return estado; }
    std::string CodigoTOLVI() const override { return codigo; }
    bool Telematica() const override { return telematica; }
    bool AbrirSolicitud(const std::string& n) override {
        llamadas.push_back("Abrir " + n);
        nombre = n;
        return !abrirFalla;
    }
    void AsignarDatosProyecto(const TXml&) override {
        tieneDatos = true;
        llamadas.push_back("Datos");
    }
    bool SalirDelCampo() override {
        llamadas.push_back("SalirDelCampo");
        return salir;
    }
    void GuardarParticipantActual() override { llamadas.push_back("GuardarParticipant"); }
    void GuardarSolicitud() override { llamadas.push_back("Guardar"); }
    void ValidarSolicitud() override {
        llamadas.push_back("Validar");
        if (lista)
            lista->actuales = lista->entradas;
    }
    void ImprimirSolicitud(bool borrador) override {
        llamadas.push_back(borrador ? "Borrador" : "Imprimir");
    }
    void ImprimirSolicitudManual() override { llamadas.push_back("ImprimirManual"); }
    void ObtenerYEnviarCodigo() override { llamadas.push_back("ObtenerCodigo"); }
    void EditarSolicitud() override { llamadas.push_back("Editar"); }

protected:
    void closeEvent(QCloseEvent* e) override {
        if (rechazaCierre) {
            principal.PonerCierreCancelado();
            e->ignore();
        } else {
            e->accept();
        }
    }
};

} // namespace vintara::test
