#pragma once
// One step of a document window's undo history. The edit has already been made when the
// step is recorded, so the first redo (QUndoStack::push) does nothing; later ones put the
// edit back through the same function that undoes it. Steps with the same key follow one
// another into one step while it is open (the keys typed into one field), until the field
// is left and the step closed.
#include <QUndoCommand>
#include <functional>
#include <string>

namespace vintara {

class TComandoDeshacer : public QUndoCommand {
public:
    // aplicar(true) undoes, aplicar(false) redoes.
    TComandoDeshacer(const QString& texto, std::function<void(bool deshacer)> aplicar,
                     std::string clave = {})
        : QUndoCommand(texto), aplicar_(std::move(aplicar)), clave_(std::move(clave)) {}
    void undo() override { aplicar_(true); }
    void redo() override {
        if (primera_) {
            primera_ = false;
            return;
        }
        aplicar_(false);
    }
    int id() const override { return clave_.empty() ? -1 : 1; }
    bool mergeWith(const QUndoCommand* otro) override {
        const auto* o = dynamic_cast<const TComandoDeshacer*>(otro);
        if (!o || cerrado_ || o->clave_ != clave_)
            return false;
        aplicar_ = [a = std::move(aplicar_), b = o->aplicar_](bool deshacer) {
            if (deshacer) {
                b(true);
                a(true);
            } else {
                a(false);
                b(false);
            }
        };
        return true;
    }
    void Cerrar() { cerrado_ = true; }

private:
    std::function<void(bool)> aplicar_;
    std::string clave_;
    bool primera_ = true;
    bool cerrado_ = false;
};

} // namespace vintara
