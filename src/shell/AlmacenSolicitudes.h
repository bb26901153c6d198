#pragma once
// The documents folder as the control panel and vintara-cli see it: listing and the file
// operations on a document and its attachments folder (the folder beside it bearing its
// name). Each operation answers with the one message the user is shown on failure.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "storage/BloqueoFichero.h"
#include "storage/Documento.h"
#include "storage/Utilidades/Errores.h"

namespace vintara {

struct EntradaSolicitud {
    std::string nombre;
    std::filesystem::file_time_type modificacion;
};

// Questions an import asks; the GUI answers them with its dialogs, tests by script.
class PreguntasImportacion {
public:
    virtual ~PreguntasImportacion() = default;
    // "Ja hi ha una sol·licitud amb el nom '<nombre>'. Desitja sobreescriure-la?"
    virtual bool Sobreescribir(const std::string& nombre) = 0;
    // A new name for the document (TForm4); nothing when the user cancels.
    virtual std::optional<std::string> NuevoNombre() = 0;
};

// Questions an export asks.
class PreguntasExportacion {
public:
    virtual ~PreguntasExportacion() = default;
    // "<ruta> ja existeix. Desitja sobreescriure'l?"
    virtual bool Sobreescribir(const std::filesystem::path& ruta) = 0;
    // A save-file dialog titled "Exportar"; nothing when cancelled.
    virtual std::optional<std::filesystem::path> GuardarComo(const std::filesystem::path& ruta) = 0;
};

class TAlmacenSolicitudes {
public:
    explicit TAlmacenSolicitudes(std::filesystem::path carpeta);

    const std::filesystem::path& Carpeta() const { return carpeta_; }
    std::filesystem::path Fichero(const std::string& nombre) const;
    std::filesystem::path CarpetaAnexos(const std::string& nombre) const;
    bool Existe(const std::string& nombre) const;

    // Every ".zef" file of the folder and, at any depth, of its subfolders, sorted by name
    // as byte strings. A missing folder lists nothing.
    std::vector<EntradaSolicitud> Listar() const;

    // Checks the document; refusals give the panel's messages (with `conPunto` the
    // previous-version text ends with a full stop, as duplicate and rename quote it).
    // A file that cannot be read is reported with `errorLectura`.
    Estado Comprobar(const std::string& nombre, bool conPunto, std::string_view errorLectura) const;

    // Creates a new empty document for the project (header only), encrypted. Refuses an
    // existing name.
    Estado Crear(const std::string& nombre, const std::string& codigoProyecto) const;
    // "Copia de A", else "Copia (N) de A" for the smallest free N from 2.
    std::string NombreCopia(const std::string& nombre) const;
    // Checks, copies with the duplicate header rewrite and copies the attachments folder;
    // answers the new name.
    Resultado<std::string> Duplicar(const std::string& nombre) const;
    // Keeps the bytes; the attachments folder follows. Refuses an existing target name.
    Estado Renombrar(const std::string& nombre, const std::string& nuevo) const;
    // Deletes the file and then its attachments folder.
    Estado Eliminar(const std::string& nombre) const;
    // Imports the files in order. Never overwrites a document without a Yes, never writes
    // under an empty or invalid name: it asks again until it has a free name, an accepted
    // overwrite, or a cancel (which skips that file). Answers the imported names.
    Resultado<std::vector<std::string>> Importar(const std::vector<std::filesystem::path>& ficheros,
                                                 PreguntasImportacion& preguntas) const;
    // Copies the document (still encrypted) to folder + name + ".ZEF" and its attachments
    // folder beside it.
    Estado Exportar(const std::string& nombre, const std::filesystem::path& carpeta,
                    PreguntasExportacion& preguntas) const;

private:
    // Takes the document's lock into bloqueo; the refusal names who holds it.
    Estado TomarDocumento(const std::string& nombre, std::string_view siFalla,
                          std::optional<TBloqueo>& bloqueo) const;

    std::filesystem::path carpeta_;
};

// ".zef" in upper-case letters, the extension of exported files.
std::string ExtensionExportacion();

} // namespace vintara
