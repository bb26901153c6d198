package velmo.conversores.comun;

import java.io.File;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.util.ArrayList;
import java.util.List;
import javax.xml.transform.OutputKeys;
import javax.xml.transform.Transformer;
import javax.xml.transform.TransformerException;
import javax.xml.transform.TransformerFactory;
import javax.xml.transform.dom.DOMSource;
import javax.xml.transform.stream.StreamResult;
import org.w3c.dom.Document;
import org.w3c.dom.Element;
import org.w3c.dom.Node;
import org.xml.sax.SAXException;

/**
 * The "comApp" request: which page files to convert, and the response element the
 * application reads back (state 0 done, 1 done with a remark, 2 failed).
 */
public final class ComunicacionApp {
    private final File fichero;
    private final Document doc;

    private ComunicacionApp(File fichero, Document doc) {
        this.fichero = fichero;
        this.doc = doc;
    }

    public static ComunicacionApp Leer(File fichero) throws ErrorConversion {
        try {
            Document d = XmlSeguro.Leer(fichero);
            if (!"comApp".equals(d.getDocumentElement().getLocalName()))
                throw new ErrorConversion(ErrorConversion.PETICION,
                    "La petició " + fichero + " no és un document comApp.");
            return new ComunicacionApp(fichero, d);
        } catch (IOException | SAXException e) {
            throw new ErrorConversion(ErrorConversion.PETICION,
                "No s'ha pogut llegir la petició " + fichero + ": " + e.getMessage(), e);
        }
    }

    /**
     * A request that lives in memory only (the one-process converter answers on its standard
     * output): Responder builds the response without writing any file.
     */
    public static ComunicacionApp EnMemoria() throws ErrorConversion {
        try {
            Document d = XmlSeguro.Leer("<comApp/>".getBytes(java.nio.charset.StandardCharsets.UTF_8),
                "comApp");
            return new ComunicacionApp(null, d);
        } catch (IOException | SAXException e) {
            throw new ErrorConversion(ErrorConversion.PETICION, e.getMessage(), e);
        }
    }

    /** The request with its response as UTF-8 text, declaration first. */
    public byte[] Texto() throws IOException {
        try {
            Transformer t = TransformerFactory.newInstance().newTransformer();
            t.setOutputProperty(OutputKeys.ENCODING, "UTF-8");
            t.setOutputProperty(OutputKeys.STANDALONE, "no");
            java.io.ByteArrayOutputStream o = new java.io.ByteArrayOutputStream();
            t.transform(new DOMSource(doc), new StreamResult(o));
            return o.toByteArray();
        } catch (TransformerException e) {
            throw new IOException(e.getMessage(), e);
        }
    }

    /** Full paths of the page files, in request order. */
    public List<File> FicherosEntrada() {
        List<File> r = new ArrayList<>();
        Element wp = Hijo(doc.getDocumentElement(), "workPaths");
        Element lista = wp == null ? null : Hijo(wp, "inFiles");
        if (lista == null)
            return r;
        for (Node n = lista.getFirstChild(); n != null; n = n.getNextSibling())
            if (n instanceof Element && "inFile".equals(n.getLocalName())) {
                String t = n.getTextContent().trim();
                if (!t.isEmpty())
                    r.add(new File(t));
            }
        return r;
    }

    /** Writes the response into the request file, replacing the previous one. */
    public void Responder(String estado, String codigo, String descripcion) throws IOException {
        Element raiz = doc.getDocumentElement();
        Element resp = Hijo(raiz, "response");
        if (resp != null)
            raiz.removeChild(resp);
        resp = doc.createElement("response");
        Anadir(resp, "state", estado);
        if (codigo != null) {
            Element error = doc.createElement("error");
            Anadir(error, "code", codigo);
            Anadir(error, "description", descripcion == null ? "" : descripcion);
            Anadir(error, "detail", "");
            resp.appendChild(error);
        }
        // response is the last child of comApp; keep it there whatever the request held.
        raiz.appendChild(resp);
        if (fichero != null)
            Escribir();
    }

    private void Escribir() throws IOException {
        Path fin = fichero.toPath().toAbsolutePath();
        Path tmp = Files.createTempFile(fin.getParent(), ".comApp", ".tmp");
        try {
            Transformer t = TransformerFactory.newInstance().newTransformer();
            t.setOutputProperty(OutputKeys.ENCODING, "UTF-8");
            t.setOutputProperty(OutputKeys.STANDALONE, "no");
            t.transform(new DOMSource(doc), new StreamResult(tmp.toFile()));
            Files.move(tmp, fin, StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
        } catch (TransformerException e) {
            throw new IOException(e.getMessage(), e);
        } finally {
            Files.deleteIfExists(tmp);
        }
    }

    private void Anadir(Element padre, String nombre, String texto) {
        Element e = doc.createElement(nombre);
        e.setTextContent(texto);
        padre.appendChild(e);
    }

    static Element Hijo(Element padre, String nombre) {
        for (Node n = padre.getFirstChild(); n != null; n = n.getNextSibling())
            if (n instanceof Element && nombre.equals(n.getLocalName()))
                return (Element) n;
        return null;
    }
}
