#pragma once
// The input-field family of the document windows: focus background, forced letter case,
// key filter, select-on-entry and a disabled state that stays readable (the text keeps its
// colour on the field's background instead of being greyed).
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "form/DescripcionCampo.h"

namespace vintara {

inline constexpr int ColorEditPorDefecto = 16373208; // background while focused

// Colours are kept blue-green-red (low byte red).
QColor QColorBGR(int bgr);
// Background of a control, and for line edits also the disabled text colour: the form's
// colour as it looks over the palette the control inherits.
void PonerFondo(QWidget* w, int bgr);

// The background a control of the family was last given (its "Color").
int FondoDe(const QWidget* w);

// The focus background of the family, over each control's Qt widget: the editing colour
// while the control has the focus; on leaving, the background from before the entry comes
// back, whatever was set meanwhile. A new control shows the editable background.
template <class Base> class TColorFoco : public Base {
public:
    explicit TColorFoco(QWidget* padre);
    int colorEdit = ColorEditPorDefecto;
    bool colorActivo = true;

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void changeEvent(QEvent* e) override;
    // Whether losing the focus this way keeps the editing colour.
    virtual bool ConservaColor(const QFocusEvent*) const { return false; }

private:
    int fondoPrevio_ = -1;
    bool poniendoFondo_ = false;
};

extern template class TColorFoco<QLineEdit>;
extern template class TColorFoco<QCheckBox>;
extern template class TColorFoco<QComboBox>;
extern template class TColorFoco<QPlainTextEdit>;

class TPBEditEx : public TColorFoco<QLineEdit> {
    Q_OBJECT
public:
    explicit TPBEditEx(QWidget* padre = nullptr);

    Caracteres caracteres = Caracteres::tcNormal;
    bool soloDigitos = false; // digits and backspace only
    // Amount keys: digits and one ",", at most two decimals; entering the field shows the
    // number without thousands separators. conSigno also lets a leading "-" in.
    bool teclasImporte = false;
    bool conSigno = false;
    // Date keys: digits, "/" and "-".
    bool teclasFecha = false;
    bool autoSelect = true;
    // Why the field last got the focus (a closed dialog gives it back: not the user entering).
    Qt::FocusReason razonEntrada = Qt::OtherFocusReason;

    // An amount field: `longitud` characters may be typed (the number as edited, without
    // thousands separators), while the field holds the longest formatted amount of that
    // length ("9999,99" is shown as "9.999,99").
    void LimitarImporte(int longitud);

    // Sets the text without raising the change notification.
    void PonerTexto(const QString& t);

signals:
    // After a change of the text by the user (the letter case already applied).
    void Cambiado(TPBEditEx* campo);
    // The field lost the focus: its exit check runs.
    void Salida(TPBEditEx* campo);
    void Entrada(TPBEditEx* campo);

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void AlEditar(const QString& t);
    bool TeclaImporteAdmitida(QChar c) const;
    int longitudTecleo_ = 0;
    bool enFoco_ = false;
    bool seleccionarAlClic_ = false;
};

class TCheckBoxEx : public TColorFoco<QCheckBox> {
    Q_OBJECT
public:
    explicit TCheckBoxEx(const QString& texto, QWidget* padre = nullptr);
};

class TComboBoxExt : public TColorFoco<QComboBox> {
    Q_OBJECT
public:
    explicit TComboBoxExt(QWidget* padre = nullptr);

protected:
    // Its own list opening keeps the colour.
    bool ConservaColor(const QFocusEvent* e) const override;
};

class TMemoEx : public TColorFoco<QPlainTextEdit> {
    Q_OBJECT
public:
    explicit TMemoEx(QWidget* padre = nullptr);
};

} // namespace vintara
