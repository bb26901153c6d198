/*
 * Judges a PDF by running a Java command on it and looking at the files it leaves, since the
 * command's return value is discarded. ComprobarAdjuntoPDF creates a CarpetaPrivada first, so the
 * copy, the output and the report disappear on return or exception alike. A report that starts
 * with the password message settles the verdict at once; any other report, or an empty output,
 * passes the decision to TLibPDF.
 */
#include "printing/ComprobacionAdjuntoPDF.h"

#include <stdlib.h>
#include <unistd.h>

#include <system_error>
#include <vector>

#include "printing/pdf/TLibPDF.h"
#include "storage/Utilidades/Errores.h"
#include "storage/Utilidades/Ficheros.h"
#include "storage/Utilidades/Procesos.h"

namespace vintara {
namespace fs = std::filesystem;
namespace {

// A folder only this run uses (0700); removed with everything in it when the object goes.
// Its name carries the process, so that one left by a killed run is recognised and removed
// at the next start.
class CarpetaPrivada {
public:
    explicit CarpetaPrivada(const fs::path& base) {
        std::string plantilla =
            (base / ("vintara-adjunto-" + std::to_string(::getpid()) + "-XXXXXX")).string();
        // mkdtemp replaces the X's in place, so plantilla must be a writable string and holds the
        // real path afterwards.
        if (::mkdtemp(plantilla.data()) == nullptr)
            throw ErrorVintara("Error ejecutando comando.");
        ruta_ = plantilla;
    }
    ~CarpetaPrivada() {
        std::error_code ec;
        fs::remove_all(ruta_, ec);
    }
    CarpetaPrivada(const CarpetaPrivada&) = delete;
    CarpetaPrivada& operator=(const CarpetaPrivada&) = delete;
    const fs::path& Ruta() const { return ruta_; }

private:
    fs::path ruta_;
};

bool CargaLaBiblioteca(const fs::path& s) {
    try {
        TLibPDF pdf(s);
        return true;
    } catch (const ErrorVintara&) {
        return false;
    }
}

} // namespace

VeredictoAdjunto ComprobarAdjuntoPDF(const fs::path& s, const TComprobadorAdjunto& c) {
    const CarpetaPrivada carpeta(c.carpetaTemporal);
    const std::string n = s.filename().string();
    const fs::path p = carpeta.Ruta() / ("pdf_" + n);
    const fs::path t = carpeta.Ruta() / ("tmp_" + n);
    // For "a.pdf" the output is "tmp_a.pdf" and the report "tmp_a.pdf.txt".
    const fs::path txt = t.string() + ".txt";
    std::error_code ec;
    fs::copy_file(s, p, fs::copy_options::overwrite_existing, ec); // a failed copy is ignored

    const std::vector<std::string> argumentos{
        c.opcionMemoria, "-cp",      ".:Quellin2.jar", "com/morvat/quellin/Main",
        t.string(),      s.string(), p.string()};
    (void)EjecutarYEsperar(c.java, argumentos, c.carpetaJava, c.alEsperar);

    const bool problema = fs::exists(txt, ec);
    // An output that does not exist is not counted as empty; without a report it ends as Valido.
    const bool vacio = fs::is_regular_file(t, ec) && fs::file_size(t, ec) == 0;
    if (problema) {
        std::string informe;
        try {
            informe = LeerFichero(txt);
        } catch (const std::exception&) {
        }
        // An unreadable report leaves informe empty, so it fails this test and the library
        // decides.
        if (informe.rfind(ProblemaContrasena, 0) == 0)
            return VeredictoAdjunto::ConContrasena;
    }
    if (problema || vacio)
        return CargaLaBiblioteca(s) ? VeredictoAdjunto::Valido : VeredictoAdjunto::NoValido;
    return VeredictoAdjunto::Valido;
}

} // namespace vintara
