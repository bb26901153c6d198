#pragma once
// Every message box, modal dialog, file dialog and outside link of the GUI goes through
// here, so that tests answer them by script instead of by clicking or sleeping.
#include <QString>
#include <QStringList>
#include <QUrl>
#include <string_view>

class QDialog;
class QWidget;

namespace vintara {

enum class IconoAviso { Informacion, Advertencia, Error, Pregunta };
// SiNoPorDefectoNo: Enter answers No, for questions whose Yes throws work away.
enum class BotonesAviso { Ok, SiNo, SiNoPorDefectoNo, OkCancelar };
enum class RespuestaAviso { Ok, Cancelar, Si, No };

class Avisos {
public:
    virtual ~Avisos() = default;

    virtual RespuestaAviso Mensaje(QWidget* padre, const QString& texto, IconoAviso icono,
                                   BotonesAviso botones) = 0;
    // Shows the dialog modally; answers its result (QDialog::Accepted or Rejected).
    virtual int Ejecutar(QDialog& dialogo) = 0;
    virtual QStringList AbrirFicheros(QWidget* padre, const QString& titulo, const QString& carpeta,
                                      const QString& filtro) = 0;
    virtual QString GuardarFichero(QWidget* padre, const QString& titulo,
                                   const QString& inicial) = 0;
    // The platform's folder chooser; empty when cancelled.
    virtual QString ElegirCarpeta(QWidget* padre, const QString& titulo,
                                  const QString& inicial) = 0;
    virtual void AbrirUrl(const QUrl& url) = 0;

    // The implementation in use (the screen one unless a test installed another).
    static Avisos& Actual();
    static void Instalar(Avisos* avisos); // nullptr restores the screen one

    // Information box with OK.
    void Informar(QWidget* padre, std::string_view texto,
                  IconoAviso icono = IconoAviso::Informacion);
    // Yes/No question; true for Yes. noPorDefecto: Enter answers No.
    bool Preguntar(QWidget* padre, std::string_view texto, IconoAviso icono = IconoAviso::Pregunta,
                   bool noPorDefecto = false);
};

// Real dialogs on the screen.
class AvisosPantalla : public Avisos {
public:
    RespuestaAviso Mensaje(QWidget* padre, const QString& texto, IconoAviso icono,
                           BotonesAviso botones) override;
    int Ejecutar(QDialog& dialogo) override;
    QStringList AbrirFicheros(QWidget* padre, const QString& titulo, const QString& carpeta,
                              const QString& filtro) override;
    QString GuardarFichero(QWidget* padre, const QString& titulo, const QString& inicial) override;
    QString ElegirCarpeta(QWidget* padre, const QString& titulo, const QString& inicial) override;
    void AbrirUrl(const QUrl& url) override;
};

QString QTexto(std::string_view texto);

} // namespace vintara
