#pragma once
// What the payroll, invoice and country dialogs share: fields built from a table, each
// field's check on leaving (amounts, percentages, dates, years, units), the mandatory check
// on accept, and the add mode that stays open for the next entry.
#include <QDialog>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "expenses/CalculosEntrada.h"
#include "form/DescripcionCampo.h"

class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QKeyEvent;
class QPushButton;
class QShowEvent;

namespace vintara {

class TPBEditEx;

enum class TipoEntrada {
    Texto,
    Importe,      // non-negative amount, at most the maximum of its length
    ImporteSigno, // amount of any sign, at most the maximum of its length
    Horas,        // as Importe, and not zero
    Porcentaje,   // 0 to 100, rewritten as an amount
    Fecha,        // dd/mm/yyyy
    Anyo,         // exactly four digits
    Unidades,     // integer up to 99
    Calculado     // read-only, white
};

struct TCampoEntrada {
    const char* nombre;
    const char* etiqueta;
    const char* nombreCampo; // for the mandatory message
    int longitud = 0;
    bool obligado = false;
    TipoEntrada tipo = TipoEntrada::Texto;
    const char* mensajeCero = nullptr; // Horas: the text when the value is zero
    Caracteres caracteres = Caracteres::tcNormal;
};

class TDialogoEntrada : public QDialog {
    Q_OBJECT
public:
    // fila 0: add mode; otherwise the list row being edited.
    TDialogoEntrada(const QString& titulo, const QString& grupo, std::vector<TCampoEntrada> campos,
                    int fila, std::filesystem::path raiz, QWidget* padre);
    ~TDialogoEntrada() override;
    // Closing (Accept, Cancel, Escape) hides the focused field: its check must not run then.
    void done(int r) override;
    // With typed data, only after the user agrees to lose it.
    void reject() override;

    TPBEditEx* Campo(const std::string& nombre) const;
    QComboBox* Desplegable(const std::string& nombre) const;
    QPushButton* BotonAceptar() const { return aceptar_; }
    bool Anadiendo() const { return fila_ == 0; }
    // "Accepta" / "Afegir".
    void Aceptar();
    // What Enter does in a field.
    enum class TeclaEnter { Siguiente, Aceptar, Nada };

signals:
    // A row was written into the list.
    void Escrito();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    virtual TeclaEnter AlPulsarEnter(const std::string&) const { return TeclaEnter::Siguiente; }
    // Lays the fields out in this order (names of fields and drop-downs).
    void Disponer(const std::vector<std::string>& orden);
    // The order in which the fields were created, drop-downs included: the first empty
    // mandatory field in it is the one reported. Without it, fields before drop-downs.
    void OrdenCreacion(std::vector<std::string> orden) { ordenCreacion_ = std::move(orden); }
    // The "AJUDA" button: the help folder's file at the given size, when it exists.
    void BotonAyuda(std::string fichero, int alto, int ancho);
    // Entering the drop-down while it has no choice shows the help file.
    void AyudaAlEntrar(QComboBox* d, std::string fichero, int alto, int ancho);
    // A person's or company's document: on leaving the field and on choosing its type in
    // `tipo`, the validator of the type chosen (by its index; none past the list) rewrites
    // it as it gives it or refuses it.
    using ValidadorDocumento = bool (*)(std::string& texto, std::string& codigo);
    void DocumentoSegunTipo(std::string campo, QComboBox* tipo,
                            std::vector<ValidadorDocumento> validadores);
    void MostrarAyudaDialogo(const std::string& fichero, int alto, int ancho);
    bool eventFilter(QObject* o, QEvent* e) override;
    QComboBox* CrearDesplegable(const char* nombre, const char* etiqueta, const char* nombreCampo,
                                const QStringList& elementos);
    std::string Texto(const std::string& nombre) const;
    void PonerTexto(const std::string& nombre, const std::string& texto);
    // Shows the message and sends the focus to the field.
    void Rechazar(const std::string& mensaje, const std::string& campo);

    // Before and after the mandatory check of accept; a refusal stops it.
    virtual std::optional<TRechazo> ComprobarAntes() { return std::nullopt; }
    virtual std::optional<TRechazo> ComprobarDespues() { return std::nullopt; }
    virtual std::vector<std::string> Valores() const = 0;
    // Writes the values into the list; false when they do not fit.
    virtual bool Escribir(const std::vector<std::string>& valores) = 0;
    // After a field passed its check on leaving (computed fields follow).
    virtual void AlSalir(const std::string&) {}
    // After every change of a field's text.
    virtual void AlCambiar(const std::string&) {}
    virtual bool Obligado(const TCampoEntrada& c) const { return c.obligado; }

    std::filesystem::path raiz_;
    int fila_ = 0;

private:
    // The field's check on leaving; false when it refused the value.
    bool SalirCampo(TPBEditEx* campo);
    void Vaciar();
    // The values a cancel may drop without asking: those shown first or after a write.
    void Anotar();
    void ComprobarDocumento();

    std::vector<TCampoEntrada> campos_;
    std::map<std::string, TPBEditEx*> edits_;
    std::map<std::string, QComboBox*> desplegables_;
    std::map<std::string, std::pair<const char*, QString>> nombresDesplegables_;
    std::map<std::string, QWidget*> etiquetas_;
    QGridLayout* rejilla_ = nullptr;
    QPushButton* aceptar_ = nullptr;
    bool comprobando_ = false;
    bool cerrando_ = false;
    // A field's check refused its value and the focus is on its way back to it: accepting
    // now would store the emptied field.
    bool rechazoPendiente_ = false;
    std::vector<std::string> ordenCreacion_;
    QHBoxLayout* pie_ = nullptr;
    struct TAyudaEntrada {
        std::string fichero;
        int alto, ancho;
    };
    std::map<QObject*, TAyudaEntrada> ayudasEntrada_;
    struct TDocumentoEntrada {
        std::string campo;
        QComboBox* tipo = nullptr;
        std::vector<ValidadorDocumento> validadores;
    };
    TDocumentoEntrada documento_;
    std::optional<std::vector<std::string>> anotado_;
};

} // namespace vintara
