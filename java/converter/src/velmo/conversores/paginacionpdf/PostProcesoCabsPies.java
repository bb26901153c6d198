package velmo.conversores.paginacionpdf;

import java.io.ByteArrayOutputStream;
import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import com.lowagie.text.DocumentException;
import com.lowagie.text.Rectangle;
import com.lowagie.text.pdf.BaseFont;
import com.lowagie.text.pdf.PdfContentByte;
import com.lowagie.text.pdf.PdfGState;
import com.lowagie.text.pdf.PdfReader;
import com.lowagie.text.pdf.PdfStamper;
import velmo.conversores.comun.Fuentes;
import velmo.conversores.comun.VigilanciaPadre;

/**
 * Stamps headers, footers and the draft watermark on the joined PDF:
 * {@code PostProcesoCabsPies FONS - - - PRIMERA SEGUENTS DARRERA BANDA PRIMER_NUM OMESES
 * TOTAL SORTIDA [CARPETA_FONTS]}. FONS goes on every page (the draft watermark); PRIMERA on
 * page 1, DARRERA on the last page, SEGUENTS on the others (and in place of a missing one).
 * An empty argument means no template. BANDA is the height in cm of the header and footer
 * bands, PRIMER_NUM the number of the first numbered page and OMESES how many leading pages
 * are neither stamped nor counted. The result is SORTIDA, or SORTIDA.txt with the reason.
 */
public final class PostProcesoCabsPies {
    private static final float PUNTOS_CM = 72f / 2.54f;

    private PostProcesoCabsPies() {}

    public static void main(String[] args) {
        if (args.length < 12) {
            System.err.println("Us: PostProcesoCabsPies FONS - - - PRIMERA SEGUENTS DARRERA "
                + "BANDA PRIMER_NUM OMESES TOTAL SORTIDA [CARPETA_FONTS]");
            System.exit(2);
        }
        VigilanciaPadre.Iniciar();
        File salida = new File(args[11]);
        try {
            byte[] pdf = Estampar(args);
            Escribir(salida, pdf);
        } catch (IOException | DocumentException | RuntimeException e) {
            Fallo(salida, e.getMessage() == null ? e.toString() : e.getMessage());
        }
    }

    private static byte[] Estampar(String[] a) throws IOException, DocumentException {
        PlantillaCabsPies fondo = Plantilla(a[0]);
        PlantillaCabsPies primera = Plantilla(a[4]);
        PlantillaCabsPies siguientes = Plantilla(a[5]);
        PlantillaCabsPies ultima = Plantilla(a[6]);
        float banda = Float.parseFloat(a[7]);
        int primerNumero = Integer.parseInt(a[8]);
        int omitidas = Integer.parseInt(a[9]);
        File total = new File(a[10]);
        if (!total.isFile())
            throw new IOException("No s'ha generat el document " + total.getName()
                + ": el conversor no ha produït cap pàgina.");
        return Estampar(Files.readAllBytes(total.toPath()), fondo, primera, siguientes, ultima,
            banda, primerNumero, omitidas, new Fuentes(a.length > 12 ? a[12] : ""));
    }

    /**
     * Stamps the joined PDF held in memory (see the class comment for the arguments; a null
     * template is none, bandaCm the band height in cm).
     */
    public static byte[] Estampar(byte[] total, PlantillaCabsPies fondo, PlantillaCabsPies primera,
                                  PlantillaCabsPies siguientes, PlantillaCabsPies ultima,
                                  float bandaCm, int primerNumero, int omitidas, Fuentes fuentes)
        throws IOException, DocumentException {
        ByteArrayOutputStream salida = new ByteArrayOutputStream();
        Estampar(new PdfReader(total), salida, fondo, primera, siguientes, ultima, bandaCm,
            primerNumero, omitidas, fuentes);
        return salida.toByteArray();
    }

