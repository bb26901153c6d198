#pragma once
// The documents folder as the control panel and vintara-cli see it: listing and the file
// operations on a document and its attachments folder (the folder beside it bearing its
// name). Each operation answers with the one message the user is shown on failure.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/DiarioPresentacion.h"
#include "storage/BloqueoFichero.h"
#include "storage/Documento.h"
#include "storage/Utilidades/Errores.h"

namespace vintara {

struct EntradaSolicitud {
    std::string nombre;
    std::filesystem::file_time_type modificacion;
};

// Asked before a document whose submission is pending is deleted or imported over: its code
// goes with it. The text names the document and the code.
class PreguntaPendiente {
public:
    virtual ~PreguntaPendiente() = default;
    virtual bool ContinuarConPendiente(const std::string& texto) = 0;
};

// Questions an import asks; the GUI answers them with its dialogs, tests by script.
class PreguntasImportacion : public PreguntaPendiente {
public:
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
    // A file that cannot be read is reported with `errorLectura`, and the cause the reading
    // gives on a line of its own.
    Estado Comprobar(const std::string& nombre, bool conPunto, std::string_view errorLectura) const;

    // A document is one unit with the files beside it: its lock, its pending-submission
    // journal, its recovery copy and its attachments folder. Every operation below moves,
    // copies or removes them together, under the document's lock; side files left under a
    // name by a document long gone never pass to the one that takes the name.

    // The pending submission of the document (a journal that belongs to it), or nothing. A
    // journal that cannot be read counts as pending, its code unknown.
    std::optional<TPresentacionPendiente> Pendiente(const std::string& nombre) const;

    // Removes the side files a vanished document left under the name, when there is no
    // document of that name (none can be its own); a creator calls it holding the name's lock.
    void LimpiarRestos(const std::string& nombre) const;

    // Creates a new empty document for the project (header only), encrypted. Refuses an
    // existing name.
    Estado Crear(const std::string& nombre, const std::string& codigoProyecto) const;
    // "Copia de A", else "Copia (N) de A" for the smallest free N from 2.
    std::string NombreCopia(const std::string& nombre) const;
    // Checks, copies with the duplicate header rewrite and copies the attachments folder;
    // answers the new name.
    Resultado<std::string> Duplicar(const std::string& nombre) const;
    // Keeps the bytes; attachments folder, journal and recovery copy follow. Refuses an
    // existing target name. `propio`, when given, is the document's lock held by the caller
    // (the window that has it open): it becomes the lock of the new name.
    Estado Renombrar(const std::string& nombre, const std::string& nuevo,
                     TBloqueo* propio = nullptr) const;
    // Deletes the file, its journal and recovery copy, then its attachments folder; asks first
    // when a submission is pending (a No leaves everything, with no message).
    Estado Eliminar(const std::string& nombre, PreguntaPendiente& pregunta) const;
    // Imports the files in order. Never overwrites a document without a Yes, never writes
    // under an empty or invalid name: it asks again until it has a free name, an accepted
    // overwrite, or a cancel (which skips that file). Answers the imported names.
    Resultado<std::vector<std::string>> Importar(const std::vector<std::filesystem::path>& ficheros,
                                                 PreguntasImportacion& preguntas) const;
    // Copies the document (still encrypted) to folder + name + ".ZEF" and its attachments
    // folder beside it.
    Estado Exportar(const std::string& nombre, const std::filesystem::path& carpeta,
                    PreguntasExportacion& preguntas) const;

    // Whether the last refusal was another writer holding a document (the command line
    // then ends with its own exit code).
    bool RechazadoPorBloqueo() const { return rechazoBloqueo_; }

private:
    // Takes the document's lock into bloqueo; the refusal names who holds it.
    Estado TomarDocumento(const std::string& nombre, std::string_view siFalla,
                          std::optional<TBloqueo>& bloqueo) const;
    // Copies the document at origen and its side files to the name (exports, imports).
    void CopiarUnidad(const std::filesystem::path& origen, const std::filesystem::path& destino,
                      const std::filesystem::path& anexos,
                      const std::filesystem::path& anexosDestino) const;

    std::filesystem::path carpeta_;
    mutable bool rechazoBloqueo_ = false;
};

// ".zef" in upper-case letters, the extension of exported files.
std::string ExtensionExportacion();

} // namespace vintara
