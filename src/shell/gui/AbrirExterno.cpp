/*
 * Starts the opener as a child process and returns without waiting for it to end. The outcome
 * arrives through the process's signals, so alFallar may run after the caller has returned and
 * must not refer to its locals.
 */
#include "shell/gui/AbrirExterno.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>

namespace vintara {

void AbrirConPrograma(const QUrl& url, const QString& programa, std::function<void()> alFallar) {
    if (programa.isEmpty()) {
        if (!QDesktopServices::openUrl(url))
            alFallar();
        return;
    }
    // Owned by the application, so it does not depend on the window that asked.
    auto* p = new QProcess(QCoreApplication::instance());
    // Shared by both copies of fallo, which keeps alFallar to one run at most.
    auto avisado = std::make_shared<bool>(false);
    auto fallo = [alFallar, avisado] {
        if (!std::exchange(*avisado, true))
            alFallar();
    };
    // A process that failed to start emits no finished signal, so it is deleted here; other errors
    // are left to the slot below.
    QObject::connect(p, &QProcess::errorOccurred, p, [p, fallo](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) {
            fallo();
            p->deleteLater();
        }
    });
    QObject::connect(p, &QProcess::finished, p, [p, fallo](int codigo, QProcess::ExitStatus st) {
        if (codigo != 0 || st != QProcess::NormalExit)
            fallo();
        p->deleteLater();
    });
    // The opener's own chatter is not the user's business.
    p->setStandardOutputFile(QProcess::nullDevice());
    p->setStandardErrorFile(QProcess::nullDevice());
    p->start(programa, {url.isLocalFile() ? url.toLocalFile() : url.toString()});
}

QString TextoSinPrograma(const QUrl& url) {
    return url.isLocalFile()
               ? QStringLiteral("No hi ha cap programa que pugui obrir el fitxer «%1».")
                     .arg(url.toLocalFile())
               : QStringLiteral("No hi ha cap programa que pugui obrir la pàgina web «%1».")
                     .arg(url.toString());
}

} // namespace vintara
