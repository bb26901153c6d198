#pragma once
// A system library opened the first time it is used instead of linked (the HTTP client, whose
// set-up is the heaviest and which most runs never need): the dynamic loader then maps,
// relocates and initialises one library fewer before the first window.
// The headers still describe the types and prototypes; the user keeps a table of function
// pointers filled from the library.
//
// VINTARA_BIBLIOTECA_AUSENTE (sonames separated by ':') makes those libraries count as missing,
// so that what a user of a broken installation sees can be tried on a working one.
#include <initializer_list>
#include <string>

#include "storage/Utilidades/Errores.h"
#include "storage/Utilidades/TextosBiblioteca.h"

namespace vintara {

struct TBibliotecaSistema {
    const char* soname;  // the ABI the headers were written for
    const char* paquete; // the Debian package that installs it, named in the message
};

// One function of the library and the pointer it goes into.
struct TSimboloBiblioteca {
    const char* nombre;
    void* destino;
    void (*fijar)(void* destino, void* direccion);
};

template <typename F> TSimboloBiblioteca Simbolo(const char* nombre, F& destino) {
    return {nombre, &destino,
            [](void* d, void* direccion) { *static_cast<F*>(d) = reinterpret_cast<F>(direccion); }};
}

// Opens the library (it stays loaded for the rest of the process) and fills every pointer;
// nothing is filled when the library or any of the functions is missing, and the message says
// which, in words fit to follow a colon.
Estado AbrirBiblioteca(const TBibliotecaSistema& b,
                       std::initializer_list<TSimboloBiblioteca> simbolos);

// True when VINTARA_BIBLIOTECA_AUSENTE names the library.
bool BibliotecaSimuladaAusente(const TBibliotecaSistema& b);

// The library's functions, loaded by Cargar (which calls AbrirBiblioteca and may initialise the
// library) the first time any thread asks; otherwise why they cannot be used.
template <typename Funciones, const TBibliotecaSistema& B, Estado (*Cargar)(Funciones&)>
Resultado<const Funciones*> BibliotecaCargada() {
    if (BibliotecaSimuladaAusente(B))
        return Resultado<const Funciones*>::Error(textos_biblioteca::Falta(B.soname, B.paquete));
    struct Carga {
        Funciones funciones{};
        Estado estado;
    };
    static const Carga carga = [] {
        Carga c;
        c.estado = Cargar(c.funciones);
        return c;
    }();
    if (!carga.estado)
        return Resultado<const Funciones*>::Error(carga.estado.error());
    return &carga.funciones;
}

} // namespace vintara
