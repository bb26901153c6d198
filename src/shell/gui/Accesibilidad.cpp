/*
 * Gives the inputs of a form an accessible name and their labels an Alt+letter, working from the
 * layouts. PrepararAccesibilidad pairs labels with inputs, shares out the letters not yet in use,
 * writes them into the labels and finally names the inputs, taking those labels as the first
 * source. Pairs must therefore exist before letters, and names are read from texts that already
 * carry their "&". PrepararAsistente applies this to the pages of a wizard, while
 * DescripcionDeAyuda stands apart and turns the start of a help page into plain text.
 */
#include "shell/gui/Accesibilidad.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QWizard>
#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "help/LecturaAyuda.h"

namespace vintara {
namespace {

// The first input inside a layout cell (the cell may hold a box with a field and a button).
QWidget* EntradaDe(QLayoutItem* item) {
    // Empty grid cells and missing form fields arrive here as null, so callers need no test of
    // their own.
    if (!item)
        return nullptr;
    if (QWidget* w = item->widget()) {
        if (EsEntrada(w))
            return w;
        // A label or button ends the search: the cell holds no input for the label before it.
        if (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w))
            return nullptr;
        for (QWidget* hijo : w->findChildren<QWidget*>())
            if (EsEntrada(hijo))
                return hijo;
        return nullptr;
    }
    if (QLayout* l = item->layout())
        for (int i = 0; i < l->count(); ++i)
            if (QWidget* w = EntradaDe(l->itemAt(i)))
                return w;
    return nullptr;
}

// Free means plain text and no buddy yet. Rich text is left out because an inserted "&" could land
// inside a tag.
QLabel* EtiquetaLibre(QLayoutItem* item) {
    auto* e = item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
    // A label without a letter (the "." between the groups of a code) introduces nothing.
    if (!e || e->buddy() || !e->text().contains(QRegularExpression(QStringLiteral("\\w"))) ||
        e->textFormat() == Qt::RichText ||
        (e->textFormat() == Qt::AutoText && Qt::mightBeRichText(e->text())))
        return nullptr;
    return e;
}

// The input each label of a layout (and of the layouts inside it) introduces.
void EmparejarLayout(QLayout* l, std::vector<std::pair<QLabel*, QWidget*>>& pares) {
    // A form row states its own pairing through the two roles, so no neighbour has to be searched.
    // A layout in the field cell is walked for its inner labels before the row's own label is
    // paired.
    if (auto* formulario = qobject_cast<QFormLayout*>(l)) {
        for (int fila = 0; fila < formulario->rowCount(); ++fila) {
            QLayoutItem* campo = formulario->itemAt(fila, QFormLayout::FieldRole);
            if (campo && campo->layout())
                EmparejarLayout(campo->layout(), pares);
            QLabel* etiqueta = EtiquetaLibre(formulario->itemAt(fila, QFormLayout::LabelRole));
            if (QWidget* entrada = etiqueta ? EntradaDe(campo) : nullptr)
                pares.emplace_back(etiqueta, entrada);
        }
        return;
    }
    auto* rejilla = qobject_cast<QGridLayout*>(l);
    for (int i = 0; i < l->count(); ++i) {
        QLayoutItem* item = l->itemAt(i);
        if (QLayout* dentro = item->layout())
            EmparejarLayout(dentro, pares);
        QLabel* etiqueta = EtiquetaLibre(item);
        if (!etiqueta)
            continue;
        QWidget* entrada = nullptr;
        if (rejilla) {
            int fila, col, filas, cols;
            rejilla->getItemPosition(i, &fila, &col, &filas, &cols);
            // The cell to the right is tried before the one below. A label at column 0 that spans
            // 2 columns looks at column 2.
            if (col + cols < rejilla->columnCount())
                entrada = EntradaDe(rejilla->itemAtPosition(fila, col + cols));
            // Below the last row there is no item, and EntradaDe answers null for that.
            if (!entrada)
                entrada = EntradaDe(rejilla->itemAtPosition(fila + filas, col));
        } else if (qobject_cast<QBoxLayout*>(l)) {
            // Only the first item that is not a spacer counts: a label followed by a button
            // introduces nothing, even when an input comes later.
            for (int j = i + 1; j < l->count() && !entrada; ++j) {
                QLayoutItem* siguiente = l->itemAt(j);
                if (siguiente->spacerItem())
                    continue;
                entrada = EntradaDe(siguiente);
                break;
            }
        }
        if (entrada)
            pares.emplace_back(etiqueta, entrada);
    }
}

// Spin boxes and editable combo boxes contain a line edit of their own. This recognises such inner
// parts, so that they are not named as separate fields. Neither w nor raiz itself is tested.
bool DentroDeEntrada(const QWidget* w, const QWidget* raiz) {
    for (const QWidget* p = w->parentWidget(); p && p != raiz; p = p->parentWidget())
        if (EsEntrada(p))
            return true;
    return false;
}

// The letters a label could take, best first: starts of words, then the rest.
std::vector<int> Candidatas(const QString& texto) {
    // Holds positions, not letters. Only a to z qualify, so accented letters are passed over.
    // "Data fi" gives 0 and 5 as word starts, then 1, 2, 3 and 6.
    std::vector<int> inicios, resto;
    for (int i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i].toLower();
        if (c < u'a' || c > u'z')
            continue;
        const bool inicio = i == 0 || !texto[i - 1].isLetterOrNumber();
        (inicio ? inicios : resto).push_back(i);
    }
    inicios.insert(inicios.end(), resto.begin(), resto.end());
    return inicios;
}

