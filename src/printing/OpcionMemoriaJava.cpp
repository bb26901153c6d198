/*
 * Turns kilobytes of physical memory into Java's heap option: 262144 KB gives "-Xmx256M", 8388608
 * KB gives "-Xmx384M".
 */
#include "printing/OpcionMemoriaJava.h"

namespace vintara {

std::string OpcionMemoriaJava(const TSistema& sistema) {
    const auto kb = sistema.MemoriaFisicaKB();
    if (!kb)
        return "-Xmx64M";
    const unsigned long long mb = *kb / 1024;
    return mb < 384 ? "-Xmx" + std::to_string(mb) + "M" : "-Xmx384M";
}

} // namespace vintara