    /**
     * The same from lector to salida: a reader on a file read in parts and a file stream keep
     * only the pages being stamped in memory, whatever the length of the document.
     */
    public static void Estampar(PdfReader lector, OutputStream salida, PlantillaCabsPies fondo,
                                PlantillaCabsPies primera, PlantillaCabsPies siguientes,
                                PlantillaCabsPies ultima, float bandaCm, int primerNumero,
                                int omitidas, Fuentes fuentes)
        throws IOException, DocumentException {
        float banda = bandaCm * PUNTOS_CM;
        BaseFont normal = Fuente(fuentes, "Regular", BaseFont.HELVETICA);
        BaseFont negrita = Fuente(fuentes, "Bold", BaseFont.HELVETICA_BOLD);

        PdfStamper estampa = new PdfStamper(lector, salida);
        int n = lector.getNumberOfPages();
        int contadas = Math.max(0, n - omitidas);
        for (int p = 1; p <= n; p++) {
            Rectangle caja = lector.getPageSizeWithRotation(p);
            if (fondo != null)
                Dibujar(estampa.getUnderContent(p), fondo, caja, banda, "", "", normal, negrita);
            if (p <= omitidas)
                continue;
            boolean esPrimera = p == omitidas + 1;
            boolean esUltima = p == n && !esPrimera;
            PlantillaCabsPies t = siguientes;
            if (esPrimera && primera != null)
                t = primera;
            else if (esUltima && ultima != null)
                t = ultima;
            if (t != null)
                Dibujar(estampa.getOverContent(p), t, caja, banda,
                    Integer.toString(p - omitidas - 1 + primerNumero),
                    Integer.toString(contadas - 1 + primerNumero), normal, negrita);
        }
        estampa.close();
        lector.close();
    }

    private static PlantillaCabsPies Plantilla(String ruta) throws IOException {
        if (ruta == null || ruta.isEmpty())
            return null;
        File f = new File(ruta);
        if (!f.isFile())
            throw new IOException("No es troba la plantilla de capçalera " + ruta + ".");
        return PlantillaCabsPies.Leer(f);
    }

    private static BaseFont Fuente(Fuentes fuentes, String estilo, String defecto)
        throws IOException, DocumentException {
        File f = fuentes.Fichero("LiberationSans", estilo);
        if (f != null)
            return BaseFont.createFont(f.getPath(), BaseFont.IDENTITY_H, BaseFont.EMBEDDED);
        // WinAnsi holds the Catalan letters and the euro sign.
        return BaseFont.createFont(defecto, BaseFont.CP1252, BaseFont.NOT_EMBEDDED);
    }

    private static void Dibujar(PdfContentByte cb, PlantillaCabsPies t, Rectangle caja,
                                float banda, String pagina, String paginas, BaseFont normal,
                                BaseFont negrita) {
        for (PlantillaCabsPies.MarcaAgua m : t.marcas) {
            cb.saveState();
            PdfGState g = new PdfGState();
            g.setFillOpacity(1f);
            cb.setGState(g);
            cb.setGrayFill(m.gris);
            cb.beginText();
            cb.setFontAndSize(negrita, m.tamano);
            cb.showTextAligned(PdfContentByte.ALIGN_CENTER, m.texto,
                (caja.getLeft() + caja.getRight()) / 2, (caja.getBottom() + caja.getTop()) / 2,
                m.angulo);
            cb.endText();
            cb.restoreState();
        }
        for (PlantillaCabsPies.Linea l : t.lineas) {
            float y = Y(l.zona, l.y, caja, banda);
            cb.saveState();
            cb.setLineWidth(l.grosor);
            cb.moveTo(X(l.x1, caja), y);
            cb.lineTo(X(l.x2, caja), y);
            cb.stroke();
            cb.restoreState();
        }
        for (PlantillaCabsPies.Texto tx : t.textos) {
            String s = tx.texto.replace("#pagina#", pagina).replace("#paginas#", paginas);
            cb.beginText();
            cb.setFontAndSize(tx.negrita ? negrita : normal, tx.tamano);
            float x = tx.x == null ? (caja.getLeft() + caja.getRight()) / 2 : X(tx.x, caja);
            cb.showTextAligned(tx.alinear, s, x, Y(tx.zona, tx.y, caja, banda), 0);
            cb.endText();
        }
    }

    private static float X(float cm, Rectangle caja) {
        return cm < 0 ? caja.getRight() + cm * PUNTOS_CM : caja.getLeft() + cm * PUNTOS_CM;
    }

    private static float Y(PlantillaCabsPies.Zona zona, Float cm, Rectangle caja, float banda) {
        float d = cm == null ? banda / 2 : cm * PUNTOS_CM;
        return zona == PlantillaCabsPies.Zona.CABECERA ? caja.getTop() - d : caja.getBottom() + d;
    }

    /** Writes the result, or SORTIDA.txt with the reason the application reads. */
    public static void Escribir(File salida, byte[] pdf) {
        try (FileOutputStream o = new FileOutputStream(salida)) {
            o.write(pdf);
        } catch (IOException e) {
            // The application recognises this text and names the file that is in use.
            Fallo(salida, "El proceso no tiene acceso al archivo '" + salida + "' ("
                + e.getMessage() + ").");
        }
    }

    public static void Fallo(File salida, String texto) {
        try {
            Files.write(new File(salida.getPath() + ".txt").toPath(),
                texto.getBytes(StandardCharsets.UTF_8));
        } catch (IOException e) {
            System.err.println(texto);
            System.exit(1);
        }
    }
}
