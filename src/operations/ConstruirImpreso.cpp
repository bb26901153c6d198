#include "operations/ConstruirImpreso.h"

#include <algorithm>
#include <optional>
#include <span>

#include "form/CostesPresentados.h"
#include "form/Justificacion.h"
#include "form/PaginasJustificacion.h"
#include "form/TablasJustificacion.h"
#include "model/OrdenTexto.h"
#include "model/ParticipanteLeido.h"
#include "model/XmlEnvio.h"
#include "printing/AdjuntoMemoria.h"
#include "printing/CodBarras/DibujarCodigoBarras.h"
#include "printing/CodBarras/ImagenJpeg.h"
#include "printing/NombreAdjunto.h"
#include "printing/RellenarPlantilla.h"
#include "printing/TextosImpresion.h"
#include "storage/Utilidades/Base64.h"
#include "storage/Utilidades/Errores.h"
#include "storage/Utilidades/Numeros.h"
#include "storage/Utilidades/Textos.h"
#include "storage/Utilidades/Zlib.h"
#include "storage/Xml.h"

namespace vintara {
namespace {

using Filas = std::vector<std::vector<std::string>>;

constexpr std::string_view EstiloTexto0 = ".texto0{white-space:pre;}";
constexpr std::string_view EstiloTextoMio =
    "\r\n.textomio1{white-space:pre;font-family:Courier New;font-size:10pt;}";
constexpr std::string_view EstiloBoton = ".buttonimprimir{";
constexpr std::string_view ImagenCodigo = "codigobarras.jpg";
constexpr int AnchoCodigo = 300;
constexpr int AltoCodigo = 37;

std::string Importe(std::string_view s) {
    return NumeroAImporte(LeerImporte(s));
}

std::string PrimerCaracter(const std::string& s) {
    if (s.empty())
        return {};
    std::size_t n = 1;
    while (n < s.size() && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80)
        ++n;
    return s.substr(0, n);
}

std::vector<NodoLeido> Lista(NodoLeido padre, std::string_view contenedor, std::string_view item) {
    const NodoLeido c = BuscarHijo(padre, contenedor);
    return c ? Hijos(c, item) : std::vector<NodoLeido>{};
}

std::string Hoja(NodoLeido n, std::string_view nombre) {
    return n ? TextoNodo(BuscarHijo(n, nombre)) : std::string();
}

// Hoja of each name, read in one walk over the children (the first child of each name).
std::vector<std::string> Hojas(NodoLeido n, std::initializer_list<std::string_view> nombres) {
    std::vector<std::string> r;
    r.reserve(nombres.size());
    for (NodoLeido h : PrimerosHijos(n, std::span(nombres.begin(), nombres.size())))
        r.push_back(TextoNodo(h));
    return r;
}

// Items in the order of their key + "$$$" + position, compared as text without case (so
// position 10 comes before position 2). Folding a key is what costs, and the items of a line
// mostly repeat theirs (one supplier, one description): a key is folded once for its run,
// and the position, which folding leaves as it is, is put behind the folded forms.
template <typename F> std::vector<NodoLeido> Ordenar(const std::vector<NodoLeido>& items, F clave) {
    struct Item {
        std::string plegado, minusculas;
        NodoLeido nodo;
    };
    std::vector<Item> v;
    v.reserve(items.size());
    std::string anterior;
    std::optional<ClaveTextoSinCaso> k;
    for (std::size_t i = 0; i < items.size(); ++i) {
        std::string c = clave(items[i]);
        if (!k || c != anterior) {
            k.emplace(c);
            anterior = std::move(c);
        }
        const std::string posicion = "$$$" + std::to_string(i);
        v.push_back({k->plegado + posicion, k->minusculas + posicion, items[i]});
    }
    std::stable_sort(v.begin(), v.end(), [](const Item& a, const Item& b) {
        if (const int c = a.plegado.compare(b.plegado); c != 0)
            return c < 0;
        return a.minusculas < b.minusculas;
    });
    std::vector<NodoLeido> r;
    r.reserve(v.size());
    for (const Item& i : v)
        r.push_back(i.nodo);
    return r;
}

// Sums of columns of rows as amounts.
std::vector<std::string> Sumas(const Filas& filas, const std::vector<std::size_t>& columnas) {
    std::vector<double> s(columnas.size(), 0.0);
    for (const auto& f : filas)
        for (std::size_t i = 0; i < columnas.size(); ++i)
            if (columnas[i] < f.size())
                s[i] += TextoANumero(f[columnas[i]]);
    std::vector<std::string> r;
    for (double x : s)
        r.push_back(NumeroAImporte(x));
    return r;
}

// A page without the range (a detail sheet of thousands of rows, mostly) is handed on, not
// copied.
std::string QuitarFeder(std::string pagina, bool feder) {
    if (feder || pagina.find("#inicio_feder#") == std::string::npos)
        return pagina;
    return QuitarParrafos(pagina, "feder");
}

// The shown text of a drop-down field (its value is the item index).
std::string TextoDesplegable(const TDescripcionCampo& c, const std::string& valor) {
    try {
        const double d = TextoANumero(valor);
        const auto i = static_cast<long long>(d);
        if (d >= 0 && static_cast<double>(i) == d && i < static_cast<long long>(c.elementos.size()))
            return std::string(c.elementos[static_cast<std::size_t>(i)]);
    } catch (const ErrorVintara&) {
    }
    return {};
}

const TTabla* Rejilla(TJustificacion& j, std::string_view nombre) {
    if (nombre == "grid_participants")
        return &j.Participantes();
    if (nombre == "mem2_5_part")
        return &j.AjutsParticipante();
    if (nombre == "mem2_5")
        return &j.AjutsProyecto();
    return nullptr;
}

Filas FilasDatos(const TTabla& t) {
    Filas r;
    for (int f = 1; f < t.NumFilas(); ++f)
        r.push_back(t.Fila(f));
    return r;
}

struct Tipos {
    bool textos = true, casillas = true, desplegables = true, rejillas = true;
};

// One of the window's grids onto its rows of the page.
std::string RellenarRejilla(std::string_view pagina, TJustificacion& j,
                            const TDescripcionCampo& c) {
    const TTabla* t = Rejilla(j, c.nombre);
    // Only the cells the row can show are copied: a participant row also keeps its two texts,
    // megabytes each, that no page shows.
    const std::string fila = PlantillaFila(pagina, "#" + std::string(c.nombre) + "_1#");
    std::vector<bool> usada(static_cast<std::size_t>(t->NumColumnas()));
    for (std::size_t k = 0; k < usada.size(); ++k)
        usada[k] = fila.find("#" + std::string(c.nombre) + "_" + std::to_string(k + 1) + "#") !=
                   std::string::npos;
    Filas filas;
    for (int f = 1; f < t->NumFilas(); ++f) {
        const std::vector<std::string>& celdas = t->Fila(f);
        std::vector<std::string> v(celdas.size());
        for (std::size_t k = 0; k < celdas.size(); ++k)
            if (k < usada.size() && usada[k])
                v[k] = celdas[k];
        filas.push_back(std::move(v));
    }
    return RellenarFilas(pagina, c.nombre, t->NumColumnas(), filas);
}

// The window's fields onto a page, in the window's creation order.
std::string RellenarCampos(std::string pagina, TJustificacion& j, Tipos tipos,
                           const std::string& codZEFOR, bool conMem25) {
    TValoresPlantilla v;
    std::vector<const TDescripcionCampo*> rejillas;
    for (const TDescripcionCampo* c : CamposJustificacion()) {
        switch (c->tipo) {
        case TipoCampo::Texto:
        case TipoCampo::Memo:
            if (tipos.textos)
                v.Poner(c->nombre, c->nombre == "codZEFOR_S_1" ? codZEFOR : j.Campo(c->nombre));
            break;
        case TipoCampo::Casilla:
            if (tipos.casillas)
                v.Poner(c->nombre, j.Marcada(c->nombre) ? "S" : "N");
            break;
        case TipoCampo::Desplegable:
            if (tipos.desplegables)
                v.Poner(c->nombre, TextoDesplegable(*c, j.Campo(c->nombre)));
            break;
        case TipoCampo::Rejilla:
            if (tipos.rejillas && (c->nombre != "mem2_5" || conMem25))
                if (Rejilla(j, c->nombre))
                    rejillas.push_back(c);
            break;
        case TipoCampo::Imagen:
            break;
        }
    }
    pagina = v.Aplicar(pagina);
    for (const TDescripcionCampo* r : rejillas)
        pagina = RellenarRejilla(pagina, j, *r);
    return pagina;
}

// The send form of a print, as it is written. A kept print document keeps it as text; a
// written one keeps it compressed (it is the largest thing a print holds, and a send attaches
// it compressed anyway), page 1 inflating it as it is written.
class EnvioImpreso {
public:
    // nivel: the zlib level it is kept at; none keeps the text.
    explicit EnvioImpreso(std::optional<int> nivel) {
        if (nivel)
            zlib_.emplace([this](std::string_view p) { comprimido_ += p; }, *nivel);
    }
    EnvioImpreso(const EnvioImpreso&) = delete;
    EnvioImpreso& operator=(const EnvioImpreso&) = delete;

