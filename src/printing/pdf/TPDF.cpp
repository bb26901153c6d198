/*
 * Serialises a loaded document in one pass: version line, objects, cross-reference section and
 * trailer.
 */
#include "printing/pdf/TPDF.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace vintara {

TPDF::TPDF(std::string version, std::unique_ptr<TTablaRefCru> tabla,
           std::unique_ptr<TTrailer> trailer)
    : version_(std::move(version)), tabla_(std::move(tabla)), trailer_(std::move(trailer)) {}

void TPDF::Escribir(std::string& salida) const {
    // Offsets count from here, since salida may already hold text.
    const std::size_t inicio = salida.size();
    salida += version_;
    salida += '\n';
    struct Linea {
        std::int64_t numero, generacion;
        std::size_t desplazamiento;
    };
    std::vector<Linea> lineas;
    std::int64_t mayor = 0;
    for (std::size_t i = 1; i < tabla_->Cantidad(); ++i) {
        const auto& e = tabla_->Entrada(i);
        // Entries without an object get neither a body nor a cross-reference line.
        if (!e.objeto)
            continue;
        lineas.push_back({e.numero, e.generacion, salida.size() - inicio});
        e.Escribir(salida);
        mayor = std::max(mayor, e.numero);
    }
    const std::size_t xref = salida.size() - inicio;
    // One subsection per entry keeps any numbering expressible.
    salida += "xref\n0 1\n0000000000 65535 f \n";
    char linea[64];
    for (const auto& l : lineas) {
        // Object 7 at offset 1234, generation 0, gives "7 1" and then "0000001234 00000 n ". The
        // space before the line feed makes up the 20 bytes of a classic entry.
        std::snprintf(linea, sizeof linea, "%lld 1\n%010zu %05lld n \n",
                      static_cast<long long>(l.numero), l.desplazamiento,
                      static_cast<long long>(l.generacion % 100000));
        salida += linea;
    }
    salida += "trailer\n<<\n/Size " + std::to_string(mayor + 1) + "\n";
    const auto& dic = trailer_->Diccionario();
    for (std::size_t i = 0; i < dic.Cantidad(); ++i) {
        // Size is already written, as the highest number plus one (objects 1, 2 and 7 give 8), and
        // Prev would point to a section that this output does not have.
        if (dic.Clave(i).Es("Size") || dic.Clave(i).Es("Prev"))
            continue;
        dic.Clave(i).Escribir(salida);
        salida += ' ';
        dic.Valor(i)->Escribir(salida);
        salida += '\n';
    }
    salida += ">>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
}

} // namespace vintara
