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
 *
 * <p>{@code LanzadorConversor --residente BANDA PRIMER_NUM OMESES [CARPETA_FONTS]} stays for
 * job after job, one at a time: each job opens with a record "salida" (the output path, UTF-8)
 * and closes with "fi"; its response follows on standard output as one record "respuesta"
 * ("TYPE LENGTH\n" and the bytes). Every record carries its length, so no page text can end a
 * job or forge a response, and nothing else is ever written to standard output (the libraries'
 * output goes to standard error). It ends when its standard input ends between jobs, when the
 * application is gone, or after a job that ran out of memory (its next job gets a fresh heap).
 */
public final class LanzadorConversor {
    private static final int MAXIMO_REGISTRO = 256 << 20;

    /** The job's input ended or made no sense: nobody is there to answer it. */
    private static final class TrabajoRoto extends Exception {
        private static final long serialVersionUID = 1L;

        TrabajoRoto(String motivo) {
            super(motivo);
        }
    }

    private static final class Registro {
        final String tipo;
        final byte[] datos;

        Registro(String tipo, byte[] datos) {
            this.tipo = tipo;
            this.datos = datos;
        }
    }

    private final RenderParalelo.Trabajo documento;
    private PlantillaCabsPies fondo, primera, seguents, darrera;
    private boolean sinMemoria;

    private LanzadorConversor(RenderParalelo.Trabajo documento) {
        this.documento = documento;
    }

    public static void main(String[] args) {
        boolean residente = args.length > 0 && args[0].equals("--residente");
        String[] a = residente ? java.util.Arrays.copyOfRange(args, 1, args.length) : args;
        if (a.length < (residente ? 3 : 4)) {
            System.err.println("Us: LanzadorConversor SORTIDA BANDA PRIMER_NUM OMESES "
                + "[CARPETA_FONTS] < TREBALL\n"
                + "    LanzadorConversor --residente BANDA PRIMER_NUM OMESES [CARPETA_FONTS]");
            System.exit(2);
        }
        VigilanciaPadre.Iniciar();
        int p = residente ? 0 : 1;
        float banda = Float.parseFloat(a[p]);
        int primerNumero = Integer.parseInt(a[p + 1]);
        int omitidas = Integer.parseInt(a[p + 2]);
        Fuentes fuentes = new Fuentes(a.length > p + 3 ? a[p + 3] : "");
        // Relative references of a page resolve against the converter's folder, as they
        // do for the page files of the three-run converter.
        String base = new File("pagina.xml").getAbsoluteFile().toURI().toString();
        RenderParalelo render = new RenderParalelo(fuentes, base, RenderParalelo.Hilos());
        OutputStream respuestas = System.out;
        if (residente) {
            System.setOut(System.err);
            render.Calentar();
        }
        InputStream in = new BufferedInputStream(System.in, 1 << 16);
        try {
            if (!residente) {
                Escribir(respuestas, Trabajo(render, in, new File(a[0]), banda, primerNumero,
                                             omitidas, fuentes).Texto());
                System.exit(0);
            }
            for (;;) {
                Registro r = LeerRegistro(in, true);
                if (r == null)
                    System.exit(0);
                if (!r.tipo.equals("salida"))
                    throw new TrabajoRoto("el treball no comença amb la sortida");
                File salida = new File(new String(r.datos, StandardCharsets.UTF_8));
                LanzadorConversor[] hecho = new LanzadorConversor[1];
                ComunicacionApp c =
                    Trabajo(render, in, salida, banda, primerNumero, omitidas, fuentes, hecho);
                byte[] texto = c.Texto();
                ByteArrayOutputStream o = new ByteArrayOutputStream();
                o.write(("respuesta " + texto.length + "\n").getBytes(StandardCharsets.US_ASCII));
                o.write(texto);
                Escribir(respuestas, o.toByteArray());
                if (hecho[0] == null || hecho[0].sinMemoria)
                    System.exit(0);
            }
        } catch (TrabajoRoto | IOException e) {
            // The application is gone or broke off the job: there is nobody to answer.
            System.err.println("Treball incomplet: " + e.getMessage());
            System.exit(1);
        }
    }

    private static void Escribir(OutputStream o, byte[] b) throws IOException {
        o.write(b);
        o.flush();
    }

    private static ComunicacionApp Trabajo(RenderParalelo render, InputStream in, File salida,
                                           float banda, int primerNumero, int omitidas,
                                           Fuentes fuentes) throws TrabajoRoto {
        return Trabajo(render, in, salida, banda, primerNumero, omitidas, fuentes,
                       new LanzadorConversor[1]);
    }

    // One job read from in and printed into salida; hecho[0] is the job (null when it could
    // not even start).
    private static ComunicacionApp Trabajo(RenderParalelo render, InputStream in, File salida,
                                           float banda, int primerNumero, int omitidas,
                                           Fuentes fuentes, LanzadorConversor[] hecho)
        throws TrabajoRoto {
        // The pages are rendered as they arrive into this file beside the output and stamped
        // from it into the output: neither the pages nor the PDF are ever whole in memory.
        File paginas = new File(salida.getPath() + ".pagines");
        ComunicacionApp respuesta;
        LanzadorConversor l = null;
        try {
            respuesta = ComunicacionApp.EnMemoria();
            l = new LanzadorConversor(render.Nuevo(paginas));
            hecho[0] = l;
            try {
                l.Leer(in);
            } catch (IOException e) {
                l.documento.Descartar();
                throw new TrabajoRoto(e.getMessage());
            }
            l.documento.Cerrar(paginas);
            if (fuentes.Completas())
                respuesta.Responder("0", null, null);
            else
                respuesta.Responder("1", "0", fuentes.AvisoIncompletas());
            l.Componer(paginas, salida, banda, primerNumero, omitidas, fuentes);
        } catch (ErrorConversion e) {
            respuesta = Fallida(e.codigo(), e.getMessage());
        } catch (IOException | RuntimeException | LinkageError e) {
            respuesta = Fallida(ErrorConversion.RENDER, "Error intern del conversor: " + e);
        } catch (OutOfMemoryError e) {
            if (l != null)
                l.sinMemoria = true;
            respuesta = Fallida(ErrorConversion.RENDER, "El conversor no ha tingut prou memòria "
                + "per a aquest document (" + Runtime.getRuntime().maxMemory() / (1 << 20)
                + " MB).");
        } finally {
            paginas.delete();
        }
        return respuesta;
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

    // A record, or null when alInicio and the input ends before its first byte.
    private static Registro LeerRegistro(InputStream in, boolean alInicio) throws IOException {
        String cabecera = Linea(in, alInicio);
        if (cabecera == null)
            return null;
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
        return new Registro(tipo, datos);
    }

    private void Leer(InputStream in) throws IOException {
        for (;;) {
            Registro r = LeerRegistro(in, false);
            byte[] datos = r.datos;
            switch (r.tipo) {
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
                throw new IOException("registre desconegut '" + r.tipo + "'");
            }
        }
    }

    private static String Linea(InputStream in, boolean finPermitido) throws IOException {
        ByteArrayOutputStream b = new ByteArrayOutputStream();
        for (int c = in.read(); c != '\n'; c = in.read()) {
            if (c < 0) {
                if (finPermitido && b.size() == 0)
                    return null;
                throw new IOException("el treball s'ha tallat");
            }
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
