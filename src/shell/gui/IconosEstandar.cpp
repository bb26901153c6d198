#include "shell/gui/IconosEstandar.h"

#include <QApplication>
#include <QFile>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <png.h>

#include <algorithm>
#include <vector>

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

namespace {

// Width and height from a PNG's header; empty when the file is not a PNG.
QSize TamanoPng(const QString& fichero) {
    QFile f(fichero);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray cabecera = f.read(24);
    if (cabecera.size() < 24 || !cabecera.startsWith("\x89PNG\r\n\x1a\n") ||
        cabecera.mid(12, 4) != "IHDR")
        return {};
    const auto entero = [&](int i) {
        const auto* b = reinterpret_cast<const unsigned char*>(cabecera.constData() + i);
        return static_cast<int>((b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3]);
    };
    return {entero(16), entero(20)};
}

// An icon over pictures of several sizes, each decoded the first time a size it is the best
// for is drawn: a tool bar's icon costs one picture, not all of them.
class MotorPorTamanos : public QIconEngine {
public:
    explicit MotorPorTamanos(QStringList ficheros) : rutas_(std::move(ficheros)) {}

    void paint(QPainter* p, const QRect& r, QIcon::Mode m, QIcon::State s) override {
        const qreal escala = p->device() ? p->device()->devicePixelRatioF() : 1.0;
        Para(r.size() * escala).paint(p, r, Qt::AlignCenter, m, s);
    }
    QSize actualSize(const QSize& t, QIcon::Mode m, QIcon::State s) override {
        return Para(t).actualSize(t, m, s);
    }
    QPixmap pixmap(const QSize& t, QIcon::Mode m, QIcon::State s) override {
        return Para(t).pixmap(t, m, s);
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        Conocer();
        QList<QSize> tamanos;
        for (const Fichero& f : ficheros_)
            if (f.tamano.isValid())
                tamanos << f.tamano;
        return tamanos;
    }
    // Asked while laying out buttons: answered without reading the pictures.
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("vintara-per-mides"); }
    QIconEngine* clone() const override { return new MotorPorTamanos(rutas_); }

private:
    struct Fichero {
        QString ruta;
        QSize tamano; // empty: not a PNG of ours, read Qt's way with the first use
        bool anadido = false;
    };

    void Conocer() {
        if (!ficheros_.empty() || rutas_.isEmpty())
            return;
        for (const QString& r : rutas_) {
            Fichero f{r, r.endsWith(QLatin1String(".png")) ? TamanoPng(r) : QSize()};
            if (!f.tamano.isValid()) {
                real_.addFile(r);
                f.anadido = true;
            }
            ficheros_.push_back(f);
        }
    }

    // The icon holding at least the picture Qt would draw for size t, chosen as Qt chooses
    // among all of them: by area, the smallest that covers t's, else the largest.
    const QIcon& Para(const QSize& t) {
        Conocer();
        const auto area = [](const QSize& s) { return qint64(s.width()) * s.height(); };
        Fichero* mejor = nullptr;
        for (Fichero& f : ficheros_) {
            if (!f.tamano.isValid())
                continue;
            if (!mejor) {
                mejor = &f;
                continue;
            }
            const qint64 a = area(f.tamano), b = area(mejor->tamano);
            if (std::min(a, b) >= area(t) ? a < b : a > b)
                mejor = &f;
        }
        if (mejor && !mejor->anadido) {
            mejor->anadido = true;
            const QImage imagen = LeerPng(mejor->ruta);
            if (imagen.isNull())
                real_.addFile(mejor->ruta); // libpng refused it: Qt's own way
            else
                real_.addPixmap(QPixmap::fromImage(imagen));
        }
        return real_;
    }

    QStringList rutas_;
    std::vector<Fichero> ficheros_;
    QIcon real_;
};

} // namespace

QIcon IconoDiferido(QStringList ficheros) {
    return QIcon(new MotorPorTamanos(std::move(ficheros)));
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
