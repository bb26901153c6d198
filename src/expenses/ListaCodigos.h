#pragma once
// The code lists of the lists folder ("mesos.bd", "anyos.bd"): an encrypted text whose lines
// after the header are "code<TAB>label", in Windows-1252.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vintara {

struct TElementoLista {
    std::string codigo;
    std::string etiqueta;
};

// The items of a decrypted list, in file order, converted to the program's text. The first
// line is the header; a line without a tab is no item; a line may end in CR.
std::vector<TElementoLista> LeerListaCodigos(std::string_view textoCp1252);

// The same from the encrypted file. A missing or unreadable file gives none.
std::vector<TElementoLista> CargarListaCodigos(const std::filesystem::path& fichero);

} // namespace vintara
