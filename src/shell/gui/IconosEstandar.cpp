#include "shell/gui/IconosEstandar.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>

// Resources of a static library are registered by hand, outside any namespace.
static void RegistrarIconos() {
    Q_INIT_RESOURCE(iconos);
}

namespace vintara {
namespace {

class MotorDiferido : public QIconEngine {
public:
    explicit MotorDiferido(QStringList ficheros) : ficheros_(std::move(ficheros)) {}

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
    bool isNull() override { return ficheros_.isEmpty(); }
    QString key() const override { return QStringLiteral("vintara-diferit"); }
    QIconEngine* clone() const override { return new MotorDiferido(ficheros_); }

private:
    const QIcon& Real() {
        if (!cargado_) {
            for (const QString& f : ficheros_)
                real_.addFile(f);
            cargado_ = true;
        }
        return real_;
    }

    QStringList ficheros_;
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
    default:
        return nullptr;
    }
}

} // namespace

QIcon IconoDiferido(QStringList ficheros) {
    return QIcon(new MotorDiferido(std::move(ficheros)));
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
