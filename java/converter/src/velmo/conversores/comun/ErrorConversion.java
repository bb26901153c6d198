package velmo.conversores.comun;

/** A failure the converter reports to the application with a code and a readable text. */
public final class ErrorConversion extends Exception {
    private static final long serialVersionUID = 1L;

    /** The request file cannot be read or has no page. */
    public static final String PETICION = "1";
    /** A page file cannot be read or is not well-formed. */
    public static final String PAGINA = "3";
    /** A page names an image or resource that does not exist. */
    public static final String RECURSO = "4";
    /** The renderer failed on a page. */
    public static final String RENDER = "5";
    /** A result file cannot be written. */
    public static final String ESCRITURA = "6";

    private final String codigo;

    public ErrorConversion(String codigo, String descripcion) {
        super(descripcion);
        this.codigo = codigo;
    }

    public ErrorConversion(String codigo, String descripcion, Throwable causa) {
        super(descripcion, causa);
        this.codigo = codigo;
    }

    public String codigo() {
        return codigo;
    }
}
