#pragma once
// A table of the model (its first row the headings) shown in a table widget.
class QTableWidget;

namespace vintara {

class TTabla;

// Nothing when t is null.
void VolcarTabla(QTableWidget* t, const TTabla& tabla);

} // namespace vintara
