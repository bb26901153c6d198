#include "model/XmlEnvio.h"

#include "model/TextoParticipante.h"
#include "model/XmlFormulario.h"
#include "model/XmlJustificacion.h"
#include "storage/Utilidades/Utf8.h"

namespace vintara {
namespace {

void Copiar(const TElementoXml& o, TElementoXml& d, std::initializer_list<std::string_view> hojas) {
    for (auto h : hojas)
        d.Escribir(h, o.Leer(h));
}

std::string Pagada(const std::string& valor) {
    const std::string m = Mayusculas(valor);
    if (m == "SI")
        return "S";
    if (m == "NO")
        return "N";
    if (m == "LEASING")
        return "L";
    return {};
}

void CopiarFactura(const TJFactura& o, TJFactura d) {
    Copiar(o, d,
           {"numfactura", "datafactura", "detall", "NIFproveidor", "proveidor", "importbase",
            "importimputat", "importiva", "importimputativa", "observacions", "datapagament"});
    if (const std::string p = Pagada(o.Leer("pagada")); !p.empty())
        d.Escribir("pagada", p);
    d.Escribir("foratermini", o.Leer("foratermini") == "SI" ? "S" : "N");
    d.Escribir("altresajuts", o.Leer("altresajuts"));
}

void CopiarNomina(const TJNomina& o, TJNomina d) {
    Copiar(o, d,
           {"DNIpersona", "nompersona", "any", "horestreb", "horesimputades", "salaribrut",
            "contingencies", "bonificacions", "quotapatronal", "datainici", "datafi",
            "observacions", "altresajuts"});
}

void CopiarParticipante(std::optional<TXml> formulario, std::optional<TXml> justificacion,
                        bool primero, bool lopdPrimero, TJParticipant d) {
    std::optional<TXmlFormulario> fx;
    std::optional<TXmlJustificacion> jx;
    if (formulario)
        fx = TXmlFormulario::DesdeXml(std::move(*formulario));
    if (justificacion)
        jx = TXmlJustificacion::DesdeXml(std::move(*justificacion));

    TJParticipant pj = jx ? jx->Participant() : TJParticipant();
    TFParticipant pf = fx ? fx->Participant() : TFParticipant();
    d.Escribir("codipart", pj.Leer("codipart"));
    d.Escribir("nif", pj.Leer("nif"));
    if (primero) {
        d.Escribir("lopd", lopdPrimero ? "S" : "N");
    } else {
        const std::string l = pf.Leer("lopd");
        d.Escribir("lopd", l.empty() ? "-" : l);
    }
    TJFase fase = d.Fases().Anadir();
    TFFase ff = pf.FaseExistente();
    Copiar(ff, fase, {"codifase", "nomfase", "anyfase"});
    TJFase fj = pj.Fases().Elemento(0);
    fase.Escribir("incocupacio", fj.Leer("incocupacio"));
    auto lineas = fj.Pressupost();
    for (int i = 0; i < lineas.Cuenta(); ++i) {
        TJCatconany o = lineas.Elemento(i);
        TJCatconany c = fase.Pressupost().Anadir();
        c.Escribir("categoria", o.Leer("categoria"));
        c.Escribir("concepte", o.Leer("concepte"));
        if (o.Tiene("pais"))
            c.Escribir("pais", o.Leer("pais"));
        c.Escribir("unitatspresent", o.Leer("unitatspresent"));
        c.Escribir("costpresentat", o.Leer("costpresentat"));
        auto factures = o.Factures();
        for (int k = 0; k < factures.Cuenta(); ++k)
            CopiarFactura(factures.Elemento(k), c.Factures().Anadir());
        auto nomines = o.Nomines();
        for (int k = 0; k < nomines.Cuenta(); ++k)
            CopiarNomina(nomines.Elemento(k), c.Nomines().Anadir());
    }
}

} // namespace

TEscritorEnvio::TEscritorEnvio(const TDatosEnvio& datos)
    : xml_(TXml::Nuevo("projectes")), lopd_(datos.lopd) {
    TJProjecte projecte(Hijo(xml_.Raiz(), "projecte"));
    projecte.Escribir("codiproj", datos.codiproj);
    projecte.Escribir("justparcial", datos.parcial ? "S" : "N");
    projecte.Escribir("datasol", "");
    TJDoc doc = projecte.Docs().Anadir();
    doc.Escribir("tipdoc", "Imprès Vintara");
    doc.Escribir("refdoc", "");
    projecte.Unico("participants");
}

void TEscritorEnvio::Anadir(std::optional<TXml> formulario, std::optional<TXml> justificacion) {
    TJProjecte projecte(Hijo(xml_.Raiz(), "projecte"));
    CopiarParticipante(std::move(formulario), std::move(justificacion), participantes_++ == 0,
                       lopd_, projecte.Participants().Anadir());
}

std::string GenerarXmlEnvio(const TDatosEnvio& datos) {
    TEscritorEnvio e(datos);
    for (const TParticipanteEnvio& p : datos.participantes)
        e.Anadir(DecodificarTextoParticipante(p.formulario),
                 DecodificarTextoParticipante(p.justificacion));
    return e.Texto();
}

} // namespace vintara
