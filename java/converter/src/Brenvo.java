import java.io.File;
import java.io.IOException;
import java.util.List;
import velmo.conversores.comun.ComunicacionApp;
import velmo.conversores.comun.ErrorConversion;
import velmo.conversores.comun.Fuentes;
import velmo.conversores.comun.VigilanciaPadre;
import velmo.conversores.render.RenderPagina;

/**
 * Page conversion: {@code Brenvo REQUEST [FONTS_FOLDER]}. Renders every inFile of the comApp
 * request to the PDF of the same name and writes the outcome into the request's response.
 * The application reads only the response; the exit code is 0 once a response is written.
 */
public final class Brenvo {
    private Brenvo() {}

    public static void main(String[] args) {
        if (args.length < 1) {
            System.err.println("Us: java Brenvo PETICIO.xml [CARPETA_FONTS]");
            System.exit(2);
        }
        VigilanciaPadre.Iniciar();
        File fichero = new File(args[0]);
        ComunicacionApp peticion;
        try {
            peticion = ComunicacionApp.Leer(fichero);
        } catch (ErrorConversion e) {
            // Without a readable request there is nowhere to answer; the application then
            // finds no response and reports it.
            System.err.println(e.getMessage());
            System.exit(1);
            return;
        }
        try {
            Fuentes fuentes = new Fuentes(args.length > 1 ? args[1] : "");
            Convertir(peticion, fuentes);
            if (fuentes.Completas())
                peticion.Responder("0", null, null);
            else
                peticion.Responder("1", "0", fuentes.AvisoIncompletas());
        } catch (ErrorConversion e) {
            Respuesta(peticion, e.codigo(), e.getMessage());
        } catch (RuntimeException | LinkageError e) {
            Respuesta(peticion, ErrorConversion.RENDER, "Error intern del conversor: " + e);
        } catch (IOException e) {
            System.err.println("No s'ha pogut escriure la resposta: " + e.getMessage());
            System.exit(1);
        }
    }

    private static void Convertir(ComunicacionApp peticion, Fuentes fuentes)
        throws ErrorConversion {
        List<File> paginas = peticion.FicherosEntrada();
        if (paginas.isEmpty())
            throw new ErrorConversion(ErrorConversion.PETICION, "La petició no conté cap pàgina.");
        RenderPagina render = new RenderPagina(fuentes);
        for (File p : paginas)
            render.Convertir(p, Pdf(p));
    }

    static File Pdf(File pagina) {
        String n = pagina.getName();
        int punto = n.lastIndexOf('.');
        return new File(pagina.getParentFile(), (punto < 0 ? n : n.substring(0, punto)) + ".pdf");
    }

    private static void Respuesta(ComunicacionApp peticion, String codigo, String texto) {
        try {
            peticion.Responder("2", codigo, texto);
        } catch (IOException e) {
            System.err.println(texto);
            System.err.println("No s'ha pogut escriure la resposta: " + e.getMessage());
            System.exit(1);
        }
    }
}
