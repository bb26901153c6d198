#pragma once
// Why a system library loaded at first use cannot be used, in words that follow a colon in
// the message of the operation that needed it.
#include <string>
#include <string_view>

namespace vintara::textos_biblioteca {

inline std::string Nombre(std::string_view soname, std::string_view paquete) {
    return "la biblioteca del sistema " + std::string(soname) + " (paquet " + std::string(paquete) +
           ")";
}
inline std::string Falta(std::string_view soname, std::string_view paquete) {
    return "falta " + Nombre(soname, paquete);
}
inline std::string MassaAntiga(std::string_view soname, std::string_view paquete,
                               std::string_view funcio) {
    return Nombre(soname, paquete) + " és massa antiga: no té la funció " + std::string(funcio);
}
inline std::string NoIniciada(std::string_view soname, std::string_view paquete) {
    return Nombre(soname, paquete) + " no s'ha pogut iniciar";
}

} // namespace vintara::textos_biblioteca
