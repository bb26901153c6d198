/*
 * Works out the base name of a page template from the request's values and turns the encrypted
 * template file into UTF-8 text in memory. The reader made by LectorPlantillasCifradas takes such
 * a base name, and each call decrypts the file afresh and passes its bytes through TextoPlantilla.
 * BorrarPlantillasPlanas stands apart from that path and only deletes files.
 */
#include "printing/PlantillasImpreso.h"

#include <system_error>

#include "storage/TCrypto.h"
#include "storage/Utilidades/Codificacion.h"

namespace vintara {
namespace fs = std::filesystem;

std::string PlantillaPagina1(std::string_view tipoSolicitud, bool telematico) {
    std::string n = "VNTA12_formulari_pag1";
    if (tipoSolicitud == "2")
        n += "_2";
    else if (tipoSolicitud == "3")
        n += "_3";
    if (telematico)
        n += "_telem";
    return n;
}

std::string PlantillaPagina5(std::string_view altresajuts, bool telematico) {
    std::string n = "VNTA12_formulari_pag5";
    if (altresajuts == "N")
        n += "_3";
    if (telematico)
        n += "_telem";
    return n;
}

std::string TextoPlantilla(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
        return std::string(bytes.substr(3));
    // The declaration must end within the first 200 bytes; it is upper-cased in a copy, so "utf-8"
    // counts as well.
    const std::size_t fin = bytes.substr(0, 200).find("?>");
    if (fin != std::string_view::npos) {
        std::string decl(bytes.substr(0, fin));
        for (auto& c : decl)
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        // A page that declares UTF-8 but holds invalid sequences falls through to the Windows-1252
        // conversion.
        if (decl.find("UTF-8") != std::string::npos && EsUtf8Valido(bytes))
            return std::string(bytes);
    }
    return Cp1252AUtf8(bytes);
}

LectorPlantilla LectorPlantillasCifradas(fs::path carpeta, std::string clave) {
    // The reader owns its copies of the folder and passphrase, so it may outlive the caller's.
    return [carpeta = std::move(carpeta), clave = std::move(clave)](const std::string& base) {
        const TCrypto crypto(clave);
        return TextoPlantilla(crypto.DescifrarFicheroAMemoria(carpeta / (base + ".bd")));
    };
}

void BorrarPlantillasPlanas(const fs::path& plantillas, const fs::path& listados) {
    // With an error_code, a file that is missing or cannot be removed does not throw, and the loop
    // goes on.
    std::error_code ec;
    for (const char* n :
         {"VNTA12_formulari_pag1.xml", "VNTA12_formulari_pag2.xml", "VNTA12_formulari_pag4.xml",
          "VNTA12_formulari_pag3.xml", "VNTA12_formulari_pag5.xml", "PlantillaBorrador.xml"})
        fs::remove(plantillas / n, ec);
    fs::remove(listados / "barras.jpg", ec);
}

} // namespace vintara
