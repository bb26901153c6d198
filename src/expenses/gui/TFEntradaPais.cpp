/*
 * Edits an existing row of a line's country list: the constructor copies its five cells into the
 * fields, and Valores gathers them again in the same column order for Escribir. Units and
 * documentation can be typed, the other three are read-only, and ComprobarDespues judges the two
 * typed values together once the mandatory check has passed.
 */
#include "expenses/gui/TFEntradaPais.h"

#include "expenses/EdicionListas.h"

namespace vintara {
namespace {

// A name's position here is its column in the list, for loading as well as for writing back.
constexpr const char* kColumnas[5] = {"Pais", "Ordre", "uni_apro", "uni_pre", "documentacio"};

} // namespace

TFEntradaPais::TFEntradaPais(TLineaGasto& linea, int fila, std::filesystem::path raiz,
                             QWidget* padre)
    : TDialogoEntrada(
          QStringLiteral("País"), QStringLiteral(" Dades del país"),
          {{"Pais", "País:", "", 50, false, TipoEntrada::Calculado},
           {"Ordre", "Ordre:", "", 50, false, TipoEntrada::Calculado},
           {"uni_apro", "Unitats aprovades:", "", 8, false, TipoEntrada::Calculado},
           {"uni_pre", "Unitats presentades:", "Unitats presentades", 11, false,
            TipoEntrada::Unidades},
           {"documentacio", "Documentació que presenta:", "Documentació que presenta", 70, false}},
          fila, std::move(raiz), padre),
      linea_(linea) {
    setObjectName(QStringLiteral("FPais"));
    Disponer({"Pais", "Ordre", "uni_apro", "uni_pre", "documentacio"});
    for (int c = 0; c < 5; ++c)
        PonerTexto(kColumnas[c], linea_.paises.Celda(fila, c));
    resize(420, 220);
}

TDialogoEntrada::TeclaEnter TFEntradaPais::AlPulsarEnter(const std::string& campo) const {
    // Enter in the units accepts at once, without passing through the documentation.
    return campo == "uni_pre" ? TeclaEnter::Aceptar : TeclaEnter::Siguiente;
}

std::optional<TRechazo> TFEntradaPais::ComprobarDespues() {
    return ComprobarPais(Texto("uni_pre"), Texto("documentacio"));
}

std::vector<std::string> TFEntradaPais::Valores() const {
    std::vector<std::string> v;
    for (const char* c : kColumnas)
        v.push_back(Texto(c));
    return v;
}

bool TFEntradaPais::Escribir(const std::vector<std::string>& valores) {
    return ModificarEnLista(linea_, ListaGasto::Paises, fila_, valores);
}

} // namespace vintara