// The label's own text with its "&" shown as such, and `pos` marked as the Alt+letter.
QString ConMnemonico(const QString& texto, int pos) {
    // With pos 0, "A&B" becomes "&A&&B". A pos of -1 marks nothing but still doubles each "&".
    QString r;
    for (int i = 0; i < texto.size(); ++i) {
        if (i == pos)
            r += u'&';
        r += texto[i];
        if (texto[i] == u'&')
            r += u'&';
    }
    return r;
}

} // namespace

// "R&&D &Nou" gives n, because the doubled "&" is skipped as a pair. A lone "&" at the end marks
// nothing, and a text without a mark gives a null QChar.
QChar Mnemonico(const QString& texto) {
    for (int i = 0; i + 1 < texto.size(); ++i) {
        if (texto[i] != u'&')
            continue;
        if (texto[i + 1] != u'&')
            return texto[i + 1].toLower();
        ++i; // "&&" is a plain "&"
    }
    return {};
}

// Qt's overflow buttons are recognised by their internal object names. A name already set is kept.
void NombrarExtensiones(QWidget* raiz) {
    for (QToolButton* b : raiz->findChildren<QToolButton*>()) {
        QString nombre;
        if (b->objectName() == QLatin1String("qt_toolbar_ext_button"))
            nombre = QStringLiteral("Més ordres");
        else if (b->objectName() == QLatin1String("qt_menubar_ext_button"))
            nombre = QStringLiteral("Més menús");
        if (!nombre.isEmpty() && b->accessibleName().isEmpty())
            b->setAccessibleName(nombre);
    }
}

// The wizard's buttons lie outside its pages, so a page's own search for used letters cannot see
// them; they are passed on as reserved. A negative pagina prepares every page.
void PrepararAsistente(QWizard* asistente, int pagina) {
    QString botones;
    for (const auto b : {QWizard::BackButton, QWizard::NextButton, QWizard::CommitButton,
                         QWizard::FinishButton, QWizard::CancelButton, QWizard::HelpButton})
        if (const QChar c = Mnemonico(asistente->buttonText(b)); !c.isNull())
            botones += c;
    for (const int id : asistente->pageIds())
        if (pagina < 0 || id == pagina)
            PrepararAccesibilidad(asistente->page(id), botones);
}

