/*
 * Takes an import file from disk to table in two steps: one function loads the bytes, the other
 * picks a reader from their content and the file name. The second needs no disk access, so the
 * same bytes can be read again with another profile.
 */
#include "expenses/LeerFicheroImportado.h"

#include <fstream>
#include <iterator>

#include "expenses/LeerCsv.h"
#include "expenses/LeerHojaCalculo.h"
#include "expenses/TextosImportacion.h"

namespace vintara {

Resultado<std::string> LeerBytesImportacion(const std::filesystem::path& fichero) {
    namespace tx = textos_importacion;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fichero, ec))
        return Resultado<std::string>::Error("No existeix el fitxer " + fichero.string() + ".");
    const auto mida = std::filesystem::file_size(fichero, ec);
    if (ec)
        return Resultado<std::string>::Error("No es pot llegir el fitxer " + fichero.string() +
                                             ".");
    if (mida > MaxBytesFicheroImportado)
        return Resultado<std::string>::Error(std::string(tx::FitxerMassaGran));
    std::ifstream in(fichero, std::ios::binary);
    std::string bytes;
    // Exactly this many bytes must arrive: a file that shrank meanwhile or cannot be opened fails
    // the read below. An empty file gives an empty string.
    bytes.resize(static_cast<std::size_t>(mida));
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        return Resultado<std::string>::Error("No es pot llegir el fitxer " + fichero.string() +
                                             ".");
    return bytes;
}

Resultado<TTablaImportada> LeerTablaImportada(std::string_view bytes, std::string_view nombre,
                                              const TPerfilImportacion& perfil) {
    switch (DetectarFormato(bytes, nombre)) {
    case FormatoImportado::Xlsx:
    case FormatoImportado::Ods:
        // Both workbook kinds share one reader, which tells them apart again by their members. An
        // empty perfil.hoja takes the first sheet.
        return LeerHojaLibro(bytes, perfil.hoja);
    case FormatoImportado::Csv: {
        auto r = LeerCsv(bytes, {perfil.codificacion, perfil.delimitador});
        if (!r)
            return Resultado<TTablaImportada>::Error(r.error());
        return std::move(r.valor().tabla);
    }
    default:
        return Resultado<TTablaImportada>::Error(std::string(textos_importacion::FormatDesconegut));
    }
}

} // namespace vintara
