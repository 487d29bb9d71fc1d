#pragma once
// Low-level JSON output: every model writer appends to one growing buffer.
// Compact form only; no whitespace is ever written.

#include <cstdint>
#include <string>
#include <string_view>

namespace dravo::json {

// A JSON string: '"' and '\' escaped with a backslash, 0x08 0x09 0x0A 0x0C
// 0x0D as \b \t \n \f \r, every other byte below 0x20 as \u00xx (lower-case
// hex); all other bytes, '/', DEL and non-ASCII UTF-8 included, unchanged.
void append_string(std::string& out, std::string_view text);

void append_u64(std::string& out, std::uint64_t v);
void append_i64(std::string& out, std::int64_t v);

// The model's float layout: shortest digits that read back to the same
// double; "1.0", "1500.0", "0.0001", "1e+16", "2.5e-7", "-0.0"; null when not
// finite.
void append_f64(std::string& out, double v);

// The same layout without the null case: "NaN", "inf" and "-inf" for values
// that are not finite (used inside messages).
std::string format_f64(double v);

}  // namespace dravo::json
