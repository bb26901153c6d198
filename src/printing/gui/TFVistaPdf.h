#pragma once
// A produced or attached PDF shown inside the application: pages, zoom, the system's viewer,
// its folder and a printer. One window per file: showing a file again brings its window up
// with the file read afresh.
#include <QWidget>
#include <filesystem>

class QLabel;
class QPdfDocument;
class QPdfView;
class QSpinBox;

namespace vintara {

class TFVistaPdf : public QWidget {
    Q_OBJECT
public:
    // The window of pdf, made (parentless, deleted when closed) or reused, and shown; nullptr
    // with a message to the user when the file cannot be read as a PDF.
    static TFVistaPdf* Mostrar(QWidget* padre, const std::filesystem::path& pdf);

    int Paginas() const;
    int PaginaActual() const;
    void IrAPagina(int pagina); // from 0
    qreal Zoom() const;
    void PonerZoom(qreal factor);
    const std::filesystem::path& Fichero() const { return pdf_; }

private:
    explicit TFVistaPdf(const std::filesystem::path& pdf);
    bool Cargar();
    void ActualizarPagina();
    void AbrirConSistema();
    void MostrarCarpeta();
    void Imprimir();

    std::filesystem::path pdf_;
    QPdfDocument* documento_ = nullptr;
    QPdfView* vista_ = nullptr;
    QSpinBox* pagina_ = nullptr;
    QLabel* total_ = nullptr;
};

} // namespace vintara
