/*
 * Reads a participant's kept justification text into plain values, in one of two ways.
 * LeerDatosJustificacion first tries a single forward pass over the decoded bytes, in which nested
 * functions follow the element hierarchy and fill the result as they go. If that pass gives
 * nothing, the text is decoded again and read through the document tree, whose answer is final.
 * Both paths must fill the same fields from the same element names, so a field added to one has to
 * be added to the other.
 */
#include "model/DatosJustificacion.h"

#include <cstdint>

#include "model/TextoParticipante.h"
#include "model/XmlJustificacion.h"
#include "storage/LectorXml.h"
#include "storage/Utilidades/Base64.h"

namespace vintara {
namespace {

// The streamed reading. Each function reads the children of the element just opened, up to
// and with its end; false when the reader cannot vouch for the text. Of single children and
// leaves the first of each name counts, as BuscarHijo finds it; lists take every item of
// their first container, as TListaXml does.
class TLecturaFlujo {
public:
    TLecturaFlujo(TLectorXml& x, const THojasItems& hojas) : x_(x), hojas_(hojas) {}

    bool Documento(TDatosJustificacion& d) {
        // Another document element is not a justification: the tree says so itself.
        if (x_.Siguiente() != TLectorXml::Paso::Abre || x_.Nombre() != "projectes")
            return false;
        bool projecte = false;
        const bool ok = Hijos([&](std::string_view n) {
            return Primero(n, "projecte", projecte) ? Projecte(d) : x_.Saltar();
        });
        // After the closing tag of the root only the end of the text is accepted; anything else
        // there hands the text over to the tree.
        return ok && x_.Siguiente() == TLectorXml::Paso::Fin;
    }

private:
    // Calls hijo for each child until the parent's closing tag. The callback must consume its
    // child up to and with the end, through Hoja, Saltar or another Hijos; otherwise the child's
    // closing tag would be taken for the parent's and the rest read at the wrong depth. Any other
    // step, such as the text ending early, fails the whole reading.
    template <typename F> bool Hijos(F&& hijo) {
        for (;;) {
            switch (x_.Siguiente()) {
            case TLectorXml::Paso::Abre:
                if (!hijo(x_.Nombre()))
                    return false;
                break;
            case TLectorXml::Paso::Cierra:
                return true;
            default:
                return false;
            }
        }
    }
    // False both for another name and for a repeat of this one, so a second element of the same
    // name falls through to the caller's Saltar and cannot overwrite the first.
    static bool Primero(std::string_view n, std::string_view nombre, bool& visto) {
        if (n != nombre || visto)
            return false;
        visto = true;
        return true;
    }
    // Texto alone does not finish the element; Saltar then moves past its end, as Hijos requires.
    bool Hoja(std::string& destino) { return x_.Texto(destino) && x_.Saltar(); }

