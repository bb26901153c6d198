#include "shell/gui/IconosEstandar.h"

#include <QApplication>
#include <QFile>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <png.h>

// Resources of a static library are registered by hand, outside any namespace.
static void RegistrarIconos() {
    Q_INIT_RESOURCE(iconos);
}

namespace vintara {
namespace {

using Cargador = std::function<QIcon()>;

class MotorDiferido : public QIconEngine {
public:
    explicit MotorDiferido(Cargador cargar) : cargar_(std::move(cargar)) {}

    void paint(QPainter* p, const QRect& r, QIcon::Mode m, QIcon::State s) override {
        Real().paint(p, r, Qt::AlignCenter, m, s);
    }
    QSize actualSize(const QSize& t, QIcon::Mode m, QIcon::State s) override {
        return Real().actualSize(t, m, s);
    }
    QPixmap pixmap(const QSize& t, QIcon::Mode m, QIcon::State s) override {
        return Real().pixmap(t, m, s);
    }
    QList<QSize> availableSizes(QIcon::Mode m, QIcon::State s) override {
        return Real().availableSizes(m, s);
    }
    // Asked while laying out buttons: answered without reading the pictures.
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("vintara-diferit"); }
    QIconEngine* clone() const override { return new MotorDiferido(cargar_); }

private:
    const QIcon& Real() {
        if (!cargado_) {
            real_ = cargar_();
            cargado_ = true;
        }
        return real_;
    }

    Cargador cargar_;
    QIcon real_;
    bool cargado_ = false;
};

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
    // The widget asking may be gone when the icon is first drawn; the style's icons depend
    // only on the layout direction, which is the application's.
    QIcon standardIcon(StandardPixmap cual, const QStyleOption*, const QWidget*) const override {
        if (const char* n = Nombre(cual))
            return IconoPropio(n);
        const QPointer<QStyle> base = baseStyle();
        return QIcon(
            new MotorDiferido([base, cual] { return base ? base->standardIcon(cual) : QIcon(); }));
    }
};

} // namespace

// A bundled PNG decoded by libpng itself: Qt's image reader would first load every image
// format plugin installed to ask whether it reads PNG, on the way to the first painting.
QImage LeerPng(const QString& fichero) {
    QFile f(fichero);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray datos = f.readAll();
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, datos.constData(),
                                          static_cast<std::size_t>(datos.size())))
        return {};
    png.format = PNG_FORMAT_RGBA;
    QImage imagen(static_cast<int>(png.width), static_cast<int>(png.height),
                  QImage::Format_RGBA8888);
    if (imagen.isNull() ||
        !png_image_finish_read(&png, nullptr, imagen.bits(),
                               static_cast<png_int_32>(imagen.bytesPerLine()), nullptr)) {
        png_image_free(&png);
        return {};
    }
    return imagen;
}

QIcon IconoDiferido(QStringList ficheros) {
    return QIcon(new MotorDiferido([ficheros = std::move(ficheros)] {
        QIcon icono;
        for (const QString& f : ficheros) {
            const QImage imagen = f.endsWith(QLatin1String(".png")) ? LeerPng(f) : QImage();
            if (imagen.isNull())
                icono.addFile(f); // not a PNG libpng reads: Qt's own way
            else
                icono.addPixmap(QPixmap::fromImage(imagen));
        }
        return icono;
    }));
}

void InstalarIconosEstandar() {
    QApplication::setStyle(new EstiloIconos);
}

QIcon IconoPropio(const char* nombre) {
    static const bool registrados = (RegistrarIconos(), true);
    (void)registrados;
    const QString n = QString::fromLatin1(nombre);
    return IconoDiferido(
        {QStringLiteral(":/iconos/16/%1.png").arg(n), QStringLiteral(":/iconos/32/%1.png").arg(n)});
}

QIcon IconoEstandar(QStyle::StandardPixmap cual) {
    if (const char* n = Nombre(cual))
        return IconoPropio(n);
    return QApplication::style()->standardIcon(cual);
}

} // namespace vintara
