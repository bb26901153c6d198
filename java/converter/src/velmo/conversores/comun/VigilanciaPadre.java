package velmo.conversores.comun;

/**
 * Ends the converter as soon as the application that started it is gone (killed, or stopped
 * by a signal): the job is abandoned, so nothing more is written for it.
 */
public final class VigilanciaPadre {
    private VigilanciaPadre() {}

    public static void Iniciar() {
        ProcessHandle.current().parent().ifPresent(
            padre -> padre.onExit().thenRun(() -> Runtime.getRuntime().halt(3)));
    }
}
