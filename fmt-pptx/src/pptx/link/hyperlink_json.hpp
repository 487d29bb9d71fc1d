#pragma once
// JSON conversions of links for the tool and the tests: the codec of the
// a:hlinkClick attributes is instantiated once, in hyperlink_json.cpp.
// Readers give the JSON reader's message as the error text.

#include <expected>
#include <string>
#include <string_view>

#include "model/link/hyperlink.hpp"
#include "pptx/link/hyperlink.hpp"

namespace dravo::pptx {

std::string hyperlink_to_json(const Hyperlink& v);
std::expected<Hyperlink, std::string> hyperlink_from_json(std::string_view text);
std::expected<HlinkAttrs, std::string> hlink_attrs_from_json(std::string_view text);

}  // namespace dravo::pptx
