package com.morvat.quellin;

import java.io.File;
import java.io.IOException;
import java.util.ArrayDeque;
import java.util.Collections;
import java.util.IdentityHashMap;
import java.util.Set;

import org.apache.pdfbox.cos.COSArray;
import org.apache.pdfbox.cos.COSBase;
import org.apache.pdfbox.cos.COSDictionary;
import org.apache.pdfbox.cos.COSName;
import org.apache.pdfbox.cos.COSObject;
import org.apache.pdfbox.io.MemoryUsageSetting;
import org.apache.pdfbox.io.RandomAccessBufferedFileInputStream;
import org.apache.pdfbox.pdfparser.PDFParser;
import org.apache.pdfbox.pdmodel.PDDocument;
import org.apache.pdfbox.pdmodel.PDPage;
import org.apache.pdfbox.pdmodel.encryption.InvalidPasswordException;

/**
 * What makes an attached PDF acceptable: it reads without repairs (a strict parse; a file
 * that only a lenient, repairing parse can open has damaged cross-references), it is not
 * encrypted, it has at least one page and it carries no JavaScript.
 */
final class ComprobacionPDF {
    private ComprobacionPDF() {}

    static ResultadoComprobacion Comprobar(File fichero) {
        if (!fichero.isFile()) {
            return ResultadoComprobacion.Problema("El fitxer no existeix: " + fichero.getPath());
        }
        try (PDDocument doc = CargarEstricto(fichero)) {
            return Examinar(doc);
        } catch (InvalidPasswordException e) {
            return ResultadoComprobacion.Problema("El PDF està xifrat amb contrasenya.");
        } catch (IOException | RuntimeException | StackOverflowError e) {
            return Diagnosticar(fichero, e);
        }
    }

    private static PDDocument CargarEstricto(File fichero) throws IOException {
        PDFParser parser = new PDFParser(new RandomAccessBufferedFileInputStream(fichero));
        parser.setLenient(false);
        try {
            parser.parse();
            return parser.getPDDocument();
        } catch (IOException | RuntimeException e) {
            try {
                parser.getDocument().close();
            } catch (IOException | RuntimeException ignorada) {
                // nothing was opened
            }
            throw e;
        }
    }

    // The strict parse failed: tell damaged cross-references (a repairing parse reads the
    // file) from a file that is no readable PDF at all.
    private static ResultadoComprobacion Diagnosticar(File fichero, Throwable estricto) {
        try (PDDocument doc = PDDocument.load(fichero, MemoryUsageSetting.setupTempFileOnly())) {
            doc.getNumberOfPages();
            return ResultadoComprobacion.Problema(
                    "La taula de referències creuades del PDF està malmesa: " + Missatge(estricto));
        } catch (InvalidPasswordException e) {
            return ResultadoComprobacion.Problema("El PDF està xifrat amb contrasenya.");
        } catch (IOException | RuntimeException | StackOverflowError e) {
            return ResultadoComprobacion.Problema("El fitxer no és un PDF llegible: " + Missatge(e));
        }
    }

    private static ResultadoComprobacion Examinar(PDDocument doc) {
        if (doc.isEncrypted()) {
            return ResultadoComprobacion.Problema("El PDF està xifrat.");
        }
        int paginas = 0;
        for (PDPage pagina : doc.getPages()) {
            pagina.getMediaBox();
            paginas++;
        }
        if (paginas == 0) {
            return ResultadoComprobacion.Problema("El PDF no té cap pàgina.");
        }
        if (TieneJavaScript(doc.getDocument().getTrailer())) {
            return ResultadoComprobacion.Problema("El PDF conté JavaScript.");
        }
        return ResultadoComprobacion.Correcto(
                "Versió: " + doc.getVersion() + "\nPàgines: " + paginas + "\n");
    }

    // Every object reachable from the trailer, without recursion: a JavaScript action
    // (/S /JavaScript), a /JS entry or a /JavaScript name tree.
    static boolean TieneJavaScript(COSDictionary trailer) {
        Set<COSBase> vistos = Collections.newSetFromMap(new IdentityHashMap<>());
        ArrayDeque<COSBase> pendientes = new ArrayDeque<>();
        pendientes.push(trailer);
        while (!pendientes.isEmpty()) {
            COSBase b = pendientes.pop();
            if (b instanceof COSObject) {
                b = ((COSObject) b).getObject();
            }
            if (b == null || !vistos.add(b)) {
                continue;
            }
            if (b instanceof COSDictionary) {
                COSDictionary d = (COSDictionary) b;
                if (d.containsKey(COSName.JS) || d.containsKey(COSName.JAVA_SCRIPT)
                        || COSName.JAVA_SCRIPT.equals(d.getCOSName(COSName.S))) {
                    return true;
                }
                for (COSBase v : d.getValues()) {
                    pendientes.push(v);
                }
            } else if (b instanceof COSArray) {
                for (COSBase v : (COSArray) b) {
                    pendientes.push(v);
                }
            }
        }
        return false;
    }

    private static String Missatge(Throwable e) {
        String m = e.getMessage();
        return m == null || m.isEmpty() ? e.getClass().getSimpleName() : m;
    }
}
