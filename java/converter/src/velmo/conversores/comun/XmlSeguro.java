package velmo.conversores.comun;

import java.io.ByteArrayInputStream;
import java.io.File;
import java.io.IOException;
import java.io.InputStream;
import java.nio.file.Files;
import javax.xml.XMLConstants;
import javax.xml.parsers.DocumentBuilder;
import javax.xml.parsers.DocumentBuilderFactory;
import javax.xml.parsers.ParserConfigurationException;
import org.w3c.dom.Document;
import org.xhtmlrenderer.resource.FSEntityResolver;
import org.xml.sax.InputSource;
import org.xml.sax.SAXException;
import org.xml.sax.helpers.DefaultHandler;

/**
 * Parsing of every XML file the converter reads. The XHTML DTDs come from the renderer's own
 * copies (so "&nbsp;" and friends resolve); any other outside entity resolves to nothing, so a
 * page never makes the converter fetch anything from the network.
 */
public final class XmlSeguro {
    private XmlSeguro() {}

    public static Document Leer(File fichero) throws IOException, SAXException {
        return Leer(Files.readAllBytes(fichero.toPath()), fichero.toURI().toString());
    }

    public static Document Leer(byte[] bytes, String idSistema) throws IOException, SAXException {
        DocumentBuilder db = Constructor();
        InputSource fuente = new InputSource(new ByteArrayInputStream(bytes));
        fuente.setSystemId(idSistema);
        return db.parse(fuente);
    }

    private static DocumentBuilder Constructor() throws IOException {
        try {
            DocumentBuilderFactory f = DocumentBuilderFactory.newInstance();
            f.setNamespaceAware(true);
            f.setValidating(false);
            f.setExpandEntityReferences(true);
            f.setXIncludeAware(false);
            f.setAttribute(XMLConstants.ACCESS_EXTERNAL_SCHEMA, "");
            DocumentBuilder db = f.newDocumentBuilder();
            db.setEntityResolver((publicId, systemId) -> {
                InputSource local = FSEntityResolver.instance().resolveEntity(publicId, systemId);
                if (local != null)
                    return local;
                InputSource vacio = new InputSource(InputStream.nullInputStream());
                vacio.setSystemId(systemId);
                return vacio;
            });
            // Parse problems travel in the exception only; nothing is printed.
            db.setErrorHandler(new DefaultHandler());
            return db;
        } catch (ParserConfigurationException e) {
            throw new IOException(e.getMessage(), e);
        }
    }
}
