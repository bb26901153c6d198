/*
 * Builds a new project document by copying named leaves from the received one, level by level:
 * project, participants, phase, budget lines, countries. Leaves that no list names are not copied.
 * Lines and countries are first turned into text keys, the keys are sorted, and the elements are
 * then appended in that order, since writing order is element order. The source is only read, so
 * indexes into its lists stay valid while the destination grows.
 */
#include "model/NormalizarProyecto.h"

#include <algorithm>
#include <vector>

#include "model/EnteroXml.h"
#include "model/OrdenTexto.h"
#include "model/TextoParticipante.h"
#include "model/XmlFormulario.h"
#include "storage/Utilidades/Errores.h"
#include "storage/Utilidades/Textos.h"

namespace vintara {
namespace {

// A leaf missing in origen reads as empty and is still written, so destino gets every leaf of the
// list, in list order.
void Copiar(const TElementoXml& origen, TElementoXml& destino,
            std::initializer_list<std::string_view> hojas) {
    for (auto h : hojas)
        destino.Escribir(h, origen.Leer(h));
}

std::string Recortar(std::string_view t) {
    const auto a = t.find_first_not_of(' ');
    if (a == std::string_view::npos)
        return {};
    const auto b = t.find_last_not_of(' ');
    return std::string(t.substr(a, b - a + 1));
}

// The search resumes at the cut, not after it, so repeated patterns that follow each other are all
// removed. The pattern must not be empty, or the loop would not end.
std::string QuitarTodas(std::string texto, std::string_view patron) {
    for (auto p = texto.find(patron); p != std::string::npos; p = texto.find(patron, p))
        texto.erase(p, patron.size());
    return texto;
}

bool MenorSinCaso(const std::string& a, const std::string& b) {
    return CompararTextoSinCaso(a, b) < 0;
}

void CopiarPaises(const TFCatcon& origen, TFCatcon& destino) {
    std::vector<std::string> claves;
    auto paisos = origen.Paisos();
    for (int i = 0; i < paisos.Cuenta(); ++i) {
        TFPais p = paisos.Elemento(i);
        // An absent or empty unitatsaprov is not taken as zero: EnteroXml throws and the whole
        // normalisation stops. Zero and negative units drop the country.
        if (EnteroXml(p.Leer("unitatsaprov"), "unitatsaprov") <= 0)
            continue;
        std::string clave;
        for (auto h :
             {"ordre", "nompais", "unitatsaprov", "costsubven", "unitatsjustif", "costgestionat"}) {
            // The separator is written even when ordre is empty, so every field keeps its
            // position: an empty ordre with "Peru" gives "#Peru#...", and nompais is still part 1.
            if (!clave.empty() || std::string_view(h) != "ordre")
                clave += '#';
            clave += Recortar(p.Leer(h));
        }
        // The blank becomes '^' for the sort too: '#' comes before '^' but after the blank, so
        // with the same ordre "Costa#" sorts ahead of "Costa^Rica#".
        claves.push_back(ReemplazarCaracter(clave, " ", "^"));
    }
    std::stable_sort(claves.begin(), claves.end(), MenorSinCaso);
    for (const auto& clave : claves) {
        std::vector<std::string> partes;
        PartirTexto('#', clave, partes);
        // Makes the indexes up to 5 valid even if PartirTexto gives fewer parts.
        partes.resize(6);
        TFPais p = destino.Paisos().Anadir();
        // The name is written before ordre although the key starts with ordre: the key decides the
        // order of countries, these calls the order of leaves.
        p.Escribir("nompais", ReemplazarCaracter(partes[1], "^", " "));
        p.Escribir("ordre", partes[0]);
        p.Escribir("unitatsaprov", partes[2]);
        p.Escribir("costsubven", partes[3]);
        p.Escribir("unitatsjustif", partes[4]);
        p.Escribir("costgestionat", partes[5]);
    }
}

void CopiarPresupuesto(const TFFase& origen, TFFase& destino) {
    auto lineas = origen.Pressupost();
    const int n = lineas.Cuenta();
    if (n == 0)
        return;
    std::vector<std::string> categorias;
    for (int i = 0; i < n; ++i) {
        const std::string c = lineas.Elemento(i).Leer("categoria");
        // Categories that differ only in letter case form one group, represented by the first
        // spelling met. The copied lines keep their own spelling, as they are read again from the
        // source.
        if (std::none_of(categorias.begin(), categorias.end(),
                         [&](const std::string& x) { return MismoTextoSinCaso(x, c); }))
            categorias.push_back(c);
    }
    std::stable_sort(categorias.begin(), categorias.end(), MenorSinCaso);
    for (const auto& categoria : categorias) {
        std::vector<std::pair<std::string, int>> claves;
        for (int i = 0; i < n; ++i) {
            TFCatcon l = lineas.Elemento(i);
            if (!MismoTextoSinCaso(l.Leer("categoria"), categoria))
                continue;
            // The particles are removed from the sort key only: "Cost de viatge" sorts as "Cost
            // viatge" but is copied whole. The index kept beside the key leads back to the source
            // line.
            std::string clave = QuitarTodas(QuitarTodas(l.Leer("concepte"), "de "), "d'");
            claves.emplace_back(clave + "=" + std::to_string(i), i);
        }
        std::stable_sort(claves.begin(), claves.end(), [](const auto& a, const auto& b) {
            return MenorSinCaso(a.first, b.first);
        });
        for (const auto& [clave, i] : claves) {
            TFCatcon o = lineas.Elemento(i);
            TFCatcon d = destino.Pressupost().Anadir();
            Copiar(o, d,
                   {"categoria", "concepte", "tipusdetall", "unitatsaprov", "costsubven",
                    "unitatsjustif", "costgestionat"});
            // Called after the leaves are written, so the countries stand behind them in the
            // budget line.
            CopiarPaises(o, d);
        }
    }
}

} // namespace

TXml NormalizarProyecto(const TXml& recibido) {
    NodoXml raiz = recibido.Raiz();
    // The name is tested first, so the child is only looked for under a root called projectes.
    if (NombreNodo(raiz) != "projectes" || BuscarHijo(raiz, "projecte") == nullptr)
        throw ErrorVintara("Les dades del projecte no tenen l'estructura esperada.");
    TFProjecte origen(BuscarHijo(raiz, "projecte"));

    TXml nuevo = TXml::Leer("<?xml version=\"1.0\" encoding=\"UTF-8\"?><projectes></projectes>");
    TFProjecte destino(Hijo(nuevo.Raiz(), "projecte"));
    Copiar(origen, destino,
           {"codiproj", "titolproj", "descripcio", "admetparcials", "justpresentada", "feder",
            "annexaltresajuts"});
    // The list creates its container only when an item is added; this call keeps an empty
    // participants element for a project without any.
    destino.Unico("participants");
    auto participants = origen.Participants();
    for (int i = 0; i < participants.Cuenta(); ++i) {
        TFParticipant po = participants.Elemento(i);
        TFParticipant pd = destino.Participants().Anadir();
        Copiar(po, pd, {"codipart", "tipuspart", "nom", "nif", "representant", "nifpersona"});
        TFFase fo = po.FaseExistente();
        TFFase fd = pd.Fase();
        Copiar(fo, fd,
               {"codifase", "nomfase", "anyfase", "iniciinv", "fiinv", "incocupacio",
                "incocupjustif"});
        CopiarPresupuesto(fo, fd);
    }
    return nuevo;
}

std::string TextoFormularioParticipante(NodoXml participant) {
    return CodificarMarcadoParticipante("<projectes><projecte><participants>" +
                                        XmlNodo(participant) +
                                        "</participants></projecte></projectes>");
}

} // namespace vintara
