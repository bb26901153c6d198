package velmo.conversores.paginacionpdf;

import java.io.ByteArrayOutputStream;
import java.io.File;
import java.io.IOException;
import java.nio.file.Files;
import java.util.ArrayList;
import java.util.List;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import com.lowagie.text.Document;
import com.lowagie.text.DocumentException;
import com.lowagie.text.pdf.PdfCopy;
import com.lowagie.text.pdf.PdfReader;
import velmo.conversores.comun.VigilanciaPadre;

/**
 * {@code PdfMerge FOLDER TOTAL}: joins the page PDFs of one job into TOTAL. A job's pages are
 * the files "B temp NN .pdf" of FOLDER, where B is TOTAL's name before "tempTotal.pdf"; they
 * are joined by page number NN, so other jobs' files in the same folder are never mixed in.
 * Failures go to standard error and the exit code: the next step finds no TOTAL and says so.
 */
public final class PdfMerge {
    private PdfMerge() {}

    public static void main(String[] args) {
        if (args.length < 2) {
            System.err.println("Us: PdfMerge CARPETA TOTAL.pdf");
            System.exit(2);
        }
        VigilanciaPadre.Iniciar();
        try {
            Unir(new File(args[0]), new File(args[1]));
        } catch (IOException | DocumentException | RuntimeException e) {
            System.err.println("No s'han pogut unir les pàgines: " + e);
            System.exit(1);
        }
    }

    static List<File> Paginas(File carpeta, File total) throws IOException {
        String n = total.getName();
        int i = n.lastIndexOf("tempTotal.pdf");
        if (i < 0)
            throw new IOException("el total ha d'acabar en tempTotal.pdf: " + n);
        Pattern p = Pattern.compile(Pattern.quote(n.substring(0, i)) + "temp(\\d+)\\.pdf");
        File[] ficheros = carpeta.listFiles();
        if (ficheros == null)
            throw new IOException("no es pot llegir la carpeta " + carpeta);
        List<Object[]> trobats = new ArrayList<>();
        for (File f : ficheros) {
            Matcher m = p.matcher(f.getName());
            if (f.isFile() && m.matches())
                trobats.add(new Object[] {Long.parseLong(m.group(1)), f});
        }
        trobats.sort((a, b) -> Long.compare((Long) a[0], (Long) b[0]));
        List<File> r = new ArrayList<>();
        for (Object[] t : trobats)
            r.add((File) t[1]);
        return r;
    }

    static void Unir(File carpeta, File total) throws IOException, DocumentException {
        List<File> paginas = Paginas(carpeta, total);
        if (paginas.isEmpty())
            throw new IOException("no hi ha cap pàgina a " + carpeta);
        List<byte[]> pdfs = new ArrayList<>();
        for (File f : paginas)
            pdfs.add(Files.readAllBytes(f.toPath()));
        Files.write(total.toPath(), Unir(pdfs));
    }

    /** The pages' PDFs joined in order, in memory. */
    public static byte[] Unir(List<byte[]> paginas) throws IOException, DocumentException {
        Union u = new Union();
        for (byte[] p : paginas)
            u.Anadir(p);
        return u.Cerrar();
    }

    /** A join fed one page PDF at a time, so that no page waits in memory for the others. */
    public static final class Union {
        private final ByteArrayOutputStream salida = new ByteArrayOutputStream();
        private final Document doc = new Document();
        private final PdfCopy copia;
        private int paginas;

        public Union() throws DocumentException {
            copia = new PdfCopy(doc, salida);
            doc.open();
        }

        public void Anadir(byte[] pdf) throws IOException, DocumentException {
            PdfReader r = new PdfReader(pdf);
            for (int i = 1; i <= r.getNumberOfPages(); i++)
                copia.addPage(copia.getImportedPage(r, i));
            paginas += r.getNumberOfPages();
            copia.freeReader(r);
            r.close();
        }

        public byte[] Cerrar() throws IOException {
            if (paginas == 0)
                throw new IOException("no hi ha cap pàgina");
            doc.close();
            return salida.toByteArray();
        }
    }
}
