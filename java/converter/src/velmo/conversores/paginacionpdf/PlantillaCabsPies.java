package velmo.conversores.paginacionpdf;

import java.io.File;
import java.io.IOException;
import java.util.ArrayList;
import java.util.List;
import org.w3c.dom.Element;
import org.w3c.dom.Node;
import org.xml.sax.SAXException;
import velmo.conversores.comun.XmlSeguro;

/**
 * A header/footer template (".xtf"):
 * <pre>
 * &lt;cabsPies&gt;
 *   &lt;texto zona="cabecera|pie" x="cm" y="cm" alinear="izquierda|centro|derecha"
 *          tamano="pt" negrita="S"&gt;Pàgina #pagina# de #paginas#&lt;/texto&gt;
 *   &lt;linea zona="cabecera|pie" x1="cm" x2="cm" y="cm" grosor="pt"/&gt;
 *   &lt;marcaAgua tamano="pt" gris="0..1" angulo="graus"&gt;ESBORRANY&lt;/marcaAgua&gt;
 * &lt;/cabsPies&gt;
 * </pre>
 * x is measured from the left edge, or from the right edge when negative, so that one template
 * serves portrait and landscape sheets; a text without x is centred on the page. y is measured
 * from the top edge in the header, from the bottom edge in the footer, and when missing it is
 * the middle of the band.
 */
public final class PlantillaCabsPies {
    enum Zona { CABECERA, PIE }

    static final class Texto {
        Zona zona;
        Float x; // null: the middle of the page
        Float y;
        int alinear; // PdfContentByte.ALIGN_*
        float tamano;
        boolean negrita;
        String texto;
    }

    static final class Linea {
        Zona zona;
        float x1, x2;
        Float y;
        float grosor;
    }

    static final class MarcaAgua {
        String texto;
        float tamano, gris, angulo;
    }

    final List<Texto> textos = new ArrayList<>();
    final List<Linea> lineas = new ArrayList<>();
    final List<MarcaAgua> marcas = new ArrayList<>();

    static PlantillaCabsPies Leer(File f) throws IOException {
        return Leer(java.nio.file.Files.readAllBytes(f.toPath()), f.toString());
    }

    /** A template held in memory; nombre names it in messages. */
    public static PlantillaCabsPies Leer(byte[] bytes, String nombre) throws IOException {
        String f = nombre;
        Element raiz;
        try {
            raiz = XmlSeguro.Leer(bytes, "file:///" + nombre).getDocumentElement();
        } catch (SAXException e) {
            throw new IOException("plantilla " + f + " no vàlida: " + e.getMessage(), e);
        }
        if (!"cabsPies".equals(raiz.getLocalName()))
            throw new IOException("plantilla " + f + " no vàlida: falta cabsPies");
        PlantillaCabsPies p = new PlantillaCabsPies();
        for (Node n = raiz.getFirstChild(); n != null; n = n.getNextSibling()) {
            if (!(n instanceof Element))
                continue;
            Element e = (Element) n;
            try {
                switch (e.getLocalName()) {
                case "texto": {
                    Texto t = new Texto();
                    t.zona = Zona(e);
                    t.x = e.hasAttribute("x") ? Numero(e, "x", 0) : null;
                    t.y = e.hasAttribute("y") ? Numero(e, "y", 0) : null;
                    t.alinear = Alinear(e.getAttribute("alinear"));
                    t.tamano = Numero(e, "tamano", 8);
                    t.negrita = "S".equalsIgnoreCase(e.getAttribute("negrita"));
                    t.texto = e.getTextContent();
                    p.textos.add(t);
                    break;
                }
                case "linea": {
                    Linea l = new Linea();
                    l.zona = Zona(e);
                    l.x1 = Numero(e, "x1", 1.5f);
                    l.x2 = Numero(e, "x2", -1.5f);
                    l.y = e.hasAttribute("y") ? Numero(e, "y", 0) : null;
                    l.grosor = Numero(e, "grosor", 0.5f);
                    p.lineas.add(l);
                    break;
                }
                case "marcaAgua": {
                    MarcaAgua m = new MarcaAgua();
                    m.texto = e.getTextContent().trim();
                    m.tamano = Numero(e, "tamano", 90);
                    m.gris = Numero(e, "gris", 0.85f);
                    m.angulo = Numero(e, "angulo", 55);
                    p.marcas.add(m);
                    break;
                }
                default:
                    throw new IOException("element desconegut " + e.getLocalName());
                }
            } catch (NumberFormatException ex) {
                throw new IOException("plantilla " + f + ": número no vàlid a " + e.getLocalName());
            } catch (IOException ex) {
                throw new IOException("plantilla " + f + ": " + ex.getMessage());
            }
        }
        return p;
    }

    private static Zona Zona(Element e) throws IOException {
        String z = e.getAttribute("zona");
        if (z.equals("cabecera"))
            return Zona.CABECERA;
        if (z.equals("pie"))
            return Zona.PIE;
        throw new IOException("zona desconeguda '" + z + "'");
    }

    private static float Numero(Element e, String atributo, float defecto) {
        String v = e.getAttribute(atributo).trim();
        return v.isEmpty() ? defecto : Float.parseFloat(v);
    }

    private static int Alinear(String a) throws IOException {
        switch (a) {
        case "":
        case "izquierda":
            return com.lowagie.text.pdf.PdfContentByte.ALIGN_LEFT;
        case "centro":
            return com.lowagie.text.pdf.PdfContentByte.ALIGN_CENTER;
        case "derecha":
            return com.lowagie.text.pdf.PdfContentByte.ALIGN_RIGHT;
        default:
            throw new IOException("alineació desconeguda '" + a + "'");
        }
    }
}
