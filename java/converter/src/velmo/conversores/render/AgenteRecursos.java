package velmo.conversores.render;

import java.io.File;
import java.io.IOException;
import java.io.InputStream;
import java.net.URI;
import java.nio.file.Files;
import java.util.ArrayList;
import java.util.Base64;
import java.util.List;
import java.util.Map;
import com.lowagie.text.BadElementException;
import com.lowagie.text.Image;
import org.xhtmlrenderer.pdf.ITextFSImage;
import org.xhtmlrenderer.pdf.ITextOutputDevice;
import org.xhtmlrenderer.pdf.ITextUserAgent;
import org.xhtmlrenderer.resource.CSSResource;
import org.xhtmlrenderer.resource.ImageResource;

/**
 * Resources of one page: images embedded in the page (by name, or as "data:" addresses) and
 * local files. Nothing is ever fetched from the network. The renderer on its own drops a
 * resource it cannot load without a word; here every miss is recorded so the page fails.
 */
final class AgenteRecursos extends ITextUserAgent {
    private static final String EMBEBIDA = "embebida:";

    private final Map<String, String> embebidas;
    private final List<String> fallos = new ArrayList<>();

    AgenteRecursos(ITextOutputDevice dispositivo, Map<String, String> embebidas) {
        super(dispositivo);
        this.embebidas = embebidas;
    }

    List<String> Fallos() {
        return fallos;
    }

    @Override
    public String resolveURI(String uri) {
        if (uri == null)
            return null;
        String u = uri.trim();
        if (u.startsWith("data:") || u.startsWith(EMBEBIDA))
            return u;
        if (embebidas.containsKey(u))
            return EMBEBIDA + u;
        String r = super.resolveURI(u);
        return r == null ? u : r;
    }

    @Override
    public ImageResource getImageResource(String original) {
        // The renderer passes the src attribute as written; resolve it here.
        String uri = resolveURI(original);
        try {
            byte[] bytes;
            if (uri.startsWith("data:")) {
                bytes = DatosUri(uri);
            } else if (uri.startsWith(EMBEBIDA)) {
                String b64 = embebidas.get(uri.substring(EMBEBIDA.length()));
                // An image left empty on purpose (a draft has no barcode) draws nothing.
                if (b64 == null || b64.trim().isEmpty())
                    return new ImageResource(null);
                bytes = Base64.getMimeDecoder().decode(b64.trim());
            } else {
                bytes = Files.readAllBytes(FicheroLocal(uri).toPath());
            }
            Image imagen = Image.getInstance(bytes);
            // Same scaling the renderer applies to the images it loads itself.
            float f = getSharedContext().getDotsPerPixel();
            imagen.scaleAbsolute(imagen.getPlainWidth() * f, imagen.getPlainHeight() * f);
            return new ImageResource(new ITextFSImage(imagen));
        } catch (IOException | BadElementException | IllegalArgumentException e) {
            fallos.add("imatge " + Abreviar(uri) + " (" + e.getMessage() + ")");
            return new ImageResource(null);
        }
    }

    @Override
    public CSSResource getCSSResource(String uri) {
        try {
            return new CSSResource(Files.newInputStream(FicheroLocal(resolveURI(uri)).toPath()));
        } catch (IOException | IllegalArgumentException e) {
            fallos.add("full d'estil " + Abreviar(uri) + " (" + e.getMessage() + ")");
            return new CSSResource(InputStream.nullInputStream());
        }
    }

    @Override
    public byte[] getBinaryResource(String uri) {
        try {
            return Files.readAllBytes(FicheroLocal(resolveURI(uri)).toPath());
        } catch (IOException | IllegalArgumentException e) {
            fallos.add("recurs " + Abreviar(uri) + " (" + e.getMessage() + ")");
            return null;
        }
    }

    @Override
    public void onLayoutException(Throwable t) {
        fallos.add("composició: " + t);
    }

    @Override
    public void onRenderException(Throwable t) {
        fallos.add("dibuix: " + t);
    }

    private static File FicheroLocal(String uri) throws IOException {
        URI u;
        try {
            u = new URI(uri);
        } catch (java.net.URISyntaxException e) {
            throw new IOException("adreça no vàlida", e);
        }
        if (!"file".equalsIgnoreCase(u.getScheme()))
            throw new IOException("només es llegeixen fitxers locals");
        File f = new File(u);
        if (!f.isFile())
            throw new IOException("no existeix");
        return f;
    }

    private static byte[] DatosUri(String uri) throws IOException {
        int coma = uri.indexOf(',');
        if (coma < 0)
            throw new IOException("adreça data: sense dades");
        String cabecera = uri.substring(5, coma);
        String datos = uri.substring(coma + 1);
        if (!cabecera.endsWith(";base64"))
            throw new IOException("adreça data: sense base64");
        return Base64.getMimeDecoder().decode(datos);
    }

    // The end of an address names the resource; a long folder in front of it says little.
    private static String Abreviar(String uri) {
        return uri.length() > 80 ? "…" + uri.substring(uri.length() - 80) : uri;
    }
}
