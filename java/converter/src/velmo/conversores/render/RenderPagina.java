package velmo.conversores.render;

import java.io.ByteArrayOutputStream;
import java.io.File;
import java.io.IOException;
import java.io.OutputStream;
import java.nio.file.Files;
import java.util.HashMap;
import java.util.Map;
import javax.xml.parsers.DocumentBuilderFactory;
import javax.xml.parsers.ParserConfigurationException;
import org.w3c.dom.Document;
import org.w3c.dom.Element;
import org.w3c.dom.Node;
import org.xhtmlrenderer.pdf.ITextRenderer;
import org.xml.sax.SAXException;
import velmo.conversores.comun.ErrorConversion;
import velmo.conversores.comun.Fuentes;
import velmo.conversores.comun.XmlSeguro;

/**
 * One page file to one PDF. A page file holds either an XHTML document, or a T-FORMS page:
 * {@code <tforms><tform><name/><label/><html>…</html><images><image><name>N</name>
 * <content>Base64</content></image></images></tform></tforms>}, whose {@code <img src="N">}
 * take the embedded content of the same name.
 */
public final class RenderPagina {
    private final Fuentes fuentes;
    // One renderer for the whole job: creating it and registering every font file costs more
    // than laying out a page.
    private ITextRenderer render;

    public RenderPagina(Fuentes fuentes) {
        this.fuentes = fuentes;
    }

    public void Convertir(File pagina, File pdf) throws ErrorConversion {
        byte[] bytes;
        try {
            bytes = Files.readAllBytes(pagina.toPath());
        } catch (IOException e) {
            throw new ErrorConversion(ErrorConversion.PAGINA,
                "No s'ha pogut llegir la pàgina " + pagina + ": " + e.getMessage(), e);
        }
        byte[] salida = Convertir(bytes, pagina.toString(), pagina.toURI().toString());
        try {
            Files.write(pdf.toPath(), salida);
        } catch (IOException e) {
            throw new ErrorConversion(ErrorConversion.ESCRITURA,
                "No s'ha pogut escriure " + pdf + ": " + e.getMessage(), e);
        }
    }

    /**
     * The PDF of one page held in memory. nombre names the page in messages; base is the
     * address its relative references resolve against.
     */
    public byte[] Convertir(byte[] pagina, String nombre, String base) throws ErrorConversion {
        ByteArrayOutputStream salida = new ByteArrayOutputStream();
        Escribir(pagina, nombre, base, r -> r.createPDF(salida));
        return salida.toByteArray();
    }

    /**
     * Renders pages one after the other into one PDF written to salida as it grows (see
     * Anadir, Cerrar): the fonts are embedded once for the whole document rather than once per
     * page, no join is needed, and a page's layout is let go once the page is written.
     */
    public final class Continuo {
        private final OutputStream salida;
        private boolean abierto;

        public Continuo(OutputStream salida) {
            this.salida = salida;
        }

        public void Anadir(byte[] pagina, String nombre, String base) throws ErrorConversion {
            Escribir(pagina, nombre, base, r -> {
                if (abierto) {
                    r.writeNextDocument();
                } else {
                    r.createPDF(salida, false);
                    abierto = true;
                }
            });
        }

        public void Cerrar() throws ErrorConversion {
            if (!abierto)
                throw new ErrorConversion(ErrorConversion.PETICION,
                    "La petició no conté cap pàgina.");
            render.finishPDF();
        }
    }

    private interface Salida {
        void Escribir(ITextRenderer r) throws Exception;
    }

    private void Escribir(byte[] pagina, String nombre, String base, Salida salida)
        throws ErrorConversion {
        Document origen;
        try {
            origen = XmlSeguro.Leer(pagina, base);
        } catch (IOException | SAXException e) {
            throw new ErrorConversion(ErrorConversion.PAGINA,
                "No s'ha pogut llegir la pàgina " + nombre + ": " + e.getMessage(), e);
        }
        Element html = BuscarHtml(origen.getDocumentElement());
        if (html == null)
            throw new ErrorConversion(ErrorConversion.PAGINA,
                "La pàgina " + nombre + " no conté cap document XHTML.");
        Map<String, String> imagenes = new HashMap<>();
        RecogerImagenes(origen.getDocumentElement(), imagenes);

        Document doc = Aislar(html);
        EstiloBase(doc);
        PartirPalabrasLargas(doc.getDocumentElement(), false);

        AgenteRecursos agente;
        try {
            ITextRenderer r = Render();
            agente = new AgenteRecursos(r.getOutputDevice(), imagenes);
            agente.setSharedContext(r.getSharedContext());
            r.getSharedContext().setUserAgentCallback(agente);
            r.setDocument(doc, base);
            r.layout();
            salida.Escribir(r);
        } catch (Exception e) {
            // A renderer that failed half-way may hold that page's state: start afresh.
            render = null;
            throw new ErrorConversion(ErrorConversion.RENDER,
                "No s'ha pogut generar la pàgina " + nombre + ": " + e, e);
        }
        if (!agente.Fallos().isEmpty())
            throw new ErrorConversion(ErrorConversion.RECURSO, "La pàgina " + nombre
                + " fa referència a recursos que no s'han pogut carregar: "
                + String.join("; ", agente.Fallos()));
    }

