#pragma once
// Parsers of attribute texts. Each first trims characters with the Unicode
// White_Space property from both ends; text outside its forms gives none and
// the caller picks the default.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace dravo::ooxml {

// The text without leading and trailing Unicode White_Space characters.
std::string_view xml_trim_white_space(std::string_view text);

// The text split at runs of Unicode White_Space characters, empty pieces
// left out ("  a  b " gives "a", "b").
std::vector<std::string_view> xml_split_white_space(std::string_view text);

// "1", "true", "on" -> true; "0", "false", "off" -> false (exact case).
std::optional<bool> xml_parse_bool(std::string_view text);

// An integer ("+12", "-3"), or a decimal floating-point literal whose
// magnitude is at most 9e15, rounded half away from zero ("2.5" -> 3).
std::optional<std::int64_t> xml_parse_i64(std::string_view text);
// The same, and a number beyond that (an integer past 64 bits, "1e308",
// infinity) as the nearest end of the 64-bit range, for readers that clamp
// and say so: what xml_parse_i64 gives none for is far out of range, not 0.
std::optional<std::int64_t> xml_parse_i64_saturated(std::string_view text);

// An unsigned integer up to 4294967295 (no '-'), or a floating-point literal
// in [0, 4294967295] rounded half away from zero (negative zero gives 0).
std::optional<std::uint32_t> xml_parse_u32(std::string_view text);

}  // namespace dravo::ooxml
