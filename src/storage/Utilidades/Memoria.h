#pragma once
// Buffers of tens of megabytes (a decrypted document, its serialised text).
#include <cstddef>
#include <string>

namespace vintara {

// Reserves at least n bytes and asks for huge pages over them: a fresh buffer of many
// megabytes would otherwise be faulted in 4 KiB at a time, which on a virtual machine costs
// more than filling it. Only a hint; small buffers are left as they are.
void ReservarGrande(std::string& b, std::size_t n);

// For the window program, before its first thread: memory freed (a document closed, the
// texts of one reading passed on to the next step) stays with the process for the next
// reading instead of going back to the system, and every thread allocates from the same
// pool, so a document read on a worker reuses what the UI thread freed. On a virtual
// machine, faulting in fresh pages costs more than reading the document (a 42 MB one: 120
// to 260 ms of faults against 35 ms of reading). Peak memory is unchanged; what stays
// unused is bounded. Nothing where the C library offers no such tuning.
void ConservarMemoriaLiberada();

} // namespace vintara