// "&Nom:" becomes "Nom" and "R&&D" becomes "R&D": each "&" is dropped and the character after it
// is copied unseen, even if it is another "&".
QString TextoAccesible(const QString& etiqueta) {
    QString t;
    for (int i = 0; i < etiqueta.size(); ++i) {
        if (etiqueta[i] == u'&' && i + 1 < etiqueta.size())
            ++i;
        t += etiqueta[i];
    }
    // Outer blanks go first, otherwise a colon followed by a space would not be at the end.
    t = t.simplified();
    while (t.endsWith(u':'))
        t.chop(1);
    return t.trimmed();
}

QString DescripcionDeAyuda(const std::filesystem::path& fichero) {
    const auto texto = LeerFicheroAyuda(fichero.parent_path(), fichero.filename().string());
    if (!texto)
        return {};
    // The beginning of a page is all a field's description needs.
    QString html = QString::fromStdString(texto->substr(0, 64 * 1024));
    // Removes the title and headings, leaving the running text. The inverted greediness makes each
    // match stop at the nearest closing tag; a greedy one would swallow the text between two
    // headings of the same level.
    html.remove(QRegularExpression(QStringLiteral("<(title|h[1-6])[^>]*>.*</\\1>"),
                                   QRegularExpression::CaseInsensitiveOption |
                                       QRegularExpression::DotMatchesEverythingOption |
                                       QRegularExpression::InvertedGreedinessOption));
    QTextDocument documento;
    documento.setHtml(html);
    return documento.toPlainText().simplified();
}

// QPlainTextEdit does not derive from QTextEdit, so both need a test. Item views count too, which
// is how lists and tables get a name.
bool EsEntrada(const QWidget* w) {
    if (qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w))
        return true;
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractItemView*>(w);
}

// Gathers the letters in lower case, each one once. Labels count only with a buddy, since without
// one their "&" is no shortcut.
QString LetrasOcupadas(const QWidget* w) {
    QString letras;
    auto anadir = [&](const QString& texto) {
        if (const QChar c = Mnemonico(texto); !c.isNull() && !letras.contains(c))
            letras += c;
    };
    for (const auto* b : w->findChildren<QAbstractButton*>())
        anadir(b->text());
    for (const auto* e : w->findChildren<QLabel*>())
        if (e->buddy())
            anadir(e->text());
    for (const auto* g : w->findChildren<QGroupBox*>())
        if (g->isCheckable())
            anadir(g->title());
    for (const auto* t : w->findChildren<QTabWidget*>())
        for (int i = 0; i < t->count(); ++i)
            anadir(t->tabText(i));
    for (const auto* m : w->findChildren<QMenuBar*>())
        for (const auto* a : m->actions())
            anadir(a->text());
    // findChildren leaves out w itself, so a menu bar passed directly is read here.
    if (const auto* m = qobject_cast<const QMenuBar*>(w))
        for (const auto* a : m->actions())
            anadir(a->text());
    return letras;
}