    bool Projecte(TDatosJustificacion& d) {
        bool participants = false;
        return Hijos([&](std::string_view n) {
            return Primero(n, "participants", participants) ? Participants(d) : x_.Saltar();
        });
    }
    bool Participants(TDatosJustificacion& d) {
        bool participant = false;
        return Hijos([&](std::string_view n) {
            return Primero(n, "participant", participant) ? Participant(d) : x_.Saltar();
        });
    }
    bool Participant(TDatosJustificacion& d) {
        bool ha = false, auditoria = false, fases = false, ajuts = false;
        return Hijos([&](std::string_view n) {
            if (Primero(n, "ha_justificat", ha))
                return Hoja(d.haJustificat);
            if (Primero(n, "auditoria", auditoria))
                return Hoja(d.auditoria);
            if (Primero(n, "fases", fases))
                return Fases(d);
            if (Primero(n, "altresajuts", ajuts))
                return Lista("ajut", HojasAjut, d.ajuts);
            return x_.Saltar();
        });
    }
    // The result's own tieneFase serves as the "already seen" flag, so it must be false on entry.
    // It becomes true for an empty phase as well, as in the tree reading, and later phases are
    // skipped.
    bool Fases(TDatosJustificacion& d) {
        return Hijos([&](std::string_view n) {
            if (!Primero(n, "fase", d.tieneFase))
                return x_.Saltar();
            bool inc = false, pressupost = false;
            return Hijos([&](std::string_view m) {
                if (Primero(m, "incocupacio", inc))
                    return Hoja(d.incocupacio);
                if (Primero(m, "pressupost", pressupost))
                    return Pressupost(d);
                return x_.Saltar();
            });
        });
    }
    bool Pressupost(TDatosJustificacion& d) {
        return Hijos([&](std::string_view n) {
            if (n != "catconany")
                return x_.Saltar();
            // The line is added before its content is read, so an empty catconany still counts as
            // one. The reference passed on stays valid because Catconany adds nothing to
            // pressupost.
            d.pressupost.emplace_back();
            return Catconany(d.pressupost.back());
        });
    }
    bool Catconany(TDatosCatconany& c) {
        bool cat = false, con = false, u = false, cp2 = false, doc = false, fs = false, ns = false;
        return Hijos([&](std::string_view n) {
            if (Primero(n, "categoria", cat))
                return Hoja(c.categoria);
            if (Primero(n, "concepte", con))
                return Hoja(c.concepte);
            // tienePais is both the flag for the first element and part of the result, which tells
            // an empty pais from a missing one.
            if (Primero(n, "pais", c.tienePais))
                return Hoja(c.pais);
            if (Primero(n, "unitatspresent", u))
                return Hoja(c.unitatspresent);
            if (Primero(n, "costpresentat2", cp2))
                return Hoja(c.costpresentat2);
            if (Primero(n, "documentacio", doc))
                return Hoja(c.documentacio);
            if (Primero(n, "factures", fs))
                return Lista("factura", hojas_.factura, c.facturas);
            if (Primero(n, "nomines", ns))
                return Lista("nomina", hojas_.nomina, c.nominas);
            return x_.Saltar();
        });
    }
    bool Lista(std::string_view item, std::span<const std::string_view> nombres,
               std::vector<FilaLeida>& filas) {
        return Hijos([&](std::string_view n) {
            if (n != item)
                return x_.Saltar();
            // The row starts with one empty cell per name, so a leaf missing from the item stays
            // "" and the columns keep their places.
            filas.emplace_back(nombres.size());
            return Registro(nombres, filas.back());
        });
    }
    // The leaves of one item. Items are written with their leaves in one order: the search
    // starts behind the leaf found last, so that it mostly hits at once.
    bool Registro(std::span<const std::string_view> nombres, FilaLeida& fila) {
        // One bit for each position in nombres, which is why a list may hold 64 names at most: a
        // larger shift would be undefined.
        std::uint64_t leidas = 0;
        std::size_t desde = 0;
        const std::size_t total = nombres.size();
        return Hijos([&](std::string_view n) {
            for (std::size_t i = 0; i < total; ++i) {
                // Wraps round to the start of the list. With names a, b, c and leaves in the order
                // a, c, b: a hits at 0 and sets desde to 1; c tries 1 and hits at 2, setting desde
                // to 3; b then wraps to 0 and hits at 1. desde may equal total, and the
                // subtraction covers that too.
                const std::size_t k = desde + i < total ? desde + i : desde + i - total;
                if (nombres[k] != n)
                    continue;
                const std::uint64_t bit = std::uint64_t{1} << k;
                // A repeated leaf leaves the search and is skipped below. As the names are
                // distinct, no other column could have matched it.
                if ((leidas & bit) != 0)
                    break;
                leidas |= bit;
                desde = k + 1;
                return Hoja(fila[k]);
            }
            return x_.Saltar();
        });
    }

