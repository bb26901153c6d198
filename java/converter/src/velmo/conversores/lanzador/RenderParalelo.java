package velmo.conversores.lanzador;

import java.io.BufferedOutputStream;
import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.OutputStream;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.CancellationException;
import java.util.concurrent.ExecutionException;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;
import java.util.concurrent.Semaphore;
import com.lowagie.text.Document;
import com.lowagie.text.DocumentException;
import com.lowagie.text.pdf.PdfCopy;
import com.lowagie.text.pdf.PdfReader;
import com.lowagie.text.pdf.RandomAccessFileOrArray;
import java.util.logging.Level;
import org.xhtmlrenderer.util.XRLog;
import velmo.conversores.comun.ErrorConversion;
import velmo.conversores.comun.Fuentes;
import velmo.conversores.render.RenderPagina;

/**
 * Renders the pages of a job on several workers of this JVM: the pages, as they arrive, go in
 * runs of consecutive pages to the workers, each with a renderer of its own, each run into a
 * file of its own; Cerrar joins the runs in order into one PDF. The pages are laid out one by
 * one as a single renderer would, so the document is the same page for page whatever the
 * number of workers. Only a few runs are in hand at a time, so memory does not grow with the
 * length of the job. The workers and their renderers outlive a job: a converter kept running
 * prints its next job already laid out once.
 */
final class RenderParalelo {
    // Pages of a run: enough that a run's fonts are embedded once for many pages, few enough
    // that a short job still spreads over the workers.
    private static final int PAGINAS_TANDA = 16;

    private final Fuentes fuentes;
    private final String base;
    private final int hilos;
    private final ExecutorService trabajadores;
    private final ThreadLocal<RenderPagina> renders;
    // Runs submitted and not finished, at most hilos + 1; all of them in hand means no run
    // of any job is still writing.
    private final Semaphore enCurso;
    private volatile boolean calentando = true;

    RenderParalelo(Fuentes fuentes, String base, int hilos) {
        this.fuentes = fuentes;
        this.base = base;
        this.hilos = hilos;
        this.trabajadores = Executors.newFixedThreadPool(hilos, r -> {
            Thread t = new Thread(r, "render");
            t.setDaemon(true);
            return t;
        });
        this.renders = ThreadLocal.withInitial(() -> new RenderPagina(this.fuentes));
        this.enCurso = new Semaphore(hilos + 1);
        // The renderer's logger is set up on first use without a lock: set up here, before
        // any worker runs.
        XRLog.render(Level.FINEST, "");
    }

    /** The workers of this machine, unless conversor.fils says how many. */
    static int Hilos() {
        int n = Runtime.getRuntime().availableProcessors();
        String s = System.getProperty("conversor.fils");
        if (s != null) {
            try {
                n = Integer.parseInt(s);
            } catch (NumberFormatException e) {
                // keep the machine's count
            }
        }
        // Each worker keeps a page's layout in the one heap the memory option caps.
        return Math.max(1, Math.min(n, 4));
    }

    /**
     * Lays out a sample form once on every worker, in the background: a converter kept
     * running pays its renderers' set-up and the layout's warm-up before its first job
     * rather than in it; a job that comes meanwhile stops it at the page in hand. A failure
     * here only leaves it slower.
     */
    void Calentar() {
        final byte[] pagina = PaginaMuestra();
        for (int i = 0; i < hilos; i++)
            trabajadores.submit(() -> {
                try {
                    RenderPagina r = renders.get();
                    for (int vuelta = 0; vuelta < 3 && calentando; vuelta++) {
                        RenderPagina.Continuo d = r.new Continuo(OutputStream.nullOutputStream());
                        for (int p = 0; p < 3 && calentando; p++)
                            d.Anadir(pagina, "mostra", base);
                        d.Cerrar();
                    }
                } catch (ErrorConversion | RuntimeException e) {
                    // only slower
                }
                return null;
            });
    }

    // A page with what the forms use: the families they name, bold, bordered tables, a long
    // list of rows.
    private static byte[] PaginaMuestra() {
        StringBuilder b = new StringBuilder(
            "<html xmlns=\"http://www.w3.org/1999/xhtml\"><head><style type=\"text/css\">"
            + "@page{size:A4;margin:2.5cm 1.5cm}body{font-family:Arial;font-size:9pt}"
            + "table{border-collapse:collapse;width:100%}td,th{border:1px solid #000;"
            + "padding:2px}.c{font-family:'Courier New'}.t{font-family:'Times New Roman'}"
            + "</style></head><body><h1>Mostra</h1><p class=\"t\"><b>Sol·licitud</b> "
            + "àèéíòóú ç €</p><table><tr><th>Núm.</th><th>NIF</th><th>Proveïdor</th>"
            + "<th>Import</th></tr>");
        for (int i = 0; i < 60; i++)
            b.append("<tr><td>F").append(i).append("</td><td class=\"c\">B12345678</td>")
                .append("<td>Proveïdor ").append(i).append(" S.L.</td><td align=\"right\">")
                .append("1.000,00</td></tr>");
        b.append("</table></body></html>");
        return b.toString().getBytes(java.nio.charset.StandardCharsets.UTF_8);
    }

