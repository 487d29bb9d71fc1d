#pragma once
// A slide's "background" holds either a Background or a bare Fill, with
// nothing in the JSON to tell which. The value is buffered whole (also when
// the slide comes straight from text) and read first as a Background, then
// as a Fill, which becomes the background "fill"; a value that is neither is
// refused with the choice's one message, "data did not match any variant of
// untagged enum Either", the two attempts' own errors being dropped.
// Layouts and masters hold plain Background values.

#include <string>
#include <utility>
#include <variant>

#include "model/background/background.hpp"
#include "model/fill/fill.hpp"
#include "json/declare.hpp"

namespace dravo {

// The two forms, tried in this order. Inside the attempts a variant name
// given as a one-key object must hold null: {"gradient":{}}, which the
// ordinary tree reading of a background takes, is refused here.
struct BackgroundOrFill : std::variant<Background, Fill> {
  using variant::variant;
};

template <class = void>
constexpr auto json_declaration(json::For<BackgroundOrFill>) {
  return json::compiled_apart(json::untagged<BackgroundOrFill>("Either").null_unit_names());
}

inline Background to_background(BackgroundOrFill v) {
  if (auto* b = std::get_if<Background>(&v)) return std::move(*b);
  return Background{std::get<Fill>(std::move(v))};
}

// A slide's background: a Background in memory and in written JSON, read
// through BackgroundOrFill. A slide holds an optional one (null: none).
struct SlideBackground : Background {
  SlideBackground() = default;
  SlideBackground(Background b) : Background(std::move(b)) {}  // NOLINT: implicit by design
};

}  // namespace dravo

// Compiled once, beside the folder's other codecs.
DRAVO_JSON_EXTERN(dravo::BackgroundOrFill);

namespace dravo::json {

template <>
struct Codec<SlideBackground> {
  static void write(std::string& out, const SlideBackground& v) {
    Codec<Background>::write(out, static_cast<const Background&>(v));
  }
  static bool read(TextReader& r, SlideBackground& out) {
    BackgroundOrFill either;
    if (!Codec<BackgroundOrFill>::read(r, either)) return false;
    out = to_background(std::move(either));
    return true;
  }
  static bool read(TreeReader& t, const JsonValue& j, SlideBackground& out) {
    BackgroundOrFill either;
    if (!Codec<BackgroundOrFill>::read(t, j, either)) return false;
    out = to_background(std::move(either));
    return true;
  }
};

}  // namespace dravo::json

