// Bytes that are not XML are refused with the reason in Catalan, never with the parser's
// English, and a document file that does not decrypt with the installation's key says so.
#include <gtest/gtest.h>

#include "Soporte.h"
#include "storage/ClaveCifrado.h"
#include "storage/Documento.h"
#include "storage/TCrypto.h"
#include "storage/Xml.h"

using namespace vintara;
namespace fs = std::filesystem;

// Each input fails for a different reason, except that empty bytes and plain text share one
// message. The line number is that of the failure: in the fourth case the second root element
// stands after the line break, hence línia 2.
TEST(Xml, LaCausaDunXmlMalFormatEnCatala) {
    struct Caso {
        std::string bytes, missatge;
    } casos[] = {
        {"", "El document no és un XML vàlid: és buit o no comença amb cap etiqueta XML (línia "
             "1)."},
        {"hola", "El document no és un XML vàlid: és buit o no comença amb cap etiqueta XML "
                 "(línia 1)."},
        {"<a><b></a>", "El document no és un XML vàlid: una etiqueta es tanca amb un nom "
                       "diferent del que l'obre (línia 1)."},
        {"<a/>\n<b/>", "El document no és un XML vàlid: hi ha contingut després del final del "
                       "document (línia 2)."},
        {"<a>\n<b>", "El document no és un XML vàlid: s'acaba abans de tancar-se (línia 2)."},
    };
    for (const auto& c : casos) {
        // Only ErrorXmlInvalido is caught, so an error of an unrelated type escapes and fails the
        // test.
        try {
            (void)TXml::Leer(c.bytes);
            ADD_FAILURE() << c.bytes;
        } catch (const ErrorXmlInvalido& e) {
            EXPECT_EQ(std::string(e.what()), c.missatge) << c.bytes;
        }
    }
}

// Both files are long enough to hold the 8-byte salt and 16-byte IV, so they do decrypt, but to
// bytes that are no document. The message must then speak of the key, not of malformed XML.
TEST(Xml, DocumentQueNoEsDesxifraAmbLaClau) {
    test::CarpetaTemporal dir;
    const std::string xml = "<?xml version=\"1.0\"?><solicitud><cabecera/></solicitud>";
    const std::string soroll(4096, '\x5a');
    const std::string esperat = " no es pot desxifrar amb la clau d'aquesta instal·lació: s'ha "
                                "xifrat amb una altra clau o no és un fitxer de sol·licitud.";
    const std::pair<const char*, std::string> casos[] = {
        {"altra-clau.zef", TCrypto(ClaveCifrado() + "x").CifrarFlujo(xml)},
        {"bytes.zef", soroll},
    };
    for (const auto& [nom, bytes] : casos) {
        const fs::path f = dir / nom;
        test::EscribirTodo(f, bytes);
        // Loading the whole document, reading one field and reading one header value must all
        // report the same error. The lambdas hold f by reference, so they are run within this
        // iteration.
        const std::function<void()> lectures[] = {
            [&] { (void)TSolicitud::Cargar(f); },
            [&] { (void)TSolicitud::CampoEnFichero(f, "solnif"); },
            [&] { (void)TSolicitud::CabeceraEnFichero(f, "estado"); },
        };
        for (const auto& llegir : lectures) {
            try {
                llegir();
                ADD_FAILURE() << nom;
            } catch (const ErrorVintara& e) {
                // Only the file name appears in the message, without its folder.
                EXPECT_EQ(std::string(e.what()), "El fitxer " + std::string(nom) + esperat);
            }
        }
        // The failed reads must leave the file's bytes as they were.
        EXPECT_EQ(test::LeerTodo(f), bytes);
    }
    // Decrypted with the right key but cut short: the cause is the XML's, in Catalan.
    const fs::path tallat = dir / "tallat.zef";
    test::EscribirTodo(tallat, TCrypto(ClaveCifrado()).CifrarFlujo("<solicitud><cabecera>"));
    try {
        (void)TSolicitud::Cargar(tallat);
        ADD_FAILURE();
    } catch (const ErrorXmlInvalido& e) {
        // rfind with position 0 tests for a prefix, leaving the specific reason after it open.
        EXPECT_EQ(std::string(e.what()).rfind("El document no és un XML vàlid: ", 0), 0u)
            << e.what();
    }
}
