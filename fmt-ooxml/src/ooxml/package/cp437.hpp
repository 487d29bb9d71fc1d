#pragma once
// Entry names of archives that predate UTF-8 names are in code page 437.

#include <string>
#include <string_view>

namespace dravo::ooxml {

// Bytes 0x00 to 0x7F stay ASCII; the upper half maps through the IBM PC
// character set.
std::string cp437_to_utf8(std::string_view bytes);

}  // namespace dravo::ooxml
