#pragma once
// Buffers of tens of megabytes (a decrypted document, its serialised text).
#include <cstddef>
#include <string>

namespace vintara {

// Reserves at least n bytes and asks for huge pages over them: a fresh buffer of many
// megabytes would otherwise be faulted in 4 KiB at a time, which on a virtual machine costs
// more than filling it. Only a hint; small buffers are left as they are.
void ReservarGrande(std::string& b, std::size_t n);

} // namespace vintara
