package com.morvat.quellin;

import java.io.File;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;

/**
 * Attachment check: {@code Main T S P}. Opens P (the application's copy of the user's file S)
 * and writes a short report into T when the PDF is acceptable, or the problem into T.txt.
 * The application reads only those two files; the exit code is 0 once a result is written.
 */
public final class Main {
    private Main() {}

    public static void main(String[] args) {
        if (args.length != 3) {
            System.err.println("Us: java com.morvat.quellin.Main SORTIDA ORIGINAL COPIA");
            System.exit(2);
        }
        File salida = new File(args[0]);
        File original = new File(args[1]);
        File copia = new File(args[2]);
        ResultadoComprobacion r;
        try {
            r = ComprobacionPDF.Comprobar(copia);
        } catch (OutOfMemoryError | RuntimeException e) {
            // Still a verdict: a file the tool cannot finish is a problem, not a pass.
            r = ResultadoComprobacion.Problema("No s'ha pogut comprovar el PDF: " + e);
        }
        try {
            if (r.esCorrecto()) {
                Escribir(salida, "PDF correcte\nFitxer: " + original.getName() + "\n" + r.informe());
            } else {
                Escribir(new File(args[0] + ".txt"), r.problema() + "\n");
            }
        } catch (IOException e) {
            System.err.println("No s'ha pogut escriure el resultat: " + e.getMessage());
            System.exit(1);
        }
    }

    // Written beside and renamed into place, so the application never reads half a report.
    private static void Escribir(File destino, String texto) throws IOException {
        Path fin = destino.toPath().toAbsolutePath();
        Path tmp = Files.createTempFile(fin.getParent(), ".quellin", ".tmp");
        try {
            Files.write(tmp, texto.getBytes(StandardCharsets.UTF_8));
            Files.move(tmp, fin, StandardCopyOption.REPLACE_EXISTING, StandardCopyOption.ATOMIC_MOVE);
        } finally {
            Files.deleteIfExists(tmp);
        }
    }
}
