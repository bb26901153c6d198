#pragma once
// Qt's own texts (file dialogs, standard buttons, the context menu of a text field) in the
// language the application speaks, so that no window mixes English with Catalan.
class QCoreApplication;

namespace vintara {

// Makes Catalan the default locale and installs the Qt catalogue of the application's
// language ("qtbase_ca", from Debian's qt6-translations-l10n) on the application. Answers
// false when it is not installed: the program then runs with Qt's English texts.
bool InstalarTraduccionesQt(QCoreApplication& app);

} // namespace vintara
