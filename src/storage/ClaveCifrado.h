#pragma once
#include <string>

namespace vintara {

// The container passphrase: VINTARA_CLAVE_CIFRADO when set, else the installation's
// default (a build setting).
std::string ClaveCifrado();

} // namespace vintara
