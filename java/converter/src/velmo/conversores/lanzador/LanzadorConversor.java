package velmo.conversores.lanzador;

import java.io.BufferedInputStream;
import java.io.ByteArrayOutputStream;
import java.io.File;
import java.io.IOException;
import java.io.InputStream;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;
import com.lowagie.text.DocumentException;
import velmo.conversores.comun.ComunicacionApp;
import velmo.conversores.comun.ErrorConversion;
import velmo.conversores.comun.Fuentes;
import velmo.conversores.comun.VigilanciaPadre;
import velmo.conversores.paginacionpdf.PlantillaCabsPies;
import velmo.conversores.paginacionpdf.PostProcesoCabsPies;
import velmo.conversores.render.RenderPagina;

/**
 * The three steps of a print (pages, merge, headers and footers) in one process:
 * {@code LanzadorConversor SORTIDA BANDA PRIMER_NUM OMESES [CARPETA_FONTS]}.
 * The pages are rendered straight into one document (what the merge step would join). The
 * job comes on standard input, so that no page ever touches the disk, as records
 * "TYPE LENGTH\n" followed by LENGTH bytes: "pagina" (a page file's content, in order),
 * "fondo", "primera", "seguents", "darrera" (header/footer templates, as for
 * PostProcesoCabsPies) and "fi" (length 0) to close it. The converter's response (the comApp
 * "response", as Brenvo writes it into its request) goes to standard output; the result is
 * SORTIDA, or SORTIDA.txt with the reason, as PostProcesoCabsPies leaves them.
 */
public final class LanzadorConversor {
    private static final int MAXIMO_REGISTRO = 256 << 20;

    private final List<byte[]> paginas = new ArrayList<>();
    private PlantillaCabsPies fondo, primera, seguents, darrera;

    private LanzadorConversor() {}

    public static void main(String[] args) {
        if (args.length < 4) {
            System.err.println("Us: LanzadorConversor SORTIDA BANDA PRIMER_NUM OMESES "
                + "[CARPETA_FONTS] < TREBALL");
            System.exit(2);
        }
        VigilanciaPadre.Iniciar();
        LanzadorConversor l = new LanzadorConversor();
        try {
            l.Leer(new BufferedInputStream(System.in, 1 << 16));
        } catch (IOException e) {
            // The application is gone or broke off the job: there is nobody to answer.
            System.err.println("Treball incomplet: " + e.getMessage());
            System.exit(1);
        }
        Fuentes fuentes = new Fuentes(args.length > 4 ? args[4] : "");
        ComunicacionApp respuesta;
        try {
            respuesta = ComunicacionApp.EnMemoria();
            byte[] pdfs = l.Paginas(fuentes);
            if (fuentes.Completas())
                respuesta.Responder("0", null, null);
            else
                respuesta.Responder("1", "0", fuentes.AvisoIncompletas());
            l.Componer(pdfs, new File(args[0]), Float.parseFloat(args[1]),
                Integer.parseInt(args[2]), Integer.parseInt(args[3]), fuentes);
        } catch (ErrorConversion e) {
            respuesta = Fallida(e.codigo(), e.getMessage());
        } catch (IOException | RuntimeException | LinkageError e) {
            respuesta = Fallida(ErrorConversion.RENDER, "Error intern del conversor: " + e);
        } catch (OutOfMemoryError e) {
            respuesta = Fallida(ErrorConversion.RENDER, "El conversor no ha tingut prou memòria "
                + "per a aquest document (" + Runtime.getRuntime().maxMemory() / (1 << 20)
                + " MB).");
        }
        try {
            System.out.write(respuesta.Texto());
            System.out.flush();
        } catch (IOException e) {
            System.err.println("No s'ha pogut escriure la resposta: " + e.getMessage());
            System.exit(1);
        }
        System.exit(0);
    }

    private static ComunicacionApp Fallida(String codigo, String texto) {
        try {
            ComunicacionApp r = ComunicacionApp.EnMemoria();
            r.Responder("2", codigo, texto);
            return r;
        } catch (ErrorConversion | IOException e) {
            System.err.println(texto);
            System.exit(1);
            return null;
        }
    }

    private void Leer(InputStream in) throws IOException {
        for (;;) {
            String cabecera = Linea(in);
            int blanco = cabecera.indexOf(' ');
            if (blanco < 0)
                throw new IOException("capçalera de registre no vàlida");
            String tipo = cabecera.substring(0, blanco);
            int longitud;
            try {
                longitud = Integer.parseInt(cabecera.substring(blanco + 1));
            } catch (NumberFormatException e) {
                throw new IOException("longitud no vàlida a '" + cabecera + "'");
            }
            if (longitud < 0 || longitud > MAXIMO_REGISTRO)
                throw new IOException("registre massa gran");
            byte[] datos = in.readNBytes(longitud);
            if (datos.length != longitud)
                throw new IOException("el treball s'ha tallat");
            switch (tipo) {
            case "pagina":
                paginas.add(datos);
                break;
            case "fondo":
                fondo = PlantillaCabsPies.Leer(datos, "fons");
                break;
            case "primera":
                primera = PlantillaCabsPies.Leer(datos, "ini_t.xtf");
                break;
            case "seguents":
                seguents = PlantillaCabsPies.Leer(datos, "par_t.xtf");
                break;
            case "darrera":
                darrera = PlantillaCabsPies.Leer(datos, "imp_t.xtf");
                break;
            case "fi":
                return;
            default:
                throw new IOException("registre desconegut '" + tipo + "'");
            }
        }
    }

    private static String Linea(InputStream in) throws IOException {
        ByteArrayOutputStream b = new ByteArrayOutputStream();
        for (int c = in.read(); c != '\n'; c = in.read()) {
            if (c < 0)
                throw new IOException("el treball s'ha tallat");
            if (b.size() > 64)
                throw new IOException("capçalera de registre massa llarga");
            b.write(c);
        }
        return b.toString(StandardCharsets.US_ASCII);
    }

    // Renders the pages one after the other into one document; a page that fails stops the
    // job with its reason, as the render step answers it.
    private byte[] Paginas(Fuentes fuentes) throws ErrorConversion {
        if (paginas.isEmpty())
            throw new ErrorConversion(ErrorConversion.PETICION, "La petició no conté cap pàgina.");
        // Relative references of a page resolve against the converter's folder, as they do
        // for the page files of the three-run converter.
        String base = new File("pagina.xml").getAbsoluteFile().toURI().toString();
        RenderPagina.Continuo documento = new RenderPagina(fuentes).new Continuo();
        for (int i = 0; i < paginas.size(); i++) {
            documento.Anadir(paginas.get(i), String.format("%02d", i), base);
            paginas.set(i, null); // the page's text is no longer needed
        }
        return documento.Cerrar();
    }

    private void Componer(byte[] total, File salida, float banda, int primerNumero,
                          int omitidas, Fuentes fuentes) {
        byte[] pdf;
        try {
            pdf = PostProcesoCabsPies.Estampar(total, fondo, primera, seguents, darrera,
                banda, primerNumero, omitidas, fuentes);
        } catch (IOException | DocumentException | RuntimeException e) {
            PostProcesoCabsPies.Fallo(salida, e.getMessage() == null ? e.toString() : e.getMessage());
            return;
        }
        PostProcesoCabsPies.Escribir(salida, pdf);
    }
}
