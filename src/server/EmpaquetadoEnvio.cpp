#include "server/EmpaquetadoEnvio.h"

#include "storage/TCrypto.h"
#include "storage/Utilidades/Base64.h"
#include "storage/Utilidades/Zlib.h"

namespace vintara {

ImpresoEmpaquetado EmpaquetarImpreso(std::string_view tforms) {
    const std::string comprimido = ComprimirZlib(tforms);
    return {CodificarBase64Envio(comprimido), TCrypto::HuellaMD5(comprimido)};
}

} // namespace vintara
