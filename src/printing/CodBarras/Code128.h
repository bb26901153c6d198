#pragma once
// Code 128 with start character A and no change of code set: the bar pattern of a text as
// runs of modules, bar first. Upper-case letters, digits and punctuation keep their own value;
// a character code set A does not have (lower case, bytes above 127) is encoded as a space.
#include <cstdint>
#include <string_view>
#include <vector>

namespace vintara {

// Values of the symbol characters: the data, then the modulo-103 check character
// (start A, data and check; the stop character is implied).
std::vector<int> ValoresCode128A(std::string_view texto);

// Widths (1 to 4 modules) of bars and spaces alternating, starting with a bar; 35 + 11 x n
// modules for n characters (start 11, each character 11, check 11, stop 13).
std::vector<std::uint8_t> ModulosCode128A(std::string_view texto);

} // namespace vintara
