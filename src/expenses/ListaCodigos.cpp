/*
 * Decrypts a code list into memory and splits it into code and label pairs, converting each half
 * from Windows-1252 to UTF-8.
 */
#include "expenses/ListaCodigos.h"

#include <exception>

#include "storage/ClaveCifrado.h"
#include "storage/TCrypto.h"
#include "storage/Utilidades/Codificacion.h"

namespace vintara {

std::vector<TElementoLista> LeerListaCodigos(std::string_view texto) {
    std::vector<TElementoLista> v;
    bool cabecera = true;
    while (!texto.empty()) {
        const auto fin = texto.find('\n');
        std::string_view linea = texto.substr(0, fin);
        // A last line without a newline consumes the rest, which ends the loop.
        texto.remove_prefix(fin == std::string_view::npos ? texto.size() : fin + 1);
        if (cabecera) {
            cabecera = false;
            continue;
        }
        if (linea.ends_with('\r'))
            linea.remove_suffix(1);
        const auto tab = linea.find('\t');
        if (tab == std::string_view::npos)
            continue;
        // Only the first tab separates: "01<TAB>A<TAB>B" gives code "01" and a label that keeps
        // the second tab.
        v.push_back({Cp1252AUtf8(linea.substr(0, tab)), Cp1252AUtf8(linea.substr(tab + 1))});
    }
    return v;
}

std::vector<TElementoLista> CargarListaCodigos(const std::filesystem::path& fichero) {
    try {
        return LeerListaCodigos(TCrypto(ClaveCifrado()).DescifrarFicheroAMemoria(fichero));
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace vintara
