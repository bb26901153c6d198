#pragma once
// Packing of the print document sent with the send-data request.
#include <string>
#include <string_view>

#include "storage/Utilidades/Zlib.h"

namespace vintara {

struct ImpresoEmpaquetado {
    std::string xml;          // "xml=" value: zlib of the text, in the sending Base64 alphabet
    std::string comprobacion; // "comprobacion=" value: HuellaMD5 of the compressed bytes
};

// tforms: the serialised print document (T-FORMS) as its Windows-1252 bytes. Compressed at
// zlib's default level in memory; no copy of it is written to disk.
ImpresoEmpaquetado EmpaquetarImpreso(std::string_view tforms);

// The same package from the text given piece by piece as it is written, so that the text
// is never held whole: only its compressed bytes are (a few hundredths of it).
class TEmpaquetadoImpreso {
public:
    TEmpaquetadoImpreso();
    TEmpaquetadoImpreso(const TEmpaquetadoImpreso&) = delete;
    TEmpaquetadoImpreso& operator=(const TEmpaquetadoImpreso&) = delete;
    void Anadir(std::string_view tforms) { zlib_.Anadir(tforms); }
    // The package; nothing may be added afterwards.
    ImpresoEmpaquetado Terminar();

private:
    std::string comprimido_;
    TCompresionZlib zlib_;
};

} // namespace vintara
