/*
 * Turns a standard pixmap into an icon in two steps: Nombre gives the bundled name, and
 * IconoPropio looks up the theme's icon for that name with the bundled picture as its fallback.
 * IconoEstandar takes these steps for direct callers, and EstiloIconos takes them for whatever
 * asks the application's style, so both get the same icon. A pixmap without a name falls through
 * to the underlying style.
 */
#include "shell/gui/IconosEstandar.h"

#include <QApplication>
#include <QProxyStyle>

#include <cstring>

// Resources of a static library are registered by hand, outside any namespace.
static void RegistrarIconos() {
    Q_INIT_RESOURCE(iconos);
}

namespace vintara {
namespace {

// One bundled picture and its theme counterpart. IconoPropio searches by the first name, so a
// picture absent from the table still loads, but never takes the theme's icon.
struct TIcono {
    const char* propio; // bundled picture in iconos/16 and iconos/32
    const char* tema;   // the theme's name for it (freedesktop naming); null: ours only
};

// Every bundled picture with the theme's name of the same meaning.
constexpr TIcono kIconos[] = {
    {"nova", "document-new"},
    {"obre", "document-open"},
    {"desa", "document-save"},
    {"tanca", "window-close"},
    {"panell", "view-list-details"},
    {"esborrany", "document-print-preview"},
    {"imprimeix", "document-print"},
    {"aplica", "dialog-ok"},
    {"cancela", "dialog-cancel"},
    {"amunt", "go-up"},
    {"avall", "go-down"},
    {"edita", "document-edit"},
    {"avis", "dialog-warning"},
    {"ajuda", "help-contents"},
    {"configuracio", "preferences-system"},
    {"suprimeix", "edit-delete"},
    {"duplica", nullptr},
    {"xarxa", "network-wired"},
    {"desfes", "edit-undo"},
    {"refes", "edit-redo"},
    {"retalla", "edit-cut"},
    {"copia", "edit-copy"},
    {"enganxa", "edit-paste"},
    {"mosaicvertical", "view-split-left-right"},
    {"mosaichoritzontal", "view-split-top-bottom"},
    {"trencada", nullptr},
    // The tool bars' overflow button: the themes' arrows read as navigation there.
    {"mes", nullptr},
    {"mesavall", nullptr},
};

// The bundled name for a pixmap, or null when the program has none; both callers take null as the
// sign to ask the style instead. Two pixmaps may share a name, as Apply and Ok do.
const char* Nombre(QStyle::StandardPixmap cual) {
    switch (cual) {
    case QStyle::SP_FileIcon:
        return "nova";
    case QStyle::SP_FileDialogDetailedView:
        return "panell";
    case QStyle::SP_DialogSaveButton:
        return "desa";
    case QStyle::SP_DialogCloseButton:
        return "tanca";
    case QStyle::SP_FileDialogContentsView:
        return "esborrany";
    case QStyle::SP_DialogApplyButton:
    case QStyle::SP_DialogOkButton:
        return "aplica";
    case QStyle::SP_DialogCancelButton:
        return "cancela";
    case QStyle::SP_ArrowUp:
        return "amunt";
    case QStyle::SP_ArrowDown:
        return "avall";
    case QStyle::SP_FileDialogStart:
        return "edita";
    case QStyle::SP_MessageBoxWarning:
        return "avis";
    case QStyle::SP_DialogHelpButton:
        return "ajuda";
    case QStyle::SP_ComputerIcon:
        return "configuracio";
    case QStyle::SP_DialogOpenButton:
        return "obre";
    case QStyle::SP_TrashIcon:
        return "suprimeix";
    case QStyle::SP_FileDialogNewFolder:
        return "duplica";
    case QStyle::SP_DriveNetIcon:
        return "xarxa";
    // The tool bars' overflow button, shown with the main window on a narrow screen.
    case QStyle::SP_ToolBarHorizontalExtensionButton:
        return "mes";
    case QStyle::SP_ToolBarVerticalExtensionButton:
        return "mesavall";
    default:
        return nullptr;
    }
}

class EstiloIconos : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap cual, const QStyleOption* o,
                       const QWidget* w) const override {
        if (const char* n = Nombre(cual))
            return IconoPropio(n);
        return QProxyStyle::standardIcon(cual, o, w);
    }
};

} // namespace

QIcon IconoDeTamanos(const QString& patron, std::initializer_list<int> tamanos) {
    QIcon icono;
    for (int t : tamanos)
        icono.addFile(patron.arg(t), QSize(t, t));
    return icono;
}

void InstalarIconosEstandar() {
    QApplication::setStyle(new EstiloIconos);
}

QIcon IconoPropio(const char* nombre) {
    // A function-local static runs the registration once, at the first icon asked for, and before
    // any ":/iconos/" path is used.
    static const bool registrados = (RegistrarIconos(), true);
    (void)registrados;
    // The size stays as %1 until IconoDeTamanos fills it in: "nova" gives ":/iconos/16/nova.png"
    // and ":/iconos/32/nova.png".
    const QIcon propio = IconoDeTamanos(QStringLiteral(":/iconos/%1/") +
                                            QString::fromLatin1(nombre) + QStringLiteral(".png"),
                                        {16, 32});
    // "nova" asks the theme for "document-new" and passes the bundled icon as fallback; "duplica"
    // has a null theme name, so the loop ends and the bundled icon is returned.
    for (const TIcono& i : kIconos)
        if (std::strcmp(i.propio, nombre) == 0 && i.tema)
            return QIcon::fromTheme(QString::fromLatin1(i.tema), propio);
    return propio;
}

QIcon IconoEstandar(QStyle::StandardPixmap cual) {
    if (const char* n = Nombre(cual))
        return IconoPropio(n);
    // With EstiloIconos installed this call runs Nombre again, gets null again and reaches the
    // base style, so the two never call each other in a circle.
    return QApplication::style()->standardIcon(cual);
}

} // namespace vintara
