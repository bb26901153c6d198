/*
 * Shows one aid as eleven input fields and hands what was typed to dialogo_, which the window
 * holds by value and closes when destroyed. Names, labels, lengths, types and values are parallel
 * lists, so an index means the same field in each of them and in CamposDialogoAyuda. Leidos()
 * reads the inputs back in that order for both the check and Valores(), and Escribir() passes a
 * list in the same order to dialogo_.
 */
#include "form/gui/TFmem2_5.h"

#include <QPushButton>

#include "shell/gui/Avisos.h"

namespace vintara {
namespace {

using T = TipoEntrada;

std::vector<TCampoEntrada> CamposAyuda() {
    constexpr const char* etiquetas[11] = {"Organisme atorgant:",
                                           "Núm. Expedient:",
                                           "Títol projecte:",
                                           "Data sol·licitud:",
                                           "Cost previst:",
                                           "Data concessió:",
                                           "Cost subvencionable atorgat:",
                                           "Import subvenció atorgat:",
                                           "Cost crèdit atorgat:",
                                           "Import crèdit atorgat:",
                                           "Observacions:"};
    // Must stay in step with etiquetas: index 3, the request date, is Fecha, and index 4, the
    // planned cost, is Importe.
    constexpr T tipos[11] = {T::Texto,   T::Texto,   T::Texto,   T::Fecha,   T::Importe, T::Fecha,
                             T::Importe, T::Importe, T::Importe, T::Importe, T::Texto};
    std::vector<TCampoEntrada> v;
    for (std::size_t i = 0; i < 11; ++i)
        v.push_back(
            {CamposDialogoAyuda[i].data(), etiquetas[i], "", LongitudesAyuda[i], false, tipos[i]});
    return v;
}

} // namespace

// The base is initialised before dialogo_, so its arguments still read the parameter before the
// move empties it. Row 0 is passed when adding, since FilaActual() is only used for an existing
// aid.
TFmem2_5::TFmem2_5(TDialogoAyuda dialogo, std::filesystem::path raiz, QWidget* padre)
    : TDialogoEntrada(QTexto(TituloDialogoAyuda), QString(), CamposAyuda(),
                      dialogo.Anadiendo() ? 0 : dialogo.FilaActual(), std::move(raiz), padre),
      dialogo_(std::move(dialogo)) {
    setObjectName(QStringLiteral("Fmem2_5"));
    std::vector<std::string> orden;
    for (auto c : CamposDialogoAyuda)
        orden.emplace_back(c);
    // The command's own Alt+letter is known before the labels take theirs.
    BotonAceptar()->setText(QTexto(dialogo_.TituloAceptar()));
    Disponer(orden);
    for (std::size_t i = 0; i < 11; ++i)
        PonerTexto(std::string(CamposDialogoAyuda[i]), dialogo_.Valores()[i]);
    resize(460, 420);
}

TFmem2_5::~TFmem2_5() {
    dialogo_.Cerrar();
}

TValoresAyuda TFmem2_5::Leidos() const {
    TValoresAyuda v;
    for (std::size_t i = 0; i < 11; ++i)
        v[i] = Texto(std::string(CamposDialogoAyuda[i]));
    return v;
}

TDialogoEntrada::TeclaEnter TFmem2_5::AlPulsarEnter(const std::string& campo) const {
    return campo == "observacions" ? TeclaEnter::Aceptar : TeclaEnter::Siguiente;
}

std::optional<TRechazo> TFmem2_5::ComprobarDespues() {
    if (auto r = ComprobarAyuda(Leidos()))
        return TRechazo{r->mensaje, r->campo};
    return std::nullopt;
}

std::vector<std::string> TFmem2_5::Valores() const {
    const TValoresAyuda v = Leidos();
    return {v.begin(), v.end()};
}

// A list shorter than eleven leaves the remaining values at their default, and extra entries are
// ignored. The result is the opposite of what Aceptar() returns.
bool TFmem2_5::Escribir(const std::vector<std::string>& valores) {
    TValoresAyuda v;
    for (std::size_t i = 0; i < 11 && i < valores.size(); ++i)
        v[i] = valores[i];
    return !dialogo_.Aceptar(v);
}

} // namespace vintara
