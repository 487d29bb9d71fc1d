#pragma once
// Payload of inserting slides taken from another presentation, with the
// layouts, designs and media they need.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/design/design.hpp"
#include "model/design/layout.hpp"
#include "json/codec.hpp"
#include "json/declare.hpp"
#include "coremodel/media/media_store.hpp"
#include "model/slide/slide.hpp"

namespace dravo::core {

// The source media, as a store: read from a list of media entries (their
// "data" decoded strictly), handed whole to the store's builder. A later
// entry's id replaces an earlier one's; equal contents under two ids stay
// twice. No list of entries is kept beside the store.
struct PayloadMedia {
  MediaStore store;
  friend bool operator==(const PayloadMedia&, const PayloadMedia&) = default;
};

struct InsertSlides {
  std::optional<std::uint64_t> after;
  std::vector<Slide> slides;
  std::vector<Layout> layouts;
  std::vector<Design> designs;
  PayloadMedia media;
  bool keep_source_formatting = false;
  friend bool operator==(const InsertSlides&, const InsertSlides&) = default;
};

template <class = void>
constexpr auto json_declaration(json::For<InsertSlides>) {
  using json::field;
  return json::compiled_apart(json::record<InsertSlides>(
      "InsertSlides", field("after", &InsertSlides::after).optional(), field("slides", &InsertSlides::slides),
      field("layouts", &InsertSlides::layouts).defaulted(), field("designs", &InsertSlides::designs).defaulted(),
      field("media", &InsertSlides::media).defaulted(),
      field("keepSourceFormatting", &InsertSlides::keep_source_formatting).defaulted()));
}

}  // namespace dravo::core

namespace dravo::json {

// Written as the list of entries in id order. Defined in insert_slides.cpp.
template <>
struct Codec<core::PayloadMedia> {
  static void write(std::string& out, const core::PayloadMedia& v);
  static bool read(TextReader& r, core::PayloadMedia& out);
  static bool read(TreeReader& t, const JsonValue& j, core::PayloadMedia& out);
};

}  // namespace dravo::json

DRAVO_JSON_EXTERN(dravo::core::InsertSlides);
