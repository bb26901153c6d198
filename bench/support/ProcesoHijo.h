#pragma once
// A program run as a child of the benchmark (argument vector, no shell), with what it cost.
#include <string>
#include <vector>

namespace vintara::bench {

struct ProcesoHijo {
    bool ok = false; // exited with code 0
    int codigo = -1; // its exit code (-1: did not exit)
    double cpu = 0;  // user + system seconds
    long maxrss = 0; // peak resident memory, KiB
};

// Standard output goes to /dev/null.
ProcesoHijo Lanzar(const std::vector<std::string>& args);

} // namespace vintara::bench