    bool Comprimido() const { return zlib_.has_value(); }
    // The next piece (none cuts a UTF-8 sequence).
    void Anadir(std::string_view p) {
        vacio_ = vacio_ && p.empty();
        if (!zlib_) {
            texto_ += p;
            return;
        }
        escapable_ = escapable_ && LargoValorEscapado(p).has_value();
        zlib_->Anadir(p);
    }
    // The whole send form, as written.
    void Poner(std::string texto) {
        if (zlib_)
            Anadir(texto);
        else
            texto_ = std::move(texto);
        vacio_ = vacio_ && texto_.empty();
    }
    void Terminar() {
        if (zlib_)
            zlib_->Terminar();
        else
            escapable_ = LargoValorEscapado(texto_).has_value();
    }

    bool Vacio() const { return vacio_; }
    // Page 1 can take it as it is (LargoValorEscapado).
    bool Escapable() const { return escapable_; }
    // The kept text: only when not compressed.
    const std::string& TextoGuardado() const { return texto_; }
    const std::string& Comprimidos() const { return comprimido_; }
    // What is kept (compressed or text), given away.
    std::string Soltar() { return std::move(zlib_ ? comprimido_ : texto_); }
    std::string Texto() const {
        return zlib_ ? DescomprimirZlib(comprimido_, std::string::npos) : texto_;
    }

private:
    std::string texto_, comprimido_;
    std::optional<TCompresionZlib> zlib_;
    bool vacio_ = true, escapable_ = true;
};

// Page 1 of a final print carries the send form (tens of megabytes, escaped) where the
// template says "#xmlexp#". It is put in last: the window's fields, grids, barcode and FEDER
// ranges are filled on the small page, so the data in the send form are never taken for
// placeholders and page 1 shows the very send form that is sent.
struct TPrimeraPagina {
    TPaginaConHueco p;
    bool hueco = false; // the send form goes in at p.hueco; else p.pagina is the whole page
};

// Read with a hole where the send form goes, so that it need not be copied into the page;
// a page that cannot be so read is put together and read as any page (the tree tells what
// is wrong with it, if anything). Throws as TXMLTFORMS::AnadirDocumento.
TPrimeraPagina Pagina1(std::string_view plantilla, const EnvioImpreso* envioImpreso,
                       TJustificacion& j, const std::string& codZEFOR, const std::string& imagen,
                       bool feder, const TTotalesPortada& totales) {
    constexpr std::string_view Marca = "\x01\x02"; // never in a page that reads as XML
    constexpr auto npos = std::string::npos;
    TValoresPlantilla x;
    x.PonerSinEscapar("xmlexp", std::string(Marca));
    x.Poner("solimport", totales.Total());
    x.Poner("solinvpre", totales.Inversion());
    std::string p = RellenarCampos(x.Aplicar(plantilla), j, {}, codZEFOR, false);
    if (!imagen.empty())
        p = IncrustarImagen(p, ImagenCodigo, imagen);
    p = QuitarFeder(std::move(p), feder);
    const std::size_t m = p.find(Marca);
    const bool conEnvio = envioImpreso && !envioImpreso->Vacio();
    if (m != npos && p.find(Marca, m + 1) == npos && conEnvio && envioImpreso->Escapable())
        if (auto d = LeerPaginaConHueco(p, Marca))
            return {std::move(*d), true};
    const std::string envio = conEnvio ? envioImpreso->Texto() : std::string();
    std::string r;
    r.reserve(p.size() + envio.size() + envio.size() / 4);
    std::size_t desde = 0;
    for (std::size_t k = m; k != npos; k = p.find(Marca, desde)) {
        r.append(p, desde, k - desde);
        AnadirTextoEscapado(r, envio);
        desde = k + Marca.size();
    }
    r.append(p, desde);
    return {{LeerPagina(r), 0}, false};
}

// Where the pages go as they are made: kept in a print document, or written as T-FORMS text.
// Written pages made before page 1 wait for it: it goes in front of them.
class Destino {
public:
    explicit Destino(TXMLTFORMS& impreso) : impreso_(&impreso) {}
    explicit Destino(TEscritorTForms& escritor) : escritor_(&escritor) {}