    /** A job whose runs are written beside prefijo (prefijo.0, prefijo.1...). */
    Trabajo Nuevo(File prefijo) {
        calentando = false;
        return new Trabajo(prefijo);
    }

    final class Trabajo {
        private final File prefijo;
        private final List<Future<File>> tandas = new ArrayList<>();
        private List<byte[]> tanda = new ArrayList<>();
        private int paginas;
        private volatile boolean descartado;

        private Trabajo(File prefijo) {
            this.prefijo = prefijo;
        }

        int Paginas() {
            return paginas;
        }

        void Anadir(byte[] pagina) throws InterruptedException {
            tanda.add(pagina);
            paginas++;
            if (tanda.size() == PAGINAS_TANDA)
                Enviar();
        }

        private void Enviar() throws InterruptedException {
            final List<byte[]> t = tanda;
            final int primera = paginas - t.size();
            final File f = new File(prefijo.getPath() + "." + tandas.size());
            tanda = new ArrayList<>();
            enCurso.acquire();
            tandas.add(trabajadores.submit(() -> {
                try (OutputStream o = new BufferedOutputStream(new FileOutputStream(f), 1 << 16)) {
                    RenderPagina.Continuo d = renders.get().new Continuo(o);
                    for (int i = 0; i < t.size(); i++) {
                        if (descartado)
                            throw new CancellationException();
                        d.Anadir(t.get(i), String.format("%02d", primera + i), base);
                        t.set(i, null);
                    }
                    d.Cerrar();
                    return f;
                } finally {
                    enCurso.release();
                }
            }));
        }

        /**
         * Ends the job's runs (a job broken off or failed) and removes their files; the
         * workers stay for the next job.
         */
        void Descartar() {
            descartado = true;
            enCurso.acquireUninterruptibly(hilos + 1);
            enCurso.release(hilos + 1);
            for (int i = 0; i < tandas.size(); i++)
                new File(prefijo.getPath() + "." + i).delete();
        }

        /**
         * Waits for every run and joins them in order into salida; the first page that
         * failed, in page order, fails the job with its reason. The runs' files are gone
         * either way.
         */
        void Cerrar(File salida) throws ErrorConversion, IOException {
            try {
                if (!tanda.isEmpty())
                    Enviar();
                if (tandas.isEmpty())
                    throw new ErrorConversion(ErrorConversion.PETICION,
                        "La petició no conté cap pàgina.");
                List<File> ficheros = new ArrayList<>();
                for (Future<File> t : tandas)
                    ficheros.add(Esperar(t));
                Unir(ficheros, salida);
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
                throw new IOException("interromput", e);
            } finally {
                Descartar();
            }
        }
    }

    private static File Esperar(Future<File> t) throws ErrorConversion, InterruptedException {
        try {
            return t.get();
        } catch (ExecutionException e) {
            Throwable c = e.getCause();
            if (c instanceof ErrorConversion)
                throw (ErrorConversion) c;
            if (c instanceof OutOfMemoryError)
                throw (OutOfMemoryError) c;
            throw new ErrorConversion(ErrorConversion.RENDER, "Error intern del conversor: " + c, c);
        }
    }

    private static void Unir(List<File> ficheros, File salida) throws IOException {
        if (ficheros.size() == 1) {
            if (!ficheros.get(0).renameTo(salida))
                throw new IOException("no s'ha pogut desar " + salida);
            return;
        }
        Document doc = new Document();
        try (OutputStream o = new BufferedOutputStream(new FileOutputStream(salida), 1 << 16)) {
            PdfCopy copia = new PdfCopy(doc, o);
            doc.open();
            for (File f : ficheros) {
                PdfReader r = new PdfReader(new RandomAccessFileOrArray(f.getPath(), false, true), null);
                for (int i = 1; i <= r.getNumberOfPages(); i++)
                    copia.addPage(copia.getImportedPage(r, i));
                copia.freeReader(r);
                r.close();
                f.delete();
            }
            doc.close();
        } catch (DocumentException e) {
            throw new IOException(e.getMessage(), e);
        }
    }
}
