#pragma once
// What the converter renders of a page: the page without the contents of its hidden blocks
// (<div class="ocult">, display:none in every template). Page 1 of a final print carries the
// whole send form in such a block — tens of megabytes the renderer would build a tree of only
// to draw nothing; the printed page is the same without it.
#include <string>
#include <string_view>

namespace vintara {

std::string SinTextoOculto(std::string_view pagina);

} // namespace vintara
