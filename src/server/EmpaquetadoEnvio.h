#pragma once
// Packing of the print document sent with the send-data request.
#include <string>
#include <string_view>

namespace vintara {

struct ImpresoEmpaquetado {
    std::string xml;          // "xml=" value: zlib of the text, in the sending Base64 alphabet
    std::string comprobacion; // "comprobacion=" value: HuellaMD5 of the compressed bytes
};

// tforms: the serialised print document (T-FORMS) as its Windows-1252 bytes. Compressed at
// zlib's default level in memory; no copy of it is written to disk.
ImpresoEmpaquetado EmpaquetarImpreso(std::string_view tforms);

} // namespace vintara
