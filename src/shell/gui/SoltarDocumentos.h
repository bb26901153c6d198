#pragma once
// Document files (.zef) dropped on the main window open as a document named on the command
// line does; anything else dropped there is refused at once.
#include <QList>
#include <QObject>
#include <QUrl>
#include <filesystem>
#include <vector>

class QMimeData;

namespace vintara {

class TFPrincipal;

// The local .zef files of a drag; empty when it carries anything else too.
std::vector<std::filesystem::path> DocumentosArrastrados(const QMimeData* datos);

// Opens each as from the command line, after the drop has returned: the file manager is not
// kept waiting on the questions.
void AbrirDocumentosSoltados(TFPrincipal& principal, std::vector<std::filesystem::path> ficheros);

class TSoltarDocumentos : public QObject {
public:
    explicit TSoltarDocumentos(TFPrincipal& principal);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TFPrincipal& principal_;
};

} // namespace vintara
