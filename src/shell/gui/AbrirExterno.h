#pragma once
// Hands a web page or a file to the desktop's program for it without waiting; when none
// opens it the user is told instead of nothing happening on screen.
#include <QString>
#include <QUrl>
#include <functional>

namespace vintara {

// `programa` gets the address as its one argument (no shell in between); `alFallar` runs
// when it cannot start or ends with an error. An empty `programa`: Qt's own opener.
void AbrirConPrograma(const QUrl& url, const QString& programa, std::function<void()> alFallar);

// The message for an address nothing opened, in the user's language.
QString TextoSinPrograma(const QUrl& url);

} // namespace vintara
