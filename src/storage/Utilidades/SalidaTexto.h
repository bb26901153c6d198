#pragma once
// Where a text too large to hold whole goes as it is produced: each call hands the next piece.
#include <functional>
#include <string_view>

namespace vintara {

using SalidaTexto = std::function<void(std::string_view)>;

} // namespace vintara
