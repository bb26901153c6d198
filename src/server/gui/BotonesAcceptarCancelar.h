#pragma once
// The "Acceptar"/"Cancel·lar" row the server's confirmation windows end with: accept is the
// default button, both close the dialog.
class QDialog;
class QHBoxLayout;

namespace vintara {

QHBoxLayout* BotonesAcceptarCancelar(QDialog* dialogo);

} // namespace vintara
