/*
 * Holds the fixed error texts as compile-time views and builds the offset prefix that goes before
 * some of them. Texts ending in ": " are completed by the code that raises them, which appends a
 * word, key, path or similar detail, so the final space has to stay. The constants are
 * string_view, so callers wrap them in std::string before joining them with +. TALexPDF::Error
 * passes its message through PrefijoDesplazamiento, while the lexer's end-of-input texts go into
 * TEEof without an offset.
 */
#pragma once
// Every text the PDF library raises, in one place. Loading and grammar messages reach the
// caller behind the offset prefix built by PrefijoDesplazamiento; the others travel bare.
#include <cstdint>
#include <string>
#include <string_view>

namespace vintara::MensajesPDF {

// Lexer.
inline constexpr std::string_view PalabraNoReconocida = "Palabra no reconocida: ";
// Raised when the bytes after the "stream" keyword are neither LF nor CR LF; a lone CR is refused
// too.
inline constexpr std::string_view ComienzoStream = "Error en comienzo de stream.";
// Raised when a ">" outside a hexadecimal string is followed by a byte other than a second ">".
inline constexpr std::string_view FinDiccionario = "Fin de diccionario erróneo.";
// Covers two cases in the lexer: a byte that starts no token, and a sign with no digit after it,
// such as "-" or "+.".
inline constexpr std::string_view CaracterNoValido = "Caracter no válido.";
// Travels in a TEEof. TALexPDF::Siguiente absorbs it when the end only interrupts the look-ahead
// behind a number, and otherwise lets it through.
inline constexpr std::string_view FinFichero = "Fin de fichero alcanzado.";
// Raised when the input ends before the parenthesis that balances the opening one, even if nested
// pairs were closed.
inline constexpr std::string_view FinFicheroCadena = "Fin de fichero alcanzado leyendo cadena PDF.";
// Raised when the stream length is negative or larger than what is left. TCanal::LeerBloque has
// moved to the end by then, so the prefix shows the end of the data and not the start of the
// stream.
inline constexpr std::string_view ErrorLectura = "Stream read error";

// Literal string decoding.
inline constexpr std::string_view DecodificandoCadena = "Error decodificando cadena PDF. ";
// Follows DecodificandoCadena in the same message, and the whole string, parentheses included,
// comes after it.
inline constexpr std::string_view CodigoCadena = "Codigo de cadena PDF no reconocido: ";

// Loading.
inline constexpr std::string_view NoVersion = "No se encuentra la version del PDF.";
inline constexpr std::string_view NoDesplazamientoFinal =
    "Deberia estar el desplazamiento a la tabla de referencia final.";
inline constexpr std::string_view EsperabaXref = "Se esperaba un \"xref\".";
inline constexpr std::string_view EsperabaPrimero = "Se esperaba un \"numero de seccion primero\".";
inline constexpr std::string_view EsperabaSegundo = "Se esperaba un \"numero de seccion segundo\".";
inline constexpr std::string_view EsperabaDesplazamiento =
    "Se esperaba un \"numero de desplazamiento de referencia a objeto\".";
inline constexpr std::string_view EsperabaGeneracion =
    "Se esperaba un \"numero de generacion de referencia a objeto\".";
inline constexpr std::string_view EsperabaTipo = "Se esperaba un \"tipo de referencia a objeto\".";
inline constexpr std::string_view EsperabaTrailer = "Se esperaba un \"trailer\".";
inline constexpr std::string_view TrailerConStream = "El trailer debe tener un diccionario";
inline constexpr std::string_view EsperabaStartxref = "Se esperaba un \"startxref\".";
// TDiccionario::ObtenerNumero appends the key. An absent key and a value of another type give this
// same text.
inline constexpr std::string_view NoNumeroEnDiccionario =
    "No hay en el diccionario un numero con el nombre: ";
inline constexpr std::string_view EsperabaDiccionarioTrailer =
    "Se esperaba un diccionario de trailer.";
inline constexpr std::string_view EsperabaSiguienteTabla =
    "Se esperaba el desplazamiento a la siguiente tabla de referencias.";
// By its wording this is a mismatch between two numbers, whereas EsperabaNumeroObjeto says that no
// number was found. The two generation messages below are split the same way.
inline constexpr std::string_view NumeroObjetoNoCorresponde =
    "El numero de objeto indirecto no se corresponde con su referencia.";
inline constexpr std::string_view EsperabaNumeroObjeto =
    "Se esperaba un numero de objeto indirecto.";
inline constexpr std::string_view GeneracionNoCorresponde =
    "El numero de generacion de objeto indirecto no se corresponde con su referencia.";
inline constexpr std::string_view EsperabaGeneracionObjeto =
    "Se esperaba un numero de generacion de objeto indirecto.";
inline constexpr std::string_view EsperabaObj = "Se esperaba un \"obj\".";
inline constexpr std::string_view EsperabaEndobj = "Se esperaba un \"endobj\".";
inline constexpr std::string_view ObjetoNoValido = "Objeto no válido.";
inline constexpr std::string_view LongitudNoNumero = "La longitud del stream no es un numero.";
inline constexpr std::string_view ObteniendoLongitud =
    "Error obteniendo objeto de longitud de stream: ";
inline constexpr std::string_view EsperabaLongitud =
    "Se esperaba un número o referencia para la longitud del stream.";
inline constexpr std::string_view EsperabaEndstream = "Se esperaba un \"endstream\".";
inline constexpr std::string_view ModoNoValido = "Modo de obtencion de PDF no valido.";
// TCanalArchivo appends the path. The text also covers a path that opens but is not a regular
// file, such as a directory.
inline constexpr std::string_view NoSeAbreFichero = "No se puede abrir el fichero: ";
// Hostile files: nesting that would exhaust the stack, and objects read over the same bytes
// again and again (which would make memory and time grow with the square of the size).
inline constexpr std::string_view AnidamientoExcesivo =
    "Anidamiento de objetos demasiado profundo.";
// Raised by TALexPDF::Leer once the bytes delivered by the channel, re-reads included, exceed the
// limit set from the size of the input.
inline constexpr std::string_view ObjetosSolapados = "El fichero contiene objetos solapados.";

// Analysis.
inline constexpr std::string_view NoRoot = "No se encuentra el objeto \"Root\".";
inline constexpr std::string_view RootNoDiccionario = "El objeto \"Root\" no es un diccionario.";
inline constexpr std::string_view NoPaginas = "Error: No hay paginas en el documento.";
inline constexpr std::string_view CampoNoReferencia = "El campo no es una referencia.";
inline constexpr std::string_view ErrorEnReferencia = "Error en referencia: ";
inline constexpr std::string_view NoDiccionarioCampo =
    "No es una referencia a diccionario de campo.";
inline constexpr std::string_view CampoSinNombre = "El campo no tiene nombre \"T\"";
inline constexpr std::string_view CampoSinTipo = "El campo no tiene tipo \"FT\"";
inline constexpr std::string_view HijoNoReferencia = "El hijo del campo no es una referencia.";
inline constexpr std::string_view HijoNoDiccionario =
    "El hijo del campo no es una referencia a diccionario.";
inline constexpr std::string_view NombreFirma = "Error en nombre de firma.";
inline constexpr std::string_view NombreFirmaVacio =
    "Error en nombre de la firma. El nombre es vacio.";
inline constexpr std::string_view FirmaRepetida = "El nombre de firma ya existe.";
inline constexpr std::string_view ContenidoFirma = "Error en contenido de firma.";

// Operations the analysis records refuse.
inline constexpr std::string_view EscribirCampo = "Error: imprimiendo un infoCampoPDF.";
inline constexpr std::string_view EscribirFirma = "Imprimir de TInfoFirma prohibido.";
inline constexpr std::string_view EscribirImagen = "Error: imprimiendo un infoImagenPDF.";
inline constexpr std::string_view CopiarCampo = "Error: copiar de TInfoCampoPDF prohibido.";
inline constexpr std::string_view CopiarFirma = "Copiar de TInfoFirma prohibido.";
inline constexpr std::string_view CopiarImagen = "Error: copiar de TInfoImagenPDF prohibido.";
inline constexpr std::string_view EscribirRefNoEnlazada =
    "Error: imprimiendo una referencia no enlazada.";

// "Error en desplazamiento: 123. " + mensaje.
inline std::string PrefijoDesplazamiento(std::int64_t posicion, std::string_view mensaje) {
    // The result owns its bytes, so mensaje may view a temporary that dies after the call, as it
    // does when TALexPDF::LeerPalabra joins the unknown word to its text.
    std::string r = "Error en desplazamiento: ";
    r += std::to_string(posicion);
    r += ". ";
    r += mensaje;
    return r;
}

} // namespace vintara::MensajesPDF