    private ITextRenderer Render() throws IOException {
        if (render == null) {
            ITextRenderer r = new ITextRenderer();
            fuentes.Registrar(r.getFontResolver());
            render = r;
        }
        return render;
    }

    private static Element BuscarHtml(Element e) {
        if ("html".equalsIgnoreCase(e.getLocalName()))
            return e;
        for (Node n = e.getFirstChild(); n != null; n = n.getNextSibling())
            if (n instanceof Element) {
                Element h = BuscarHtml((Element) n);
                if (h != null)
                    return h;
            }
        return null;
    }

    // Every <name> followed by a <content> sibling outside the XHTML is an embedded resource.
    private static void RecogerImagenes(Element e, Map<String, String> imagenes) {
        if ("html".equalsIgnoreCase(e.getLocalName()))
            return;
        if ("name".equals(e.getLocalName())) {
            Node n = e.getNextSibling();
            while (n != null && !(n instanceof Element))
                n = n.getNextSibling();
            if (n != null && "content".equals(n.getLocalName()))
                imagenes.put(e.getTextContent().trim(), n.getTextContent());
        }
        for (Node n = e.getFirstChild(); n != null; n = n.getNextSibling())
            if (n instanceof Element)
                RecogerImagenes((Element) n, imagenes);
    }

    private static Document Aislar(Element html) throws ErrorConversion {
        try {
            DocumentBuilderFactory f = DocumentBuilderFactory.newInstance();
            f.setNamespaceAware(true);
            Document d = f.newDocumentBuilder().newDocument();
            d.appendChild(d.importNode(html, true));
            return d;
        } catch (ParserConfigurationException e) {
            throw new ErrorConversion(ErrorConversion.RENDER, e.getMessage(), e);
        }
    }

    // The renderer breaks a line only at a blank, so a long text typed without any (a reference,
    // an address) would widen its column until the list runs off the sheet. In the cells of a
    // list, such a word is printed in pieces; the page's own text is not changed.
    private static final int PALABRA_MAXIMA = 20;

    private static void PartirPalabrasLargas(Element e, boolean enLista) {
        String nombre = e.getLocalName() == null ? e.getNodeName() : e.getLocalName();
        if ("table".equalsIgnoreCase(nombre))
            enLista = (" " + e.getAttribute("class") + " ").contains(" llista ");
        boolean celda = enLista && "td".equalsIgnoreCase(nombre);
        for (Node n = e.getFirstChild(); n != null; n = n.getNextSibling()) {
            if (n instanceof Element)
                PartirPalabrasLargas((Element) n, enLista);
            else if (celda && n.getNodeType() == Node.TEXT_NODE)
                n.setNodeValue(Partir(n.getNodeValue()));
        }
    }

    static String Partir(String texto) {
        StringBuilder r = new StringBuilder(texto.length() + 8);
        int inicio = 0;
        for (int i = 0; i <= texto.length(); i++) {
            if (i < texto.length() && !Character.isWhitespace(texto.charAt(i)))
                continue;
            int largo = i - inicio;
            if (largo > PALABRA_MAXIMA) {
                // Pieces of equal length, so that no stub is left alone on a line.
                int trozos = (largo + PALABRA_MAXIMA - 1) / PALABRA_MAXIMA;
                for (int t = 0; t < trozos; t++) {
                    if (t > 0)
                        r.append(' ');
                    r.append(texto, inicio + largo * t / trozos, inicio + largo * (t + 1) / trozos);
                }
            } else {
                r.append(texto, inicio, i);
            }
            if (i < texto.length())
                r.append(texto.charAt(i));
            inicio = i + 1;
        }
        return r.toString();
    }

    // A4 and bands for the stamped header and footer unless the page says otherwise: this rule
    // comes first, so the page's own @page rules win.
    private static void EstiloBase(Document doc) {
        Element html = doc.getDocumentElement();
        String ns = html.getNamespaceURI();
        Element head = null;
        for (Node n = html.getFirstChild(); n != null; n = n.getNextSibling())
            if (n instanceof Element && "head".equalsIgnoreCase(n.getLocalName()))
                head = (Element) n;
        if (head == null) {
            head = doc.createElementNS(ns, "head");
            html.insertBefore(head, html.getFirstChild());
        }
        Element style = doc.createElementNS(ns, "style");
        style.setAttribute("type", "text/css");
        style.setTextContent("@page{size:A4;margin:2.5cm 1.5cm}");
        head.insertBefore(style, head.getFirstChild());
    }
}
