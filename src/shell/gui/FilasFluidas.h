#pragma once
// A layout that places its widgets left to right and starts a new row where the next one
// would not fit, so a narrow window shows every label and field whole instead of cutting
// them or scrolling sideways. Its height follows its width.
#include <QLayout>
#include <QList>

namespace vintara {

class TFilasFluidas : public QLayout {
public:
    explicit TFilasFluidas(QWidget* padre = nullptr);
    ~TFilasFluidas() override;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int i) const override;
    QLayoutItem* takeAt(int i) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int ancho) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& r) override;

private:
    // Lays the items out inside r (only measures when `colocar` is false); the height used.
    int Disponer(const QRect& r, bool colocar) const;
    QList<QLayoutItem*> items_;
};

} // namespace vintara