    TLectorXml& x_;
    const THojasItems& hojas_;
};

// The tree reading of one item: the first element of each name.
FilaLeida RegistroArbol(NodoXml item, std::span<const std::string_view> nombres) {
    FilaLeida fila(nombres.size());
    // Indexed below with the same k as nombres, so it relies on getting one node per name, in that
    // order.
    const std::vector<NodoXml> nodos = PrimerosHijos(item, nombres);
    for (std::size_t k = 0; k < nombres.size(); ++k)
        fila[k] = TextoNodo(nodos[k]);
    return fila;
}

} // namespace

std::optional<TDatosJustificacion> LeerDatosJustificacionEnFlujo(std::string_view base64,
                                                                 const THojasItems& hojas) {
    const std::string bytes = DecodificarBase64(base64); // Windows-1252
    const auto texto = SinDeclaracion(bytes);
    if (!texto)
        return std::nullopt;
    TLectorXml x(*texto);
    TDatosJustificacion d;
    // A failure can come after many fields are filled; the partial result is dropped here, so the
    // tree starts from an empty one.
    if (!TLecturaFlujo(x, hojas).Documento(d))
        return std::nullopt;
    return d;
}

std::optional<TDatosJustificacion> LeerDatosJustificacionArbol(std::string_view base64,
                                                               const THojasItems& hojas) {
    auto xml = DecodificarTextoParticipante(base64);
    if (!xml)
        return std::nullopt;
    auto doc = TXmlJustificacion::DesdeXml(std::move(*xml));
    if (!doc)
        return std::nullopt;
    TDatosJustificacion d;
    const TJParticipant p = doc->Participant();
    d.haJustificat = p.Leer("ha_justificat");
    d.auditoria = p.Leer("auditoria");
    auto ajuts = p.AltresAjuts();
    for (int i = 0; i < ajuts.Cuenta(); ++i)
        d.ajuts.push_back(RegistroArbol(ajuts.Elemento(i).Nodo(), HojasAjut));
    auto fases = p.Fases();
    // Having no phase is a valid result, not a failure: the answers and aids read so far are
    // returned, with tieneFase false and no lines.
    if (fases.Cuenta() == 0)
        return d;
    d.tieneFase = true;
    const TJFase fase = fases.Elemento(0);
    d.incocupacio = fase.Leer("incocupacio");
    auto lineas = fase.Pressupost();
    for (int i = 0; i < lineas.Cuenta(); ++i) {
        const TJCatconany c = lineas.Elemento(i);
        TDatosCatconany& l = d.pressupost.emplace_back();
        l.categoria = c.Leer("categoria");
        l.concepte = c.Leer("concepte");
        // Asked apart from the text, because Leer alone gives a string and cannot show whether an
        // empty one came from an element.
        l.tienePais = c.Tiene("pais");
        l.pais = c.Leer("pais");
        l.unitatspresent = c.Leer("unitatspresent");
        l.costpresentat2 = c.Leer("costpresentat2");
        l.documentacio = c.Leer("documentacio");
        auto fs = c.Factures();
        for (int k = 0; k < fs.Cuenta(); ++k)
            l.facturas.push_back(RegistroArbol(fs.Elemento(k).Nodo(), hojas.factura));
        auto ns = c.Nomines();
        for (int k = 0; k < ns.Cuenta(); ++k)
            l.nominas.push_back(RegistroArbol(ns.Elemento(k).Nodo(), hojas.nomina));
    }
    return d;
}

std::optional<TDatosJustificacion> LeerDatosJustificacion(std::string_view base64,
                                                          const THojasItems& hojas) {
    // Nothing from the streamed pass is no verdict on the text, only a reason to ask the tree. A
    // text refused by both is therefore decoded twice.
    if (auto d = LeerDatosJustificacionEnFlujo(base64, hojas))
        return d;
    return LeerDatosJustificacionArbol(base64, hojas);
}

} // namespace vintara
