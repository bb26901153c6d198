#pragma once
// The warning after the agency code could not be obtained: the reason, what to do next, the
// help on printing without a code and the way to do it.
#include <QDialog>
#include <filesystem>
#include <string>

class QTextBrowser;
class QPushButton;

namespace vintara {

class TFPresentar : public QDialog {
    Q_OBJECT
public:
    // Result when the user chose, and confirmed, to print without a code.
    static constexpr int ImprimirSinCodigo = 2;

    // error: the last server error (empty: a connection error); carpetaAyuda: the help folder.
    TFPresentar(const std::string& error, std::filesystem::path carpetaAyuda,
                QWidget* padre = nullptr);
    QTextBrowser* Texto() const { return texto_; }
    QPushButton* BotonSinCodigo() const { return sinCodigo_; }
    QPushButton* BotonAjuda() const { return ajuda_; }

    // "Imprimir sol·licitud sense codi": the confirmation, then the result above or Rejected.
    void PedirImprimirSinCodigo();

private:
    std::filesystem::path carpetaAyuda_;
    QTextBrowser* texto_;
    QPushButton* sinCodigo_;
    QPushButton* ajuda_;
};

// The small "Informació" window of printing without a code: "Acceptar" / "Cancel·lar".
class TFInformacionSinCodigo : public QDialog {
    Q_OBJECT
public:
    explicit TFInformacionSinCodigo(QWidget* padre = nullptr);
};

} // namespace vintara
