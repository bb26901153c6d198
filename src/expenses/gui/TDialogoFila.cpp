#include "expenses/gui/TDialogoFila.h"

#include <QComboBox>

#include "expenses/LineaGasto.h"
#include "shell/gui/Avisos.h"

namespace vintara {

TDialogoFila::TDialogoFila(const QString& titulo, const QString& grupo,
                           std::vector<TCampoEntrada> campos, TLineaGasto& linea, ListaGasto lista,
                           std::span<const char* const> columnas, int fila,
                           std::filesystem::path raiz, QWidget* padre)
    : TDialogoEntrada(titulo, grupo, std::move(campos), fila, std::move(raiz), padre),
      linea_(linea), lista_(lista), columnas_(columnas) {}

void TDialogoFila::CargarFila() {
    const TTabla& tabla = TablaLista(linea_, lista_);
    for (std::size_t c = 0; c < columnas_.size(); ++c) {
        const std::string& valor = tabla.Celda(fila_, static_cast<int>(c));
        if (QComboBox* d = Desplegable(columnas_[c]))
            d->setCurrentIndex(d->findText(QTexto(valor)));
        else
            PonerTexto(columnas_[c], valor);
    }
}

std::vector<std::string> TDialogoFila::Valores() const {
    std::vector<std::string> v;
    for (const char* c : columnas_)
        v.push_back(Texto(c));
    return v;
}

bool TDialogoFila::Escribir(const std::vector<std::string>& valores) {
    return fila_ == 0 ? AnadirALista(linea_, lista_, valores)
                      : ModificarEnLista(linea_, lista_, fila_, valores);
}

} // namespace vintara