    void Pagina(std::string_view texto) { Pagina(LeerPagina(texto)); }
    void Pagina(TDocumento d) {
        if (impreso_)
            impreso_->AnadirDocumento(std::move(d), impreso_->NumeroDocumentos());
        else if (!primera_)
            espera_.push_back(std::move(d));
        else
            escritor_->Pagina(d.texto);
    }
    // The send form kept as text for a kept print document, else compressed at nivelEnvio.
    std::optional<int> NivelEnvio() const {
        return impreso_ ? std::nullopt : std::optional<int>(nivelEnvio_);
    }
    void PonerNivelEnvio(int nivel) { nivelEnvio_ = nivel; }

    void Primera(TPrimeraPagina d, const EnvioImpreso& envio) {
        if (impreso_) {
            impreso_->AnadirDocumento(d.hueco
                                          ? PaginaConValor(std::move(d.p), envio.TextoGuardado())
                                          : std::move(d.p.pagina),
                                      0);
            return;
        }
        if (d.hueco && envio.Comprimido()) {
            // Our own send form: no limit but the memory it was made in.
            TDescompresionZlib z(envio.Comprimidos(), std::string::npos);
            escritor_->Pagina(d.p, [&z](char* b, std::size_t n) { return z.Leer(b, n); });
        } else if (d.hueco)
            escritor_->Pagina(d.p, envio.TextoGuardado());
        else
            escritor_->Pagina(d.p.pagina.texto);
        primera_ = true;
        for (TDocumento& e : espera_) {
            escritor_->Pagina(e.texto);
            std::string().swap(e.texto);
        }
        espera_.clear();
    }
    void Anexo(TAnexo a) {
        if (impreso_)
            impreso_->AnadirAnexo(std::move(a.nombre), std::move(a.datos), a.formato);
        else
            escritor_->Anexo(std::move(a));
    }

private:
    TXMLTFORMS* impreso_ = nullptr;
    TEscritorTForms* escritor_ = nullptr;
    int nivelEnvio_ = 1;
    bool primera_ = false;
    std::vector<TDocumento> espera_;
};

// Invoice rows of the matching entries, sorted within each entry.
Filas FilasFacturas(const std::vector<NodoLeido>& entradas) {
    Filas filas;
    for (NodoLeido e : entradas) {
        const auto facturas = Ordenar(Lista(e, "factures", "factura"), [](NodoLeido f) {
            return Hoja(f, "proveidor") + "-" + Hoja(f, "detall");
        });
        for (NodoLeido f : facturas) {
            std::vector<std::string> fila =
                Hojas(f, {"numfactura", "NIFproveidor", "proveidor", "datafactura", "detall",
                          "importbase", "importimputat", "importiva", "importimputativa",
                          "importpresentat", "datapagament", "pagada", "observacions",
                          "altresajuts", "foratermini"});
            fila.back() = PrimerCaracter(fila.back());
            filas.push_back(std::move(fila));
        }
    }
    return filas;
}

Filas FilasNominas(const std::vector<NodoLeido>& entradas) {
    Filas filas;
    for (NodoLeido e : entradas) {
        const auto nominas = Ordenar(Lista(e, "nomines", "nomina"), [](NodoLeido n) {
            return Hoja(n, "nompersona") + "-" + Hoja(n, "any") + "-" + Hoja(n, "datainici");
        });
        if (nominas.empty())
            filas.emplace_back(15);
        for (NodoLeido n : nominas)
            filas.push_back(Hojas(
                n, {"DNIpersona", "nompersona", "any", "salaribrut", "contingencies",
                    "bonificacions", "quotapatronal", "horestreb", "horesimputades", "costhora",
                    "costtotalpresentat", "datainici", "datafi", "altresajuts", "observacions"}));
    }
    return filas;
}

// One detail sheet: participant P (phase F), budget line L, presented data JF.
std::string Pagina3(std::string pagina, NodoLeido P, NodoLeido F, NodoLeido L, NodoLeido JF) {
    TValoresPlantilla v;
    v.Poner("xmlCodipart", Hoja(P, "codipart"));
    v.Poner("xmlNom", Hoja(P, "nom"));
    v.Poner("xmlNomfase", Hoja(F, "nomfase"));
    v.Poner("xmlIniciinv", Hoja(F, "iniciinv"));
    v.Poner("xmlFiinv", Hoja(F, "fiinv"));
    const std::string ocupacion = Hoja(F, "incocupacio");
    const bool conOcupacion = !ocupacion.empty() && LeerImporte(ocupacion) > 0;
    v.Poner("xmlIncocupacio", conOcupacion ? Importe(ocupacion) : "");
    v.Poner("xmlIncocupjustif", conOcupacion ? Importe(Hoja(F, "incocupjustif")) : "");

    v.Poner("xmlCategoria", Hoja(L, "categoria"));
    v.Poner("xmlConcepte", Hoja(L, "concepte"));
    v.Poner("xmlCostsunven", Importe(Hoja(L, "costsubven")));
    v.Poner("xmlCostgestionat", Importe(Hoja(L, "costgestionat")));
    const auto paises = Lista(L, "paisos", "pais");
    const std::string unitats = Hoja(L, "unitatsaprov");
    v.Poner("xmlUnitatsaprov",
            (!unitats.empty() && paises.empty() && LeerImporte(unitats) > 0) ? unitats : "");
    Filas filasPaises;
    if (!paises.empty()) {
        for (NodoLeido p : paises)
            filasPaises.push_back({Hoja(p, "nompais"), Hoja(p, "ordre"), Hoja(p, "unitatsaprov"),
                                   Hoja(p, "unitatspres"), Hoja(p, "documentacio")});
        v.Poner("totaluniatsaprov", Hoja(L, "totalunitatsaprov"));
        v.Poner("totalunitatspresent", Hoja(L, "totalunitatspre"));
    }

    std::vector<NodoLeido> entradas;
    // A line without presented data prints its figures empty rather than as placeholders.
    for (auto h : {"xml2Incocupacio", "xmlCostPresentat", "documentacio", "xml2Unitatspresent"})
        v.Poner(h, "");
    if (JF) {
        v.Poner("xml2Incocupacio", Hoja(JF, "incocupacio"));
        entradas = EntradasLinea(JF, L);
        if (!entradas.empty()) {
            const NodoLeido e = entradas.front();
            if (const auto coste = CostePresentadoEntradas(entradas))
                v.Poner("xmlCostPresentat", NumeroAImporte(*coste));
            v.Poner("documentacio", Hoja(e, "documentacio"));
            v.Poner("xml2Unitatspresent", Hoja(e, "pais").empty() ? Hoja(e, "unitatspresent") : "");
        }
    }

    const std::string tipo = Hoja(L, "tipusdetall");
    enum { Nada, Facturas, Nominas, SinDetalle } detalle = Nada;
    if (MismoTextoSinCaso(tipo, "Factures"))
        detalle = Facturas;
    else if (MismoTextoSinCaso(tipo, "Nòmines"))
        detalle = Nominas;
    else if (MismoTextoSinCaso(tipo, "Sense detall"))
        detalle = SinDetalle;

    // A line of another kind (invoices and payrolls together) prints both tables rather
    // than leaving their placeholders on the page.
    const bool conFacturas = detalle == Facturas || detalle == Nada;
    const bool conNominas = detalle == Nominas || detalle == Nada;
    Filas filasFacturas, filasNominas;
    if (conFacturas) {
        filasFacturas = FilasFacturas(entradas);
        const auto t = Sumas(filasFacturas, {5, 6, 7, 8, 9});
        const char* n[] = {"t_importbase", "t_importimp", "t_importiva", "t_importdezere",
                           "t_importpres"};
        for (std::size_t i = 0; i < t.size(); ++i)
            v.Poner(n[i], t[i]);
        if (filasFacturas.empty())
            filasFacturas.emplace_back(15);
    }
    if (conNominas) {
        filasNominas = JF ? FilasNominas(entradas) : Filas(1, std::vector<std::string>(15));
        const auto t = Sumas(filasNominas, {3, 4, 5, 6, 7, 8, 9, 10});
        const char* n[] = {"t_salari",   "t_contingencies", "t_bonificacions",
                           "t_quotap",   "t_horestreball",  "t_horesimput",
                           "t_costhora", "t_costpresentat"};
        for (std::size_t i = 0; i < t.size(); ++i)
            v.Poner(n[i], t[i]);
    }

    pagina = v.Aplicar(pagina);
    if (paises.empty())
        pagina = QuitarBloque(pagina, "#INI_PAISOS#", "#FIN_PAISOS#");
    else
        pagina = RellenarFilas(pagina, "paisos", 5, filasPaises);
    if (detalle == Facturas || detalle == SinDetalle)
        pagina = QuitarBloque(pagina, "#INI_NOMINES#", "#FIN_NOMINES#");
    if (detalle == Nominas || detalle == SinDetalle)
        pagina = QuitarBloque(pagina, "#INI_FACTURES#", "#FIN_FACTURES#");
    if (conFacturas)
        pagina = RellenarFilas(pagina, "factures",
                               {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, filasFacturas);
    if (conNominas)
        pagina = RellenarFilas(pagina, "nomines", 15, filasNominas);
    return pagina;
}

// Declaration of other aids from a participant's presented data.
std::string Pagina4(const std::string& pagina, NodoLeido J) {
    Filas filas;
    for (NodoLeido a : Lista(J, "altresajuts", "ajut")) {
        std::vector<std::string> fila;
        for (auto h : HojasAjut)
            fila.push_back(Hoja(a, h));
        filas.push_back(std::move(fila));
    }
    const auto t = Sumas(filas, {4, 6, 7, 8, 9});
    TValoresPlantilla v;
    const char* n[] = {"mem2_5_11_4", "mem2_5_11_6", "mem2_5_11_7", "mem2_5_11_8", "mem2_5_11_9"};
    for (std::size_t i = 0; i < t.size(); ++i)
        v.Poner(n[i], t[i]);
    if (filas.empty())
        filas.emplace_back(11);
    return RellenarFilas(v.Aplicar(pagina), "mem2_5", 11, filas);
}

// The yes/no answers of a further participant's declaration.
void RespuestasParticipante(TValoresPlantilla& v, NodoLeido P, NodoLeido J) {
    const std::string ha = Hoja(J, "ha_justificat");
    v.Poner("a_sol1", ha == "N" ? "S" : "N");
    v.Poner("a_sol2", ha == "S" ? "S" : "N");
    const std::string lopd = Hoja(P, "lopd");
    if (lopd == "N" || lopd.empty())
        v.Poner("flopd", "N");
    else if (lopd == "S")
        v.Poner("flopd", "S");
    const std::string auditoria = Hoja(J, "auditoria");
    v.Poner("a_sol7", auditoria == "S" ? "S" : "N");
    v.Poner("a_sol8", auditoria == "N" ? "S" : "N");
}

std::string Pagina5(const std::string& pagina, TJustificacion& j, NodoLeido P, NodoLeido J) {
    TValoresPlantilla v;
    v.Poner("xmlDescripcio", j.Campo("xmlDescripcio"));
    const std::string codigo = j.Campo("xmlCodiproj");
    const std::string prefijo = codigo.substr(0, codigo.find('-'));
    const std::string raiz = prefijo.size() >= 2 ? prefijo.substr(0, prefijo.size() - 2) : "";
    v.Poner("xmlCodiproj", (raiz == "RD" || raiz == "COMRDI") ? Hoja(P, "codipart") : codigo);
    for (auto c : {"solproject", "solmunif", "soldiaf", "solmesf", "solanyof"})
        v.Poner(c, j.Campo(c));
    v.Poner("solnombre", Hoja(P, "representant"));
    v.Poner("soldni", Hoja(P, "nifpersona"));
    v.Poner("solemp", Hoja(P, "nom"));
    v.Poner("solnif", Hoja(P, "nif"));
    RespuestasParticipante(v, P, J);
    return v.Aplicar(pagina);
}

// Both kept texts of a participant row, read.
struct DatosParticipante {
    TTextoLeido formulario, justificacion;
};
DatosParticipante LeerParticipante(const TTabla& grid, int fila) {
    auto f = TTextoLeido::Leer(grid.Celda(fila, cpaFormulario));
    auto jx = TTextoLeido::Leer(grid.Celda(fila, cpaJustificacion));
    if (!f || !jx)
        throw ErrorVintara(std::string(TextosImpresion::DatosParticipanteIlegibles) +
                           grid.Celda(fila, cpaCodigo));
    return {std::move(*f), std::move(*jx)};
}

NodoLeido Primero(NodoLeido padre, std::string_view contenedor, std::string_view item) {
    const auto v = Lista(padre, contenedor, item);
    return v.empty() ? nullptr : v.front();
}

void Construir(TJustificacion& j, const TOrigenImpreso& origen, ModoImpreso modo,
               const std::string& codigo, bool manual, std::string* xmlEnvio, Destino& impreso) {
    const bool borrador = modo == ModoImpreso::Borrador;
    const bool feder = j.Campo("feder") == "S";
    const TTabla& grid = j.Participantes();
    const bool varios = grid.NumFilas() - 1 > 1;
    const bool sol2 = j.Marcada("sol2");
    const std::string codigoImpreso = codigo.empty() ? j.Documento().CodigoZEFOR() : codigo;

    // 1. Templates (page 5 only when there is a further participant).
    std::string pag1 =
        origen.plantillas(PlantillaPagina1(j.Campo("tipo_solicitud"), j.Telematico()));
    const std::string pag3 = origen.plantillas(std::string(PlantillaPagina3));
    std::string pag4 = origen.plantillas(std::string(PlantillaPagina4));
    std::string pag5 =
        varios ? origen.plantillas(PlantillaPagina5(j.Campo("altresajuts"), j.Telematico()))
               : std::string();

    // The attached report, read before any page is made: a print written as it is made fails
    // on it before anything has gone out.
    std::optional<TAnexo> adjunto;
    const std::string ruta = j.Campo("ruta");
    if ((!borrador || !codigo.empty()) && !ruta.empty()) {
        const auto fichero = RutaAdjunto(CarpetaAdjuntos(origen.rutaSolicitudes, j.Nombre()), ruta);
        if (!fichero)
            throw ErrorVintara(std::string(TextosImpresion::AdjuntoNoValido) + ruta);
        adjunto = TAnexo{ruta, FormatoZlibB64, ComprimirFicheroBase64(*fichero)};
    }

    // 2. Fixed style edits.
    pag1 =
        ReemplazarTodo(pag1, EstiloTexto0, std::string(EstiloTexto0) + std::string(EstiloTextoMio));
    if (borrador)
        pag1 = ReemplazarTodo(pag1, EstiloBoton, std::string(EstiloBoton) + "display:none;");

    // 3 to 5. Page 1: the send form, the window's fields and the barcode, in that order.
    // When every participant is read for its pages anyway, the send form is written from
    // those readings and page 1 is made after them (and put in front): each participant is
    // then read once.
    const bool conParticipantes = grid.NumFilas() > 1 && !grid.Celda(1, cpaCodigo).empty();
    EnvioImpreso envio(impreso.NivelEnvio());
    std::optional<TEscritorEnvio> escritor;
    if (!borrador && conParticipantes) {
        if (envio.Comprimido()) {
            escritor.emplace(j.DatosEnvio(false),
                             [&envio](std::string_view p) { envio.Anadir(p); });
        } else {
            escritor.emplace(j.DatosEnvio(false));
            // The send form holds about what the justification texts hold (these are Base64).
            std::size_t bytes = 4096;
            for (int r = 1; r < grid.NumFilas(); ++r)
                bytes += grid.Celda(r, cpaJustificacion).size();
            escritor->Reservar(bytes);
        }
    }
    const std::string codZEFOR = borrador ? std::string() : "VNT " + codigoImpreso;
    // The cover's totals are added as the participants are read: page 1 is made after them.
    TTotalesPortada totales;
    const auto pagina1 = [&] {
        std::string imagen;
        if (!borrador && !manual) {
            TImagenGris codigoBarras(AnchoCodigo, AltoCodigo);
            DibujarCodigoBarras(codigoBarras,
                                j.Documento().Cabecera("versionform") + "-" + codigoImpreso);
            imagen = CodificarBase64(CodificarJpeg(codigoBarras));
        }
        return Pagina1(pag1, borrador ? nullptr : &envio, j, codZEFOR, imagen, feder, totales);
    };
    if (manual) {
        if (varios)
            pag5 = RellenarCampos(std::move(pag5), j, {true, false, false, false}, codZEFOR, false);
        if (sol2)
            pag4 = RellenarCampos(std::move(pag4), j, {true, true, true, false}, codZEFOR, false);
        if (sol2) {
            const TTabla& ajuts = j.AjutsProyecto();
            pag4 = RellenarFilas(pag4, "mem2_5", ajuts.NumColumnas(), FilasDatos(ajuts));
        }
    }

    // 8. Every participant.
    if (conParticipantes) {
        for (int r = 1; r < grid.NumFilas(); ++r) {
            DatosParticipante d = LeerParticipante(grid, r);
            const NodoLeido P =
                Primero(BuscarHijo(d.formulario.Raiz(), "projecte"), "participants", "participant");
            const NodoLeido F = Primero(P, "fases", "fase");
            const NodoLeido J = Primero(BuscarHijo(d.justificacion.Raiz(), "projecte"),
                                        "participants", "participant");
            const NodoLeido JF = Primero(J, "fases", "fase");
            totales.Anadir(JF);

            for (NodoLeido L : Lista(F, "pressupost", "catcon"))
                impreso.Pagina(QuitarFeder(Pagina3(pag3, P, F, L, JF), feder));

            if (r == 1) {
                if (sol2 && !manual)
                    impreso.Pagina(QuitarFeder(Pagina4(pag4, J), feder));
            } else if (varios && grid.Celda(r, cpaDeclaraciones) == "S") {
                if (manual) {
                    TValoresPlantilla v;
                    RespuestasParticipante(v, P, J);
                    impreso.Pagina(QuitarFeder(v.Aplicar(pag5), feder));
                } else {
                    impreso.Pagina(QuitarFeder(Pagina5(pag5, j, P, J), feder));
                    if (Hoja(J, "ha_justificat") == "S")
                        impreso.Pagina(QuitarFeder(Pagina4(pag4, J), feder));
                }
            }
            // Its pages are made: the send form reads the same texts.
            if (escritor)
                escritor->Anadir(&d.formulario, &d.justificacion);
        }
    }
    // 6 and 7.
    if (escritor) {
        envio.Poner(escritor->Terminar());
        escritor.reset();
    } else if (!borrador) {
        envio.Poner(GenerarXmlEnvio(j.DatosEnvio()));
    }
    envio.Terminar();
    impreso.Primera(pagina1(), envio);
    if (xmlEnvio)
        *xmlEnvio = envio.Soltar();
    if (manual && sol2)
        impreso.Pagina(QuitarFeder(pag4, feder));

    // 9.
    if (adjunto)
        impreso.Anexo(std::move(*adjunto));
}

TXMLTFORMS Construido(TJustificacion& j, const TOrigenImpreso& origen, ModoImpreso modo,
                      const std::string& codigo, bool manual, std::string* xmlEnvio) {
    TXMLTFORMS t;
    Destino d(t);
    Construir(j, origen, modo, codigo, manual, xmlEnvio, d);
    return t;
}

void Escrito(TJustificacion& j, const TOrigenImpreso& origen, ModoImpreso modo,
             const std::string& codigo, bool manual, std::string* xmlEnvio,
             TEscritorTForms& escritor) {
    Destino d(escritor);
    // Asked for, it is what a send attaches: compressed as ComprimirZlib does. Otherwise it
    // is only held until page 1 is written, at the quickest level.
    d.PonerNivelEnvio(xmlEnvio ? -1 : 1);
    Construir(j, origen, modo, codigo, manual, xmlEnvio, d);
}

} // namespace

TXMLTFORMS ConstruirImpreso(TJustificacion& j, const TOrigenImpreso& origen, ModoImpreso modo,
                            const std::string& codigo) {
    return Construido(j, origen, modo, codigo, false, nullptr);
}

TXMLTFORMS ConstruirImpreso(TJustificacion& j, const TOrigenImpreso& origen, ModoImpreso modo,
                            const std::string& codigo, std::string& xmlEnvio) {
    return Construido(j, origen, modo, codigo, false, &xmlEnvio);
}

TXMLTFORMS ConstruirImpresoManual(TJustificacion& j, const TOrigenImpreso& origen, ModoImpreso modo,
                                  const std::string& codigo) {
    return Construido(j, origen, modo, codigo, true, nullptr);
}

void EscribirImpreso(TJustificacion& j, const TOrigenImpreso& origen, ModoImpreso modo,
                     const std::string& codigo, TEscritorTForms& escritor) {
    Escrito(j, origen, modo, codigo, false, nullptr, escritor);
}

void EscribirImpreso(TJustificacion& j, const TOrigenImpreso& origen, ModoImpreso modo,
                     const std::string& codigo, std::string& envioZlib, TEscritorTForms& escritor) {
    Escrito(j, origen, modo, codigo, false, &envioZlib, escritor);
}

void EscribirImpresoManual(TJustificacion& j, const TOrigenImpreso& origen, ModoImpreso modo,
                           const std::string& codigo, TEscritorTForms& escritor) {
    Escrito(j, origen, modo, codigo, true, nullptr, escritor);
}

} // namespace vintara
