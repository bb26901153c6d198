package velmo.conversores.comun;

import java.io.File;
import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.HashMap;
import java.util.Map;
import java.util.stream.Stream;
import com.lowagie.text.DocumentException;
import com.lowagie.text.pdf.BaseFont;
import org.xhtmlrenderer.pdf.ITextFontResolver;

/**
 * The TrueType faces the forms use. The forms name Windows families ("Arial", "Courier New",
 * "Tahoma", "Times New Roman"); the metric-compatible Liberation faces stand in for them.
 */
public final class Fuentes {
    /** Family -> file name prefix of its Liberation face. */
    private static final String[][] FAMILIAS = {
        {"Arial", "LiberationSans"}, {"Helvetica", "LiberationSans"},
        {"Tahoma", "LiberationSans"}, {"Verdana", "LiberationSans"},
        {"sans-serif", "LiberationSans"}, {"Liberation Sans", "LiberationSans"},
        {"Times New Roman", "LiberationSerif"}, {"Times", "LiberationSerif"},
        {"serif", "LiberationSerif"}, {"Liberation Serif", "LiberationSerif"},
        {"Courier New", "LiberationMono"}, {"Courier", "LiberationMono"},
        {"monospace", "LiberationMono"}, {"Liberation Mono", "LiberationMono"}};
    private static final String[] ESTILOS = {"Regular", "Bold", "Italic", "BoldItalic"};

    private final Map<String, File> ficheros = new HashMap<>();
    private final String carpeta;

    /** Looks for the faces below the fonts folder (any depth). */
    public Fuentes(String carpeta) {
        this.carpeta = carpeta == null ? "" : carpeta;
        if (carpeta == null || carpeta.isEmpty())
            return;
        Path raiz = new File(carpeta).toPath();
        if (!Files.isDirectory(raiz))
            return;
        try (Stream<Path> s = Files.walk(raiz, 6)) {
            s.filter(p -> p.getFileName().toString().startsWith("Liberation")
                          && p.getFileName().toString().endsWith(".ttf"))
                .forEach(p -> ficheros.putIfAbsent(p.getFileName().toString(), p.toFile()));
        } catch (IOException | java.io.UncheckedIOException e) {
            // An unreadable fonts folder leaves the built-in faces; Completas() reports it.
        }
    }

    /** True when every face the forms need was found. */
    public boolean Completas() {
        for (String prefijo : new String[] {"LiberationSans", "LiberationSerif", "LiberationMono"})
            for (String e : ESTILOS)
                if (!ficheros.containsKey(prefijo + "-" + e + ".ttf"))
                    return false;
        return true;
    }

    /** The remark a job that printed without every face answers with. */
    public String AvisoIncompletas() {
        return "No s'han trobat les fonts Liberation a '" + carpeta + "': el document s'ha "
            + "generat amb les fonts per defecte.";
    }

    /** The face file of a family prefix and style ("LiberationSans", "Bold"), or null. */
    public File Fichero(String prefijo, String estilo) {
        return ficheros.get(prefijo + "-" + estilo + ".ttf");
    }

    /**
     * Registers every face found with the renderer, embedded with Identity-H so that Catalan
     * accents and the euro sign print whatever the page's code page, and makes each family the
     * forms name resolve to its stand-in.
     */
    public void Registrar(ITextFontResolver resolver) throws IOException {
        try {
            for (File f : ficheros.values())
                resolver.addFont(f.getPath(), BaseFont.IDENTITY_H, BaseFont.EMBEDDED);
        } catch (DocumentException e) {
            throw new IOException(e.getMessage(), e);
        }
        for (String[] f : FAMILIAS)
            AliasFuentes.Alias(resolver, f[0], NombreFamilia(f[1]));
    }

    private static String NombreFamilia(String prefijo) {
        return prefijo.replace("Liberation", "Liberation ");
    }
}
