/*
 * Answers the form requests of a test agency: project data, submission mode, a new code, and a
 * send. Atender decodes the body and picks the handler by path; each handler checks the field
 * names, then calls Rechazo, then looks at its own values, returning at the first failure. Obtener
 * issues the codes that Procesar later requires. Requests share codigos_ and envios_ under mutex_,
 * and a data folder, when configured, carries both over to the next run. Refusals by a handler
 * keep status 200; an unknown path gives 404.
 */
#include "TAgencia.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <random>

#include "storage/EscrituraAtomica.h"
#include "storage/IdentidadAplicacion.h"
#include "storage/TCrypto.h"
#include "storage/Utilidades/Base64.h"
#include "storage/Utilidades/Codificacion.h"
#include "storage/Utilidades/Errores.h"
#include "storage/Utilidades/Ficheros.h"
#include "storage/Utilidades/Versiones.h"
#include "storage/Utilidades/Zlib.h"
#include "storage/Xml.h"

namespace vintara::agencia {
namespace fs = std::filesystem;

namespace {

// A sent print document is a few megabytes at most; anything that inflates beyond this is
// refused rather than held in memory.
constexpr std::size_t kLimiteImpreso = std::size_t{64} * 1024 * 1024;

// Takes both letter cases and returns -1 for a character that is no hex digit, which the caller
// tests before combining two digits.
int ValorHex(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

std::optional<std::string> DecodificarURL(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%') {
            // Both digits must lie inside the text: in "a%4" the sign is at 1 and 1 + 2 reaches
            // the size 3, so it is refused. "%41" passes and gives 4 * 16 + 1 = 65, the letter A.
            if (i + 2 >= s.size())
                return std::nullopt;
            const int a = ValorHex(s[i + 1]), b = ValorHex(s[i + 2]);
            if (a < 0 || b < 0)
                return std::nullopt;
            out += static_cast<char>(a * 16 + b);
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// The first match wins if a name is repeated. The pointer refers into p and lasts only as long as
// p stays unchanged.
const std::string* Valor(const Parametros& p, std::string_view clave) {
    for (const auto& [k, v] : p)
        if (k == clave)
            return &v;
    return nullptr;
}

// A missing field and an empty one both give an empty string; the handlers can use this because
// CamposEsperados has already established that the fields are present.
std::string V(const Parametros& p, std::string_view clave) {
    const std::string* v = Valor(p, clave);
    return v ? *v : std::string();
}

// The agency checks the exact fields and their order, so a client that drifts is caught.
RespuestaAgencia Texto(std::string cuerpo, std::string nota = {}) {
    RespuestaAgencia r;
    // Without a note of its own, the answer is logged by its first line: "OK\r\nPAPER" gives "OK".
    // The note is taken before the conversion, so it is not in the body's encoding.
    r.nota = nota.empty() ? cuerpo.substr(0, cuerpo.find('\r')) : std::move(nota);
    r.cuerpo = Utf8ACp1252(cuerpo); // as its content type says
    return r;
}

std::optional<RespuestaAgencia> CamposEsperados(const Parametros& p,
                                                std::initializer_list<std::string_view> claves) {
    std::string recibidas, esperadas;
    for (const auto& [k, v] : p)
        recibidas += (recibidas.empty() ? "" : ",") + k;
    for (auto k : claves)
        esperadas += (esperadas.empty() ? "" : ",") + std::string(k);
    // Comparing the joined names catches a missing, extra, repeated or reordered field at once:
    // "aplicacion,proyecto" does not equal "proyecto,aplicacion". An empty result means the
    // handler may go on.
    if (recibidas == esperadas)
        return std::nullopt;
    return Texto("ERROR: paràmetres incorrectes (rebuts: " + recibidas +
                     "; esperats: " + esperadas + ")",
                 "camps incorrectes: " + recibidas);
}

// Two characters just before the first "-": the form version the client derives.
std::string VersionFormDe(const std::string& codigo) {
    const auto guion = codigo.find('-');
    if (guion == std::string::npos)
        return {};
    // For "IND12-0001" the dash is at 5, so the text from 3 gives "12". With fewer than two
    // characters before the dash, it takes what there is.
    const auto inicio = guion >= 2 ? guion - 2 : 0;
    return codigo.substr(inicio, guion - inicio);
}

std::string Ahora(const char* formato) {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    // localtime_r fills the local tm, where localtime would share one buffer between the request
    // threads.
    localtime_r(&t, &tm);
    char buf[64];
    std::strftime(buf, sizeof buf, formato, &tm);
    return buf;
}

// The print document's attachment block, as the client writes it: name, format, data lines.
std::optional<std::string> DatosAnexo(const std::string& tforms, std::string_view nombre,
                                      std::string_view formato) {
    const std::string marca = "<name>" + std::string(nombre) + "</name>";
    const auto n = tforms.find(marca);
    if (n == std::string::npos)
        return std::nullopt;
    const auto fin = tforms.find("</attachment>", n);
    // The block ends at this attachment's closing tag, so a format or data element of a later
    // attachment is not taken for this one. Without a closing tag it runs to the end of the text.
    const std::string bloque = tforms.substr(n, fin == std::string::npos ? fin : fin - n);
    if (bloque.find("<format>" + std::string(formato) + "</format>") == std::string::npos)
        return std::nullopt;
    const auto d = bloque.find("<data>");
    const auto e = bloque.find("</data>");
    if (d == std::string::npos || e == std::string::npos || e < d)
        return std::nullopt;
    // 6 is the length of "<data>": with the opening tag at 10 and the closing one at 20, the 4
    // characters from 16 are returned.
    return bloque.substr(d + 6, e - d - 6);
}

} // namespace

std::optional<Parametros> LeerFormulario(std::string_view cuerpo) {
    Parametros p;
    // An empty body means no fields; the loop below would give one field with an empty name.
    if (cuerpo.empty())
        return p;
    std::size_t inicio = 0;
    // The limit includes the size itself, so "a=1&" gives a second, empty field at position 4,
    // which the field check can then refuse. Splitting comes before decoding, so a %26 inside a
    // value does not end the field.
    while (inicio <= cuerpo.size()) {
        auto fin = cuerpo.find('&', inicio);
        if (fin == std::string_view::npos)
            fin = cuerpo.size();
        const std::string_view campo = cuerpo.substr(inicio, fin - inicio);
        const auto igual = campo.find('=');
        // Without "=" the whole field is the name and the value is empty. Only the first "="
        // separates, so later ones stay in the value.
        auto clave = DecodificarURL(campo.substr(0, igual));
        auto valor = DecodificarURL(igual == std::string_view::npos ? std::string_view{}
                                                                    : campo.substr(igual + 1));
        if (!clave || !valor)
            return std::nullopt;
        p.emplace_back(std::move(*clave), std::move(*valor));
        inicio = fin + 1;
    }
    return p;
}

TAgencia::TAgencia(CatalogoProyectos catalogo, OpcionesAgencia opciones)
    : catalogo_(std::move(catalogo)), opciones_(std::move(opciones)) {
    if (!opciones_.carpetaDatos)
        return;
    fs::create_directories(*opciones_.carpetaDatos / "enviaments");
    // Codes issued by an earlier run stay valid for sending.
    std::ifstream in(*opciones_.carpetaDatos / "codis.txt");
    std::string linea;
    // Only the part before the first tab is the code, matching the lines Obtener appends. On a
    // first run the file does not exist and the loop does not start.
    while (std::getline(in, linea))
        codigos_.insert(linea.substr(0, linea.find('\t')));
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(*opciones_.carpetaDatos / "enviaments", ec)) {
        (void)e;
        // Numbering goes on from the number of stored entries: with three present, the next send
        // is number 4.
        ++envios_;
    }
}

RespuestaAgencia TAgencia::Atender(std::string_view ruta, std::string_view cuerpo) {
    const auto p = LeerFormulario(cuerpo);
    // Decoding comes before the path is looked at, so a malformed body gets this answer even on an
    // unknown path.
    if (!p)
        return Texto("ERROR: formulari mal codificat");
    const std::string base = opciones_.prefijoRutas + "/";
    if (ruta == base + "datosjustificacion")
        return DatosJustificacion(*p);
    if (ruta == base + "telematica")
        return Telematica(*p);
    if (ruta == base + "obtener")
        return Obtener(*p);
    if (ruta == base + "procesar")
        return Procesar(*p);
    RespuestaAgencia r;
    r.estado = 404;
    r.cuerpo = "No existeix";
    r.nota = "ruta desconeguda";
    return r;
}

std::optional<RespuestaAgencia>
TAgencia::Rechazo(const std::string& proyecto, const std::string* version,
                  std::initializer_list<std::string> llamantes) const {
    if (proyecto != IdentidadAplicacion::CodigoProyecto)
        return Texto("acceso");
    // A null version skips this check, for requests that carry no version field. A version equal
    // to the minimum is accepted.
    if (version && CompararVersiones(*version, opciones_.versionMinima) < 0)
        return Texto("version");
    // Empty callers are passed over, so an empty entry in denegados refuses nobody.
    for (const auto& l : llamantes)
        if (!l.empty() && opciones_.denegados.count(l))
            return Texto("acceso");
    return std::nullopt;
}

RespuestaAgencia TAgencia::DatosJustificacion(const Parametros& p) {
    if (auto r = CamposEsperados(p, {"proyecto", "aplicacion", "version", "codiexp", "codiweb"}))
        return *r;
    const std::string version = V(p, "version"), codigo = V(p, "codiexp");
    if (auto r = Rechazo(V(p, "proyecto"), &version, {codigo}))
        return *r;
    const ProyectoAgencia* proyecto = catalogo_.Buscar(codigo);
    // The application name must carry the form version of the code, so IND12-0001 needs "VNT12". A
    // mismatch gets the same answer as an unknown project.
    if (!proyecto || V(p, "aplicacion") != "VNT" + VersionFormDe(codigo))
        return Texto("wserror: EXPVNT-001 El projecte " + codigo + " no existeix");
    if (V(p, "codiweb") != proyecto->codigoWeb)
        return Texto("wserror: EXPVNT-002 Codi web incorrecte");
    if (proyecto->estado == EstadoProyecto::NoJustificable)
        return Texto("wserror: EXPVNT-003 Projecte no justificable");
    if (proyecto->estado == EstadoProyecto::ServicioCaido)
        return Texto("wsacceso");
    // Built without Texto, which would convert the stored XML to windows-1252 although its content
    // type says UTF-8.
    RespuestaAgencia r;
    r.cuerpo = proyecto->datos;
    r.tipo = "text/xml; charset=UTF-8";
    r.nota = "dades del projecte " + codigo;
    return r;
}

RespuestaAgencia TAgencia::Telematica(const Parametros& p) {
    if (auto r = CamposEsperados(p, {"proyecto", "aplicacion"}))
        return *r;
    if (auto r = Rechazo(V(p, "proyecto"), nullptr, {}))
        return *r;
    return Texto(catalogo_.ConvocatoriaTelematica(V(p, "aplicacion")) ? "OK\r\nTELEMATICA"
                                                                      : "OK\r\nPAPER");
}

// The caller must hold mutex_, since codigos_ is searched and extended here. Codes have ten digits
// and no leading zero, and drawing repeats until one is new, including against those loaded from
// an earlier run.
std::string TAgencia::NuevoCodigo() {
    static thread_local std::mt19937_64 gen{std::random_device{}()};
    std::uniform_int_distribution<long long> d(1000000000LL, 9999999999LL);
    std::string codigo;
    do
        codigo = std::to_string(d(gen));
    while (codigos_.count(codigo));
    codigos_.insert(codigo);
    return codigo;
}

RespuestaAgencia TAgencia::Obtener(const Parametros& p) {
    if (auto r = CamposEsperados(p, {"proyecto", "aplicacion", "version", "origen"}))
        return *r;
    const std::string version = V(p, "version"), nif = V(p, "origen");
    if (auto r = Rechazo(V(p, "proyecto"), &version, {nif}))
        return *r;
    // rfind from position 0 can match only at the start, so this is a prefix test.
    if (V(p, "aplicacion").rfind("VNT", 0) != 0)
        return Texto("ERROR: aplicació desconeguda");
    if (nif.empty())
        return Texto("ERROR: falta el NIF de l'entitat");
    // The lock covers both the draw and the append, so two requests cannot get the same code or
    // mix their lines in codis.txt.
    std::lock_guard lock(mutex_);
    const std::string codigo = NuevoCodigo();
    if (opciones_.carpetaDatos) {
        std::ofstream out(*opciones_.carpetaDatos / "codis.txt", std::ios::app);
        out << codigo << '\t' << nif << '\t' << Ahora("%Y-%m-%dT%H:%M:%S") << '\n';
    }
    return Texto("OK\r\n" + codigo, "codi " + codigo + " per a " + nif);
}

RespuestaAgencia TAgencia::Procesar(const Parametros& p) {
    if (auto r = CamposEsperados(p, {"proyecto", "aplicacion", "version", "codZEFOR", "xml",
                                     "comprobacion", "convocatoria"}))
        return *r;
    const std::string version = V(p, "version"), codigo = V(p, "codZEFOR");
    if (auto r = Rechazo(V(p, "proyecto"), &version, {}))
        return *r;
    {
        // Held only for the lookup, so that decoding a large document does not block other
        // requests. The result stays valid after release because codes are added but never
        // removed.
        std::lock_guard lock(mutex_);
        if (!codigos_.count(codigo))
            return Texto("ERROR: codi TOLVI desconegut: " + codigo);
    }
    // The packed document travels in the "-*" alphabet with "." padding; anything else means
    // the client used the wrong alphabet.
    std::string b64 = V(p, "xml");
    // Base64 comes in groups of four characters, so another length cannot be a whole document.
    if (b64.empty() || b64.size() % 4 != 0 ||
        b64.find_first_not_of(
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-*.") !=
            std::string::npos)
        return Texto("ERROR: format de dades incorrecte");
    // Back to the standard alphabet that DecodificarBase64 is given: "-" becomes "+", "*" becomes
    // "/" and "." becomes "=".
    for (char& c : b64)
        c = c == '-' ? '+' : c == '*' ? '/' : c == '.' ? '=' : c;
    const std::string comprimido = DecodificarBase64(b64);
    // The checksum is taken over the compressed bytes, so it is compared before anything is
    // inflated.
    if (TCrypto::HuellaMD5(comprimido) != V(p, "comprobacion"))
        return Texto("HASHROIN", "suma de control incorrecta");

    std::string tforms, envio;
    try {
        tforms = DescomprimirZlib(comprimido, kLimiteImpreso);
    } catch (const ErrorVintara& e) {
        return Texto(std::string("ERROR: dades no descomprimibles: ") + e.what());
    }
    // The declaration must be the very first text, with nothing before it, while the tforms tags
    // may stand anywhere after it.
    if (tforms.rfind("<?xml version=\"1.0\" encoding=\"windows-1252\"?>", 0) != 0 ||
        tforms.find("<tforms>") == std::string::npos ||
        tforms.find("</tforms>") == std::string::npos)
        return Texto("ERROR: l'imprès no té el format T-FORMS");
    const auto anexo = DatosAnexo(tforms, "xmlzefor.xml", "ZLIB_B64");
    if (!anexo)
        return Texto("ERROR: falta l'annex xmlzefor.xml");
    try {
        // The attachment is compressed a second time inside the print document, so the size limit
        // applies again. Failures in unpacking or in parsing end in the same catch.
        envio = DescomprimirBase64(*anexo, kLimiteImpreso);
        const TXml xml = TXml::Leer(envio);
        if (NombreNodo(xml.Raiz()) != "projectes")
            return Texto("ERROR: l'annex xmlzefor.xml no és un formulari d'enviament");
        const std::string codiproj =
            TextoNodo(BuscarHijo(BuscarHijo(xml.Raiz(), "projecte"), "codiproj"));
        // "IND12-0001" gives "IND12", which must equal the convocatoria field. A code without a
        // dash gives an empty text, so it matches only an empty field.
        const auto guion = codiproj.find('-');
        const std::string convocatoria =
            guion == std::string::npos ? std::string() : codiproj.substr(0, guion);
        if (convocatoria != V(p, "convocatoria"))
            return Texto("ERROR: convocatòria incorrecta");
    } catch (const ErrorVintara& e) {
        return Texto(std::string("ERROR: annex xmlzefor.xml il·legible: ") + e.what());
    }

    // The number is taken only after every check has passed, so refused sends use none up. The
    // lock is kept while the files are written.
    std::lock_guard lock(mutex_);
    const unsigned numero = ++envios_;
    if (opciones_.carpetaDatos) {
        // The number keeps repeated sends of one code apart, as in 1234567890-1 and 1234567890-2.
        const fs::path carpeta =
            *opciones_.carpetaDatos / "enviaments" / (codigo + "-" + std::to_string(numero));
        fs::create_directories(carpeta);
        Guardar(carpeta / "dades.zlib", comprimido);
        Guardar(carpeta / "tforms.xml", tforms);
        Guardar(carpeta / "xml_envio.xml", envio);
        std::string info = "hora\t" + Ahora("%Y-%m-%dT%H:%M:%S") + "\n";
        // The xml field is noted by its size only, since its decoded bytes are already in
        // dades.zlib.
        for (const auto& [k, v] : p)
            info += k + "\t" + (k == "xml" ? std::to_string(v.size()) + " caràcters" : v) + "\n";
        Guardar(carpeta / "peticio.txt", info);
    }
    return Texto("DECATEGORIA", "enviament " + std::to_string(numero) + " del codi " + codigo);
}

void TAgencia::Guardar(const fs::path& fichero, std::string_view bytes) const {
    EscribirFicheroAtomico(fichero, bytes);
}

} // namespace vintara::agencia