// Call it once the form is complete: labels and inputs added later get nothing. A repeated call
// keeps the letters and names already given, because a label with a letter is not paired again and
// a named input is skipped.
void PrepararAccesibilidad(QWidget* raiz, const QString& reservadas) {
    std::vector<std::pair<QLabel*, QWidget*>> pares;
    std::vector<QWidget*> conLayout{raiz};
    for (QWidget* w : raiz->findChildren<QWidget*>())
        conLayout.push_back(w);
    // A widget's layout() is its outermost one and the recursion covers those nested in it, so
    // each layout is walked once.
    for (QWidget* w : conLayout)
        if (w->layout())
            EmparejarLayout(w->layout(), pares);
    // Labels their builder tied already still need a letter.
    for (QLabel* e : raiz->findChildren<QLabel*>())
        if (e->buddy() && Mnemonico(e->text()).isNull() && e->textFormat() != Qt::RichText &&
            std::none_of(pares.begin(), pares.end(), [&](const auto& p) { return p.first == e; }))
            pares.emplace_back(e, e->buddy());

    QString ocupadas = reservadas.toLower() + LetrasOcupadas(raiz);
    // Fields one can type in take the letters first; read-only and disabled ones only get
    // what is left. Within each group, letters are matched so that as many labels as possible
    // get one (a short "Dia:" keeps its only free letter), starts of words preferred.
    auto escribible = [](const QWidget* w) {
        const auto* e = qobject_cast<const QLineEdit*>(w);
        return w->isEnabled() && !(e && e->isReadOnly()) &&
               !w->property(PropiedadSoloMostrar).toBool();
    };
    // Position of the chosen letter in each label's text, or -1 for none. The positions stay valid
    // because no text changes until the matching is over.
    std::vector<int> elegidas(pares.size(), -1);
    for (const bool grupo : {true, false}) {
        // Which label of this group holds each letter.
        std::map<QChar, std::size_t> dueno;
        // Finds label i a letter, asking the present holder to move to another one when needed.
        // With "Data" and then "D", Data first takes d; D wants it too, so Data moves to its a at
        // position 1 and D gets d. A search that fails changes nothing.
        std::function<bool(std::size_t, QString&)> asignar = [&](std::size_t i,
                                                                 QString& vistas) -> bool {
            const QString texto = pares[i].first->text();
            for (int pos : Candidatas(texto)) {
                const QChar c = texto[pos].toLower();
                if (ocupadas.contains(c) || vistas.contains(c))
                    continue;
                // Marked before the recursive call, so labels cannot pass the same letter round
                // without end.
                vistas += c;
                const auto otro = dueno.find(c);
                if (otro == dueno.end() || asignar(otro->second, vistas)) {
                    dueno[c] = i;
                    elegidas[i] = pos;
                    return true;
                }
            }
            return false;
        };
        for (std::size_t i = 0; i < pares.size(); ++i)
            if (escribible(pares[i].second) == grupo) {
                QString vistas;
                asignar(i, vistas);
            }
        // Closes the group's letters, so the second group cannot take or shift them.
        for (const auto& [c, i] : dueno)
            ocupadas += c;
    }
    for (std::size_t i = 0; i < pares.size(); ++i) {
        auto& [etiqueta, entrada] = pares[i];
        if (etiqueta->buddy()) {
            // The builder's own text: its "&" were never shown as such.
            if (elegidas[i] >= 0)
                etiqueta->setText(etiqueta->text().insert(elegidas[i], u'&'));
            continue;
        }
        // With a buddy set, Qt reads "&" as a mark, so plain ones must be doubled even in a label
        // that got no letter.
        etiqueta->setText(ConMnemonico(etiqueta->text(), elegidas[i]));
        etiqueta->setBuddy(entrada);
    }

    NombrarExtensiones(raiz);
    for (QWidget* w : raiz->findChildren<QWidget*>()) {
        if (!EsEntrada(w) || DentroDeEntrada(w, raiz) || !w->accessibleName().isEmpty())
            continue;
        // The sources below go from the most specific to the most general, and the first that
        // gives a text wins. If two labels introduce the same input, the later pair names it.
        QString nombre;
        for (const auto& [etiqueta, entrada] : pares)
            if (entrada == w)
                nombre = TextoAccesible(etiqueta->text());
        // Reaches labels that never joined the pairs, such as those tied by their builder with a
        // letter already in place.
        for (const auto* e : raiz->findChildren<QLabel*>())
            if (nombre.isEmpty() && e->buddy() == w)
                nombre = TextoAccesible(e->text());
        if (auto* e = qobject_cast<QLineEdit*>(w); nombre.isEmpty() && e)
            nombre = e->placeholderText();
        // Climbs to the nearest group box with a title; raiz is still examined before the climb
        // stops.
        for (const QWidget* p = w->parentWidget(); nombre.isEmpty() && p; p = p->parentWidget()) {
            if (const auto* g = qobject_cast<const QGroupBox*>(p))
                nombre = TextoAccesible(g->title());
            if (p == raiz)
                break;
        }
        if (nombre.isEmpty())
            nombre = w->toolTip();
        // A list alone in its window (a picker, the error list) is named after the window.
        if (nombre.isEmpty())
            nombre = !raiz->windowTitle().isEmpty() ? raiz->windowTitle()
                                                    : raiz->window()->windowTitle();
        if (!nombre.isEmpty())
            w->setAccessibleName(nombre);
    }
}

} // namespace vintara
