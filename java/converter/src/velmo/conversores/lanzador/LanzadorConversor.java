package velmo.conversores.lanzador;

import java.io.BufferedInputStream;
import java.io.BufferedOutputStream;
import java.io.ByteArrayOutputStream;
import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;
import com.lowagie.text.DocumentException;
import com.lowagie.text.pdf.PdfReader;
import com.lowagie.text.pdf.RandomAccessFileOrArray;
import velmo.conversores.comun.ComunicacionApp;
import velmo.conversores.comun.ErrorConversion;
import velmo.conversores.comun.Fuentes;
import velmo.conversores.comun.VigilanciaPadre;
import velmo.conversores.paginacionpdf.PlantillaCabsPies;
import velmo.conversores.paginacionpdf.PostProcesoCabsPies;

/**
 * The three steps of a print (pages, merge, headers and footers) in one process:
 * {@code LanzadorConversor SORTIDA BANDA PRIMER_NUM OMESES [CARPETA_FONTS]}.
 * The pages are rendered as they arrive, on the processors of the machine (RenderParalelo,
 * -Dconversor.fils=N for N workers), and joined in order (what the merge step would do). The
 * job comes on standard input, as records
 * "TYPE LENGTH\n" followed by LENGTH bytes: "pagina" (a page file's content, in order),
 * "fondo", "primera", "seguents", "darrera" (header/footer templates, as for
 * PostProcesoCabsPies) and "fi" (length 0) to close it. The converter's response (the comApp
 * "response", as Brenvo writes it into its request) goes to standard output; the result is
 * SORTIDA, or SORTIDA.txt with the reason, as PostProcesoCabsPies leaves them.
 */
public final class LanzadorConversor {
    private static final int MAXIMO_REGISTRO = 256 << 20;

    private final RenderParalelo documento;
    private PlantillaCabsPies fondo, primera, seguents, darrera;

    private LanzadorConversor(RenderParalelo documento) {
        this.documento = documento;
    }

    public static void main(String[] args) {
        if (args.length < 4) {
            System.err.println("Us: LanzadorConversor SORTIDA BANDA PRIMER_NUM OMESES "
                + "[CARPETA_FONTS] < TREBALL");
            System.exit(2);
        }
        VigilanciaPadre.Iniciar();
        File salida = new File(args[0]);
        // The pages are rendered as they arrive into this file beside the output and stamped
        // from it into the output: neither the pages nor the PDF are ever whole in memory.
        File paginas = new File(salida.getPath() + ".pagines");
        Fuentes fuentes = new Fuentes(args.length > 4 ? args[4] : "");
        ComunicacionApp respuesta;
        try {
            respuesta = ComunicacionApp.EnMemoria();
            // Relative references of a page resolve against the converter's folder, as they
            // do for the page files of the three-run converter.
            String base = new File("pagina.xml").getAbsoluteFile().toURI().toString();
            LanzadorConversor l = new LanzadorConversor(
                new RenderParalelo(fuentes, base, paginas, RenderParalelo.Hilos()));
            try {
                l.Leer(new BufferedInputStream(System.in, 1 << 16));
            } catch (IOException e) {
                // The application is gone or broke off the job: there is nobody to answer.
                System.err.println("Treball incomplet: " + e.getMessage());
                l.documento.Descartar();
                System.exit(1);
            }
            l.documento.Cerrar(paginas);
            if (fuentes.Completas())
                respuesta.Responder("0", null, null);
            else
                respuesta.Responder("1", "0", fuentes.AvisoIncompletas());
            l.Componer(paginas, salida, Float.parseFloat(args[1]), Integer.parseInt(args[2]),
                Integer.parseInt(args[3]), fuentes);
        } catch (ErrorConversion e) {
            respuesta = Fallida(e.codigo(), e.getMessage());
        } catch (IOException | RuntimeException | LinkageError e) {
            respuesta = Fallida(ErrorConversion.RENDER, "Error intern del conversor: " + e);
        } catch (OutOfMemoryError e) {
            respuesta = Fallida(ErrorConversion.RENDER, "El conversor no ha tingut prou memòria "
                + "per a aquest document (" + Runtime.getRuntime().maxMemory() / (1 << 20)
                + " MB).");
        } finally {
            paginas.delete();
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
                try {
                    documento.Anadir(datos);
                } catch (InterruptedException e) {
                    Thread.currentThread().interrupt();
                    throw new IOException("interromput", e);
                }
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

    private void Componer(File paginas, File salida, float banda, int primerNumero, int omitidas,
                          Fuentes fuentes) {
        try (OutputStream o = new BufferedOutputStream(new FileOutputStream(salida), 1 << 16)) {
            PdfReader lector =
                new PdfReader(new RandomAccessFileOrArray(paginas.getPath(), false, true), null);
            PostProcesoCabsPies.Estampar(lector, o, fondo, primera, seguents, darrera, banda,
                primerNumero, omitidas, fuentes);
        } catch (IOException | DocumentException | RuntimeException e) {
            PostProcesoCabsPies.Fallo(salida, e.getMessage() == null ? e.toString() : e.getMessage());
        }
    }
}
