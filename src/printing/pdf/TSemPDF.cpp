/*
 * Parses a classic PDF into a document, working from the end of the file back to the objects. The
 * last number in the file leads to the newest cross-reference section, its trailer follows, and
 * the Prev chain adds the older sections to the same table; only then are references linked and
 * the objects read at their offsets. The reading methods share the current token in actual_, and
 * each expects it to be in place when called and leaves the one after its own part. Cargar moves
 * the results out, so a parser loads one document.
 */
#include "printing/pdf/TSemPDF.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "printing/pdf/MensajesPDF.h"
#include "printing/pdf/TEEof.h"
#include "printing/pdf/TFlujo.h"
#include "printing/pdf/TRef.h"
#include "printing/pdf/TVector.h"
#include "storage/Utilidades/Errores.h"

namespace vintara {
namespace {

// Real PDFs nest a handful of levels; the bound keeps reading, writing, copying and freeing
// (all recursive) far from the end of the stack.
constexpr int kProfundidadMaxima = 256;

// Offsets, counts and numbers come as doubles; far-away values saturate instead of
// overflowing, and then simply read as the end of the file or as absent objects.
std::int64_t Entero(double v) {
    // Below the int64 maximum of about 9.2e18, so the sum of two saturated values, 8e18 at most,
    // still fits, as in primero + k.
    constexpr double limite = 4.0e18;
    if (std::isnan(v))
        return 0;
    if (v >= limite)
        return static_cast<std::int64_t>(limite);
    if (v <= -limite)
        return -static_cast<std::int64_t>(limite);
    return static_cast<std::int64_t>(v);
}

bool EsDigito(unsigned char c) {
    return c >= '0' && c <= '9';
}

} // namespace

TSemPDF::TSemPDF(TCanal& canal)
    : canal_(canal), lex_(canal), tabla_(std::make_unique<TTablaRefCru>()) {}

void TSemPDF::Avanzar() {
    actual_ = lex_.Siguiente();
}

std::unique_ptr<TPDF> TSemPDF::Cargar(int modo) {
    LeerCabecera();
    const std::int64_t inicio = DesplazamientoFinal();
    LeerSeccion(inicio);
    LeerTrailer();
    ReservarTabla();
    SeguirPrev(inicio);
    EnlazarTrailer();
    CargarObjetos();
    // Renumbering waits until the objects are read, because LeerObjetoIndirecto compares each
    // entry's number with the one in the file.
    if (modo == 0)
        tabla_->Renumerar();
    auto pdf = std::make_unique<TPDF>(std::move(version_), std::move(tabla_), std::move(trailer_));
    pdf->Analizar();
    return pdf;
}

void TSemPDF::LeerCabecera() {
    lex_.ModoCabecera(true);
    Avanzar();
    if (!actual_.Es(TTipoToken::Comentario))
        Error(MensajesPDF::NoVersion);
    version_ = actual_.texto;
    lex_.ModoCabecera(false);
}

// Back from the last byte over non-digits, then over digits: the number there.
std::int64_t TSemPDF::DesplazamientoFinal() {
    std::int64_t pos = canal_.Tamano() - 1;
    unsigned char c = 0;
    const auto digito = [&](std::int64_t p) {
        canal_.Posicionar(p);
        return canal_.LeerByte(c) && EsDigito(c);
    };
    // For a tail of "startxref", "1234" and "%%EOF", this loop stops on the 4 and the next one
    // goes back to the 1, so the lexer reads 1234. An empty file starts at -1 and raises.
    while (pos >= 0 && !digito(pos))
        --pos;
    if (pos < 0)
        Error(MensajesPDF::NoDesplazamientoFinal);
    while (pos > 0 && digito(pos - 1))
        --pos;
    TALexPDF::ModoDirecto directo(lex_);
    lex_.Saltar(pos);
    // Taken straight from the lexer, so actual_ is left alone.
    const TToken t = lex_.Siguiente();
    if (!t.Es(TTipoToken::Numero))
        Error(MensajesPDF::NoDesplazamientoFinal);
    return Entero(t.numero);
}

void TSemPDF::LeerSeccion(std::int64_t desplazamiento) {
    // Serves the newest section and the Prev ones alike; the caller then checks that the token
    // left current is the trailer keyword.
    lex_.Saltar(desplazamiento);
    Avanzar();
    if (!actual_.Es(TTipoToken::Xref))
        Error(MensajesPDF::EsperabaXref);
    Avanzar();
    LeerSubsecciones();
}

// Entries of a section; leaves the token after the last entry current. The count is
// trusted only as far as the tokens go, so a huge count costs nothing in advance.
void TSemPDF::LeerSubsecciones() {
    if (!actual_.Es(TTipoToken::Numero))
        Error(MensajesPDF::EsperabaPrimero);
    // Each round is one subsection: a header "3 2" takes two entries, numbered 3 and 4. The first
    // token that is not a number where a header could start ends the section.
    while (actual_.Es(TTipoToken::Numero)) {
        const std::int64_t primero = Entero(actual_.numero);
        Avanzar();
        if (!actual_.Es(TTipoToken::Numero))
            Error(MensajesPDF::EsperabaSegundo);
        const std::int64_t cantidad = Entero(actual_.numero);
        Avanzar();
        // A zero or negative count reads no entries; one larger than the entries present raises at
        // the first token that does not fit.
        for (std::int64_t k = 0; k < cantidad; ++k) {
            if (!actual_.Es(TTipoToken::Numero))
                Error(MensajesPDF::EsperabaDesplazamiento);
            const std::int64_t desplazamiento = Entero(actual_.numero);
            Avanzar();
            if (!actual_.Es(TTipoToken::Numero))
                Error(MensajesPDF::EsperabaGeneracion);
            const std::int64_t generacion = Entero(actual_.numero);
            Avanzar();
            if (!actual_.Es(TTipoToken::EntradaN) && !actual_.Es(TTipoToken::EntradaF))
                Error(MensajesPDF::EsperabaTipo);
            // Copied before Avanzar replaces the token.
            const std::string tipo = actual_.texto;
            Avanzar();
            tabla_->Agregar(desplazamiento, primero + k, generacion, tipo);
        }
    }
}

void TSemPDF::LeerTrailer() {
    if (!actual_.Es(TTipoToken::Trailer))
        Error(MensajesPDF::EsperabaTrailer);
    Avanzar();
    if (!actual_.Es(TTipoToken::AbreDiccionario))
        Error(MensajesPDF::EsperabaDiccionarioTrailer);
    // The older sections are not in the table yet, so references inside the trailer are kept as
    // plain numbers until EnlazarTrailer.
    modoTrailer_ = true;
    auto objeto = LeerDiccionario(0);
    modoTrailer_ = false;
    // The cast holds because in trailer mode a dictionary followed by a stream raises, which
    // leaves TDiccionario as the only type returned.
    std::unique_ptr<TDiccionario> dic(static_cast<TDiccionario*>(objeto.release()));
    if (!actual_.Es(TTipoToken::StartXref))
        Error(MensajesPDF::EsperabaStartxref);
    double startxref = 0;
    {
        TALexPDF::ModoDirecto directo(lex_);
        // A missing or unreadable end is tolerated here and leaves 0: loading already uses the
        // offset found by DesplazamientoFinal.
        try {
            const TToken t = lex_.Siguiente();
            if (t.Es(TTipoToken::Numero))
                startxref = t.numero;
        } catch (const TEEof&) {
        }
    }
    trailer_ = std::make_unique<TTrailer>(std::move(dic), startxref);
}

// Size x 1.2 places, but never more than the file can describe: every classic entry takes
// 20 bytes, so a Size the file cannot hold must not reserve gigabytes.
void TSemPDF::ReservarTabla() {
    const double size = trailer_->Diccionario().ObtenerNumero("Size");
    // A Size of 100 asks for 120 places, but a file of 10000 bytes allows at most (500 + 1) * 1.2,
    // about 601, whatever Size says. A Size that is missing or not a number raises on the line
    // above.
    const double tope = (static_cast<double>(canal_.Tamano()) / 20.0 + 1.0) * 1.2;
    const double lugares = std::min(size * 1.2, tope);
    if (lugares > 0)
        tabla_->Reservar(static_cast<std::size_t>(lugares));
}

// Older sections, newest first; their trailers give only Prev. A chain that comes back to
// a section already read would loop for ever; it has nothing new to add, so it ends there.
void TSemPDF::SeguirPrev(std::int64_t primera) {
    const auto& dic = trailer_->Diccionario();
    if (dic.Obtener("Prev") == nullptr)
        return;
    std::int64_t desplazamiento = Entero(dic.ObtenerNumero("Prev"));
    // Holds the newest section from the start, so a chain that leads back to it also ends.
    std::unordered_set<std::int64_t> leidas{primera};
    TALexPDF::ModoDirecto directo(lex_);
    while (leidas.insert(desplazamiento).second) {
        LeerSeccion(desplazamiento);
        if (!actual_.Es(TTipoToken::Trailer))
            Error(MensajesPDF::EsperabaTrailer);
        Avanzar();
        if (!actual_.Es(TTipoToken::AbreDiccionario))
            Error(MensajesPDF::EsperabaDiccionarioTrailer);
        bool hayPrev = false;
        // Scans the tokens for Prev without building a dictionary, so nothing else in an older
        // trailer is kept.
        for (Avanzar(); !actual_.Es(TTipoToken::CierraDiccionario); Avanzar()) {
            if (!actual_.Es(TTipoToken::Nombre) || actual_.texto != "Prev")
                continue;
            Avanzar();
            if (!actual_.Es(TTipoToken::Numero))
                Error(MensajesPDF::EsperabaSiguienteTabla);
            // The first Prev decides; a repeated one must still be a number but is not followed.
            if (!hayPrev)
                desplazamiento = Entero(actual_.numero);
            hayPrev = true;
        }
        if (!hayPrev)
            break;
    }
}

void TSemPDF::EnlazarTrailer() {
    auto& dic = trailer_->Diccionario();
    // Runs after the whole Prev chain so that entries from older sections can be found, and before
    // renumbering because the lookup uses the file's numbers. Only the trailer's direct values are
    // linked; references nested deeper stay unlinked.
    for (std::size_t i = 0; i < dic.Cantidad(); ++i) {
        if (const auto* r = dynamic_cast<const TRefNoEn*>(dic.Valor(i)))
            dic.CambiarValor(i,
                             std::make_unique<TRef>(tabla_->Buscar(r->Numero(), r->Generacion())));
    }
}

void TSemPDF::CargarObjetos() {
    // Starts at 1, as index 0 is not loaded as an object.
    for (std::size_t i = 1; i < tabla_->Cantidad(); ++i) {
        auto& entrada = tabla_->Entrada(i);
        if (entrada.objeto)
            continue; // read on the spot as a stream length
        lex_.Saltar(entrada.desplazamiento);
        entrada.objeto = LeerObjetoIndirecto(entrada);
    }
}

std::unique_ptr<TObjetoPDF> TSemPDF::LeerObjetoIndirecto(const TReferencia& entrada) {
    Avanzar();
    if (!actual_.Es(TTipoToken::Numero))
        Error(MensajesPDF::EsperabaNumeroObjeto);
    // The entry for object 12, generation 0, must point at "12 0 obj"; an offset that lands on
    // another object raises instead of storing the wrong one.
    if (actual_.numero != static_cast<double>(entrada.numero))
        Error(MensajesPDF::NumeroObjetoNoCorresponde);
    Avanzar();
    if (!actual_.Es(TTipoToken::Numero))
        Error(MensajesPDF::EsperabaGeneracionObjeto);
    if (actual_.numero != static_cast<double>(entrada.generacion))
        Error(MensajesPDF::GeneracionNoCorresponde);
    Avanzar();
    if (!actual_.Es(TTipoToken::Obj))
        Error(MensajesPDF::EsperabaObj);
    Avanzar();
    auto objeto = LeerObjeto(0);
    // There is no Avanzar past endobj, since the next object is reached by a jump and not by
    // reading on.
    if (!actual_.Es(TTipoToken::EndObj))
        Error(MensajesPDF::EsperabaEndobj);
    return objeto;
}

// Reads the object starting at the current token and leaves the token after it current.
std::unique_ptr<TObjetoPDF> TSemPDF::LeerObjeto(int profundidad) {
    std::unique_ptr<TObjetoPDF> objeto;
    switch (actual_.tipo) {
    case TTipoToken::True:
    case TTipoToken::False:
        objeto = std::make_unique<TBooleano>(actual_.Es(TTipoToken::True));
        break;
    case TTipoToken::Numero:
        objeto = std::make_unique<TNumero>(actual_.numero);
        break;
    case TTipoToken::Cadena:
    case TTipoToken::CadenaHex:
        // Emptying the token's text does no harm, as the Avanzar at the end replaces the token.
        objeto = std::make_unique<TCadena>(std::move(actual_.texto));
        break;
    case TTipoToken::Nombre:
        objeto = std::make_unique<TNombre>(std::move(actual_.texto));
        break;
    case TTipoToken::Null:
        objeto = std::make_unique<TNull>();
        break;
    case TTipoToken::Referencia:
        // For "5 0 R" numero2 holds 5 and numero holds 0. Outside the trailer the table is
        // complete, so the reference can be linked at once, even to an object not read yet.
        if (modoTrailer_)
            objeto = std::make_unique<TRefNoEn>(Entero(actual_.numero2), Entero(actual_.numero));
        else
            objeto = std::make_unique<TRef>(
                tabla_->Buscar(Entero(actual_.numero2), Entero(actual_.numero)));
        break;
    case TTipoToken::AbreVector: {
        // The outermost object has depth 0, so 256 nested levels pass and the 257th raises.
        if (profundidad >= kProfundidadMaxima)
            Error(MensajesPDF::AnidamientoExcesivo);
        auto vector = std::make_unique<TVector>();
        // The loop header has no step because LeerObjeto already leaves the token after the
        // element current; another Avanzar would skip elements.
        for (Avanzar(); !actual_.Es(TTipoToken::CierraVector);)
            vector->Agregar(LeerObjeto(profundidad + 1));
        objeto = std::move(vector);
        break;
    }
    case TTipoToken::AbreDiccionario:
        // Returns directly because LeerDiccionario has already moved past its own end.
        return LeerDiccionario(profundidad);
    default:
        Error(MensajesPDF::ObjetoNoValido);
    }
    Avanzar();
    return objeto;
}

std::unique_ptr<TObjetoPDF> TSemPDF::LeerDiccionario(int profundidad) {
    if (profundidad >= kProfundidadMaxima)
        Error(MensajesPDF::AnidamientoExcesivo);
    auto dic = std::make_unique<TDiccionario>();
    Avanzar();
    while (!actual_.Es(TTipoToken::CierraDiccionario)) {
        if (!actual_.Es(TTipoToken::Nombre))
            Error(MensajesPDF::ObjetoNoValido);
        // Moved out first, because Avanzar overwrites the token that holds the key.
        const std::string clave = std::move(actual_.texto);
        Avanzar();
        auto valor = LeerObjeto(profundidad + 1);
        // The lexer must know the length before the Avanzar past the closing mark, which may bring
        // the stream token with its bytes. This runs for a Length in any dictionary, as it is not
        // known yet whether a stream follows.
        if (clave == "Length")
            FijarLongitud(*valor);
        dic->Poner(clave, std::move(valor));
    }
    Avanzar();
    if (!actual_.Es(TTipoToken::Stream))
        return dic;
    if (modoTrailer_)
        Error(MensajesPDF::TrailerConStream);
    // Taken before Avanzar replaces the token that carries the bytes.
    std::string bytes = std::move(actual_.bytes);
    Avanzar();
    if (!actual_.Es(TTipoToken::EndStream))
        Error(MensajesPDF::EsperabaEndstream);
    Avanzar();
    return std::make_unique<TFlujo>(std::move(dic), std::move(bytes));
}

void TSemPDF::FijarLongitud(const TObjetoPDF& valor) {
    // The length comes from one of three places: the number itself, a referenced number already
    // loaded, or the referenced object read on the spot.
    if (const auto* n = dynamic_cast<const TNumero*>(&valor)) {
        lex_.LongitudStream(Entero(n->Valor()));
        return;
    }
    const auto* ref = dynamic_cast<const TRef*>(&valor);
    if (ref == nullptr)
        Error(MensajesPDF::EsperabaLongitud);
    if (const auto* n = dynamic_cast<const TNumero*>(ref->Objeto())) {
        lex_.LongitudStream(Entero(n->Valor()));
        return;
    }
    // Not loaded yet (it usually follows the stream): read it where it is, in direct mode,
    // and keep it so that it is not read again.
    double longitud = 0;
    try {
        TReferencia* entrada = ref->Entrada();
        if (entrada == nullptr)
            Error(MensajesPDF::LongitudNoNumero);
        TALexPDF::ModoDirecto directo(lex_);
        // LeerObjetoIndirecto advances actual_, while LeerDiccionario still needs the token that
        // follows the Length value, so it is put aside and restored below.
        TToken guardado = std::move(actual_);
        lex_.Saltar(entrada->desplazamiento);
        auto objeto = LeerObjetoIndirecto(*entrada);
        const auto* numero = dynamic_cast<const TNumero*>(objeto.get());
        if (numero == nullptr)
            Error(MensajesPDF::LongitudNoNumero);
        longitud = numero->Valor();
        // A filled entry makes CargarObjetos pass over this object later.
        entrada->objeto = std::move(objeto);
        actual_ = std::move(guardado);
    } catch (const ErrorVintara& e) {
        // TEEof derives from ErrorVintara, so an end of input met here also leaves as a plain
        // ErrorVintara with the prefix, no longer as TEEof.
        throw ErrorVintara(std::string(MensajesPDF::ObteniendoLongitud) + e.what());
    }
    lex_.LongitudStream(Entero(longitud));
}

} // namespace vintara
