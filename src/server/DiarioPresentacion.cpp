/*
 * Keeps each unconfirmed submission as an encrypted XML file next to its document, the path
 * derived from the document's own. Writing and reading share the element names and the key from
 * ClaveCifrado, so a change to GuardarDiario needs the matching one in LeerDiario. Deleting,
 * moving and copying never look at the content.
 */
#include "server/DiarioPresentacion.h"

#include <ctime>
#include <system_error>

#include "storage/ClaveCifrado.h"
#include "storage/FicherosLaterales.h"
#include "storage/TCrypto.h"
#include "storage/Utilidades/Errores.h"
#include "storage/Xml.h"

namespace vintara {
namespace fs = std::filesystem;

// The whole file name stays inside the new one, so /a/b.zef gives /a/.b.zef.pendent and b.zef and
// b.xml in one folder get separate journals.
fs::path FicheroDiario(const fs::path& documento) {
    return documento.parent_path() / ("." + documento.filename().string() + ".pendent");
}

void GuardarDiario(const fs::path& documento, const TPresentacionPendiente& p) {
    TXml xml = TXml::Nuevo("presentacionPendiente");
    AnadirHijo(xml.Raiz(), "codigo", p.codigo);
    AnadirHijo(xml.Raiz(), "fecha", p.fecha);
    // The identity is optional in the record, and without one nothing is written for it.
    if (p.documento)
        EscribirIdentidad(xml.Raiz(), *p.documento);
    TCrypto(ClaveCifrado()).GuardarCifrado(FicheroDiario(documento), xml.Serializar("UTF-8"));
}

std::optional<TPresentacionPendiente> LeerDiario(const fs::path& documento) {
    const fs::path f = FicheroDiario(documento);
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link counts as a journal that exists and
    // ends in the error below, not in "nothing pending".
    if (!fs::exists(fs::symlink_status(f, ec)))
        return std::nullopt;
    try {
        const TXml xml = TXml::Leer(TCrypto(ClaveCifrado()).DescifrarFicheroAMemoria(f));
        // Thrown inside the try so that it gets the same wrapping, with the path of the journal,
        // as a failed decryption or parse.
        if (NombreNodo(xml.Raiz()) != "presentacionPendiente")
            throw ErrorVintara("element arrel inesperat");
        TPresentacionPendiente p;
        p.codigo = TextoNodo(BuscarHijo(xml.Raiz(), "codigo"));
        p.fecha = TextoNodo(BuscarHijo(xml.Raiz(), "fecha"));
        p.documento = LeerIdentidad(xml.Raiz());
        return p;
    } catch (const std::exception& e) {
        throw ErrorVintara("No es pot llegir el registre de la presentació pendent " + f.string() +
                           ": " + e.what());
    }
}

void BorrarDiario(const fs::path& documento) {
    std::error_code ec;
    // With the error code the call does not throw, and a missing journal is no error.
    fs::remove(FicheroDiario(documento), ec);
}

void MoverDiario(const fs::path& de, const fs::path& a) {
    MoverFicheroLateral(FicheroDiario(de), FicheroDiario(a));
}

void CopiarDiario(const fs::path& de, const fs::path& a) {
    CopiarFicheroLateral(FicheroDiario(de), FicheroDiario(a));
}

std::string ExplicacionPendiente(const std::string& nombre, const TPresentacionPendiente& p) {
    return "La presentació de la sol·licitud " + nombre + " amb el codi TOLVI " + p.codigo +
           (p.fecha.empty() ? std::string() : " (" + p.fecha + ")") +
           " no es va poder confirmar: les dades es van enviar, o s'anaven a enviar, però "
           "l'agència no va arribar a respondre que les havia acceptat.\n\n"
           "Podeu reprendre-la: es tornen a enviar les dades amb aquest mateix codi i, si "
           "l'agència les accepta, la sol·licitud queda presentada. O podeu descartar-la: la "
           "sol·licitud continua sense codi i n'haureu d'obtenir un de nou.";
}

} // namespace vintara
