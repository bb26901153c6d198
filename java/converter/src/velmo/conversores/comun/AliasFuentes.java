package velmo.conversores.comun;

import java.lang.reflect.Method;
import java.util.List;
import org.xhtmlrenderer.pdf.ITextFontResolver;

/**
 * Family aliases for the renderer's font resolver. The forms name Windows families ("Arial",
 * "Courier New"); the resolver knows a TrueType face only by the family name inside the file
 * and offers no alias, and its family type is private, so it is reached by reflection.
 */
final class AliasFuentes {
    private AliasFuentes() {}

    /** Makes alias resolve to the faces already registered for familia. */
    static void Alias(ITextFontResolver resolver, String alias, String familia) {
        try {
            Method familiaDe = ITextFontResolver.class.getMethod("getFontFamily", String.class);
            Object origen = familiaDe.invoke(resolver, familia);
            Object destino = familiaDe.invoke(resolver, alias);
            if (origen == destino)
                return;
            Method descripciones = origen.getClass().getMethod("getFontDescriptions");
            descripciones.setAccessible(true);
            Method anadir = null;
            for (Method m : destino.getClass().getMethods())
                if (m.getName().equals("addFontDescription"))
                    anadir = m;
            if (anadir == null)
                throw new IllegalStateException("addFontDescription");
            anadir.setAccessible(true);
            List<?> lista = (List<?>) descripciones.invoke(origen);
            if (lista != null)
                for (Object d : lista)
                    anadir.invoke(destino, d);
        } catch (ReflectiveOperationException | RuntimeException e) {
            throw new IllegalStateException("No s'ha pogut definir la font " + alias + ": " + e, e);
        }
    }
}
