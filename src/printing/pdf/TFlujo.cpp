/*
 * A stream's text form, copy and dump are built from its dictionary and its bytes; the bytes are
 * written as held, and Length is whatever the dictionary carries.
 */
#include "printing/pdf/TFlujo.h"

namespace vintara {

void TFlujo::Escribir(std::string& salida) const {
    diccionario_->Escribir(salida);
    salida += "\nstream\n";
    salida += bytes_;
    salida += "\nendstream";
}

std::unique_ptr<TObjetoPDF> TFlujo::Copiar(TTablaRefCru& tabla) const {
    auto dic = diccionario_->Copiar(tabla);
    return std::make_unique<TFlujo>(
        std::unique_ptr<TDiccionario>(static_cast<TDiccionario*>(dic.release())), bytes_);
}

void TFlujo::Volcar(std::string& salida) const {
    salida += "Flujo (" + std::to_string(bytes_.size()) + " bytes)\r\n";
    diccionario_->Volcar(salida);
}

} // namespace vintara
