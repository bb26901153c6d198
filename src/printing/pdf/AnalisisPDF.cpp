// The analysis of a loaded document (TPDF::Analizar): catalog, pages, form fields, images
// and free signature slots.
#include <string>

#include "printing/pdf/MensajesPDF.h"
#include "printing/pdf/TFlujo.h"
#include "printing/pdf/TPDF.h"
#include "printing/pdf/TRef.h"
#include "printing/pdf/TVector.h"
#include "storage/Utilidades/Codificacion.h"
#include "storage/Utilidades/Errores.h"

namespace vintara {
namespace {

// Marked noreturn, so the code after each check can use the pointer as not null.
[[noreturn]] void Fallo(std::string_view mensaje) {
    throw ErrorVintara(std::string(mensaje));
}

// A null object gives false, since dynamic_cast of null is null; callers can therefore pass the
// result of Obtener for a missing key.
bool EsNombre(const TObjetoPDF* objeto, std::string_view nombre) {
    const auto* n = dynamic_cast<const TNombre*>(objeto);
    return n != nullptr && n->Es(nombre);
}

// The dictionary a value refers to; a dictionary written in place does not count.
TDiccionario* DiccionarioReferido(TObjetoPDF* valor) {
    // Null stands for three cases alike: no value, a value that is not a reference, and a
    // reference to something other than a dictionary.
    const auto* ref = dynamic_cast<const TRef*>(valor);
    return ref ? dynamic_cast<TDiccionario*>(ref->Objeto()) : nullptr;
}

} // namespace

// Fills the catalog, the form and the three lists. The catalog comes first because the form is
// found through it, and AnalizarCampos needs formulario_ already set.
void TPDF::Analizar() {
    const auto* raiz = dynamic_cast<const TRef*>(trailer_->Diccionario().Obtener("Root"));
    if (raiz == nullptr)
        Fallo(MensajesPDF::NoRoot);
    catalogo_ = dynamic_cast<TDiccionario*>(raiz->Objeto());
    if (catalogo_ == nullptr)
        Fallo(MensajesPDF::RootNoDiccionario);

    formulario_ = DiccionarioReferido(catalogo_->Obtener("AcroForm"));
    // Changes the loaded document itself: the flag asks PDF viewers to build the appearance of the
    // fields from their values.
    if (formulario_ != nullptr)
        formulario_->Poner("NeedAppearances", std::make_unique<TBooleano>(true));

    // Checks only that Pages leads to a dictionary; the page tree is not walked here.
    if (DiccionarioReferido(catalogo_->Obtener("Pages")) == nullptr)
        Fallo(MensajesPDF::NoPaginas);

    AnalizarCampos();
    AnalizarImagenes();
    AnalizarFirmas();
}

// A document without a form or without a field list is accepted and gives no fields, but one
// malformed entry in the list throws and ends the analysis. Only the direct kids of each field are
// visited.
void TPDF::AnalizarCampos() {
    if (formulario_ == nullptr)
        return;
    const auto* campos = dynamic_cast<const TVector*>(formulario_->Obtener("Fields"));
    if (campos == nullptr)
        return;
    for (std::size_t i = 0; i < campos->Cantidad(); ++i) {
        const auto* ref = dynamic_cast<const TRef*>(campos->Elemento(i));
        if (ref == nullptr)
            Fallo(MensajesPDF::CampoNoReferencia);
        auto* campo = dynamic_cast<TDiccionario*>(ref->Objeto());
        if (campo == nullptr) {
            // A reference without a table entry is reported as number 0, generation 65535.
            const auto* e = ref->Entrada();
            Fallo(std::string(MensajesPDF::ErrorEnReferencia) + std::to_string(e ? e->numero : 0) +
                  " " + std::to_string(e ? e->generacion : 65535) +
                  std::string(MensajesPDF::NoDiccionarioCampo));
        }
        const auto* t = dynamic_cast<const TCadena*>(campo->Obtener("T"));
        if (t == nullptr)
            Fallo(MensajesPDF::CampoSinNombre);
        // The decoded name is taken as Windows-1252 and kept in UTF-8, as signature names are
        // below.
        std::string nombre = Cp1252AUtf8(t->Decodificada());
        const auto* ft = dynamic_cast<const TNombre*>(campo->Obtener("FT"));
        if (ft == nullptr)
            Fallo(MensajesPDF::CampoSinTipo);
        auto info = std::make_unique<TInfoCampoPDF>(std::move(nombre), ft->Texto(), campo);
        if (const auto* hijos = dynamic_cast<const TVector*>(campo->Obtener("Kids"))) {
            for (std::size_t k = 0; k < hijos->Cantidad(); ++k) {
                const auto* h = dynamic_cast<const TRef*>(hijos->Elemento(k));
                if (h == nullptr)
                    Fallo(MensajesPDF::HijoNoReferencia);
                auto* hijo = dynamic_cast<TDiccionario*>(h->Objeto());
                if (hijo == nullptr)
                    Fallo(MensajesPDF::HijoNoDiccionario);
                info->AgregarHijo(hijo);
            }
        }
        // Called once all the kids are added, and before info is moved into the list and can no
        // longer be used.
        info->FijarClaseYRectangulo();
        campos_.Agregar(std::move(info));
    }
}

// Goes through the object table rather than the pages, so an image that no page uses is listed
// too. Entries without an object are skipped, because the cast of null gives null.
void TPDF::AnalizarImagenes() {
    for (std::size_t i = 0; i < tabla_->Cantidad(); ++i) {
        auto& e = tabla_->Entrada(i);
        auto* flujo = dynamic_cast<TFlujo*>(e.objeto.get());
        // Both names are required: a stream with Subtype Image but no Type is not listed.
        if (flujo != nullptr && EsNombre(flujo->Diccionario().Obtener("Subtype"), "Image") &&
            EsNombre(flujo->Diccionario().Obtener("Type"), "XObject"))
            imagenes_.Agregar(std::make_unique<TInfoImagenPDF>(flujo, &e));
    }
}

// A free slot is a dictionary in the object table whose Firma entry is the name Libre. Each slot
// needs a name of its own, and the first one that breaks this ends the analysis.
void TPDF::AnalizarFirmas() {
    for (std::size_t i = 0; i < tabla_->Cantidad(); ++i) {
        auto& e = tabla_->Entrada(i);
        auto* dic = dynamic_cast<TDiccionario*>(e.objeto.get());
        if (dic == nullptr || !EsNombre(dic->Obtener("Firma"), "Libre"))
            continue;
        // Stays empty when Nombre is missing, so a missing name and an empty one end in the same
        // error; a Nombre that is not a string has its own.
        std::string nombre;
        if (const TObjetoPDF* valor = dic->Obtener("Nombre")) {
            const auto* cadena = dynamic_cast<const TCadena*>(valor);
            if (cadena == nullptr)
                Fallo(MensajesPDF::NombreFirma);
            nombre = Cp1252AUtf8(cadena->Decodificada());
        }
        if (nombre.empty())
            Fallo(MensajesPDF::NombreFirmaVacio);
        // Agregar refuses a name already in the list, which is how two slots with the same name
        // are detected.
        if (!firmas_.Agregar(std::make_unique<TInfoFirma>(nombre, dic, &e)))
            Fallo(MensajesPDF::FirmaRepetida);
    }
}

} // namespace vintara
