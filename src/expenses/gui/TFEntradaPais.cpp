#include "expenses/gui/TFEntradaPais.h"

#include "expenses/EdicionListas.h"

namespace vintara {
namespace {

constexpr const char* kColumnas[] = {"Pais", "Ordre", "uni_apro", "uni_pre", "documentacio"};

} // namespace

TFEntradaPais::TFEntradaPais(TLineaGasto& linea, int fila, std::filesystem::path raiz,
                             QWidget* padre)
    : TDialogoFila(
          QStringLiteral("País"), QStringLiteral(" Dades del país"),
          {{"Pais", "País:", "", 50, false, TipoEntrada::Calculado},
           {"Ordre", "Ordre:", "", 50, false, TipoEntrada::Calculado},
           {"uni_apro", "Unitats aprovades:", "", 8, false, TipoEntrada::Calculado},
           {"uni_pre", "Unitats presentades:", "Unitats presentades", 11, false,
            TipoEntrada::Unidades},
           {"documentacio", "Documentació que presenta:", "Documentació que presenta", 70, false}},
          linea, ListaGasto::Paises, kColumnas, fila, std::move(raiz), padre) {
    setObjectName(QStringLiteral("FPais"));
    Disponer({"Pais", "Ordre", "uni_apro", "uni_pre", "documentacio"});
    CargarFila();
    resize(420, 220);
}

TDialogoEntrada::TeclaEnter TFEntradaPais::AlPulsarEnter(const std::string& campo) const {
    // Enter in the units accepts at once, without passing through the documentation.
    return campo == "uni_pre" ? TeclaEnter::Aceptar : TeclaEnter::Siguiente;
}

std::optional<TRechazo> TFEntradaPais::ComprobarDespues() {
    return ComprobarPais(Texto("uni_pre"), Texto("documentacio"));
}

bool TFEntradaPais::Escribir(const std::vector<std::string>& valores) {
    return ModificarEnLista(linea_, ListaGasto::Paises, fila_, valores);
}

} // namespace vintara
