/*
 * Compresses the print text as it arrives into one string, then returns that string in Base64
 * together with the MD5 of the same compressed bytes.
 */
#include "server/EmpaquetadoEnvio.h"

#include "storage/TCrypto.h"
#include "storage/Utilidades/Base64.h"

namespace vintara {

ImpresoEmpaquetado EmpaquetarImpreso(std::string_view tforms) {
    TEmpaquetadoImpreso p;
    p.Anadir(tforms);
    return p.Terminar();
}

TEmpaquetadoImpreso::TEmpaquetadoImpreso()
    : zlib_([this](std::string_view p) { comprimido_ += p; }) {}

ImpresoEmpaquetado TEmpaquetadoImpreso::Terminar() {
    // Must come first: the last compressed bytes reach comprimido_ only when the stream ends.
    zlib_.Terminar();
    return {CodificarBase64Envio(comprimido_), TCrypto::HuellaMD5(comprimido_)};
}

} // namespace vintara
