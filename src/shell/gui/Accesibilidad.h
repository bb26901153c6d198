#pragma once
// Keyboard and screen-reader access of a page or dialog, done once for all of them after
// they are built: each label is tied to the input beside it (its buddy), gets an Alt+letter
// no other control of the same page or dialog uses, and lends its text as the input's
// accessible name.
#include <QString>
#include <filesystem>

class QWidget;
class QWizard;

namespace vintara {

// Property of a field that only shows what the system fills in (it may be enabled while the
// page is built): its label gets a letter only when every field one types in has one.
inline constexpr char PropiedadSoloMostrar[] = "soloMostrar";

// Letters of the Alt+letter keys already taken under `w` (menus, buttons, labels), lower case.
QString LetrasOcupadas(const QWidget* w);

// Ties every label under `raiz` to the input that follows it in its layout (to its right, or
// under it when the label spans the row), unless it has a buddy already; gives those labels
// a free Alt+letter (never one of `reservadas` nor one taken under `raiz`); names every
// input that has no accessible name after its label, else its group's title, else its tip;
// and names the tool bars' buttons of the commands that do not fit.
void PrepararAccesibilidad(QWidget* raiz, const QString& reservadas = {});

// Names the buttons Qt adds to the tool bars and the menu bar under `raiz` for the commands
// that do not fit, which it leaves without a name.
void NombrarExtensiones(QWidget* raiz);

// The same for each page of a wizard (or only `pagina`), which shares the keyboard with the
// wizard's buttons only. Runs again for a page that is rebuilt.
void PrepararAsistente(QWizard* asistente, int pagina = -1);

// The label text as a screen reader should say it: no "&" marks, no trailing colon.
QString TextoAccesible(const QString& etiqueta);

// The Alt+letter of a control's text ("&Nom" gives 'n'), or a null character.
QChar Mnemonico(const QString& texto);

// A help page as plain text, without its title: a field's accessible description. Empty when
// it cannot be read.
QString DescripcionDeAyuda(const std::filesystem::path& fichero);

// Inputs: what a user types in or chooses from (check boxes and buttons carry their own text).
bool EsEntrada(const QWidget* w);

} // namespace vintara
