#pragma once
// Payloads of the grouping command, of the commands that put back what an
// edit changed (mostly built by the core as inverses), of the media table's
// removal and restoration, and of importing a design from a package.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/bytes.hpp"
#include "base/indirect.hpp"
#include "model/design/design.hpp"
#include "model/design/layout.hpp"
#include "model/design/slide_master.hpp"
#include "json/declare.hpp"
#include "json/indirect.hpp"
#include "model/presentation/slide_size.hpp"
#include "model/section/section.hpp"
#include "model/slide/slide.hpp"
#include "model/theme/theme.hpp"

namespace dravo::core {

struct DravoCommand;

// The commands of one edit, applied in order. Each element is read by the
// command reader itself; the request's nesting limit bounds the depth.
struct Compound {
  std::vector<DravoCommand> commands;
  friend bool operator==(const Compound&, const Compound&);
};

struct RestoreSlides {
  // Position in the slide order (0 first), then the slide; inserted pair by
  // pair in list order.
  std::vector<std::pair<std::uint32_t, Slide>> slides;
  friend bool operator==(const RestoreSlides&, const RestoreSlides&) = default;
};

struct RestoreSlideContent {
  std::vector<Slide> slides;
  friend bool operator==(const RestoreSlideContent&, const RestoreSlideContent&) = default;
};

struct RestoreSlideSize {
  SlideSize size;
  Indirect<SlideMaster> master;
  std::vector<Layout> layouts;
  friend bool operator==(const RestoreSlideSize&, const RestoreSlideSize&) = default;
};

struct RestoreDesign {
  Indirect<Theme> theme;
  Indirect<SlideMaster> master;
  std::vector<Layout> layouts;
  // None leaves the designs as they are; an empty list is a list.
  std::optional<std::vector<Design>> designs;
  friend bool operator==(const RestoreDesign&, const RestoreDesign&) = default;
};

struct RestoreSections {
  std::vector<Section> sections;
  friend bool operator==(const RestoreSections&, const RestoreSections&) = default;
};

struct RemoveMedia {
  std::uint32_t id = 0;
  friend bool operator==(const RemoveMedia&, const RemoveMedia&) = default;
};

// The bytes of a media entry to put back. Read from JSON they are the base64
// text as sent, decoded when the command applies; in the inverse the core
// builds for a removal they are the removed bytes themselves, shared between
// the copies of the command and turned into text only when it is written.
struct RestoreMediaBytes {
  std::string text;
  std::shared_ptr<const Bytes> held;

  // Equal when they stand for the same bytes (held bytes against a text:
  // the text's strict decoding).
  friend bool operator==(const RestoreMediaBytes&, const RestoreMediaBytes&);
};

struct RestoreMedia {
  std::uint32_t id = 0;
  std::string content_type;
  RestoreMediaBytes bytes;
  friend bool operator==(const RestoreMedia&, const RestoreMedia&) = default;
};

struct ImportDesign {
  std::string bytes_base64;
  friend bool operator==(const ImportDesign&, const ImportDesign&) = default;
};

}  // namespace dravo::core

namespace dravo::json {

// A JSON string: read as the text; written as the text, or as the held
// bytes' base64.
template <>
struct Codec<core::RestoreMediaBytes> {
  static void write(std::string& out, const core::RestoreMediaBytes& v);
  static bool read(TextReader& r, core::RestoreMediaBytes& out);
  static bool read(TreeReader& t, const JsonValue& j, core::RestoreMediaBytes& out);
};

}  // namespace dravo::json

namespace dravo::core {

template <class = void>
constexpr auto json_declaration(json::For<Compound>) {
  using json::field;
  return json::compiled_apart(json::record<Compound>("Compound", field("commands", &Compound::commands)));
}
template <class = void>
constexpr auto json_declaration(json::For<RestoreSlides>) {
  using json::field;
  return json::compiled_apart(json::record<RestoreSlides>("RestoreSlides", field("slides", &RestoreSlides::slides)));
}
template <class = void>
constexpr auto json_declaration(json::For<RestoreSlideContent>) {
  using json::field;
  return json::compiled_apart(
      json::record<RestoreSlideContent>("RestoreSlideContent", field("slides", &RestoreSlideContent::slides)));
}
template <class = void>
constexpr auto json_declaration(json::For<RestoreSlideSize>) {
  using json::field;
  return json::compiled_apart(json::record<RestoreSlideSize>(
      "RestoreSlideSize", field("size", &RestoreSlideSize::size), field("master", &RestoreSlideSize::master),
      field("layouts", &RestoreSlideSize::layouts)));
}
template <class = void>
constexpr auto json_declaration(json::For<RestoreDesign>) {
  using json::field;
  return json::compiled_apart(json::record<RestoreDesign>(
      "RestoreDesign", field("theme", &RestoreDesign::theme), field("master", &RestoreDesign::master),
      field("layouts", &RestoreDesign::layouts), field("designs", &RestoreDesign::designs).optional()));
}
template <class = void>
constexpr auto json_declaration(json::For<RestoreSections>) {
  using json::field;
  return json::compiled_apart(
      json::record<RestoreSections>("RestoreSections", field("sections", &RestoreSections::sections)));
}
template <class = void>
constexpr auto json_declaration(json::For<RemoveMedia>) {
  using json::field;
  return json::compiled_apart(json::record<RemoveMedia>("RemoveMedia", field("id", &RemoveMedia::id)));
}
template <class = void>
constexpr auto json_declaration(json::For<RestoreMedia>) {
  using json::field;
  return json::compiled_apart(json::record<RestoreMedia>("RestoreMedia", field("id", &RestoreMedia::id),
                                                         field("contentType", &RestoreMedia::content_type),
                                                         field("bytesBase64", &RestoreMedia::bytes)));
}
template <class = void>
constexpr auto json_declaration(json::For<ImportDesign>) {
  using json::field;
  return json::compiled_apart(
      json::record<ImportDesign>("ImportDesign", field("bytesBase64", &ImportDesign::bytes_base64)));
}

}  // namespace dravo::core

DRAVO_JSON_EXTERN(dravo::core::Compound);
DRAVO_JSON_EXTERN(dravo::core::RestoreSlides);
DRAVO_JSON_EXTERN(dravo::core::RestoreSlideContent);
DRAVO_JSON_EXTERN(dravo::core::RestoreSlideSize);
DRAVO_JSON_EXTERN(dravo::core::RestoreDesign);
DRAVO_JSON_EXTERN(dravo::core::RestoreSections);
DRAVO_JSON_EXTERN(dravo::core::RemoveMedia);
DRAVO_JSON_EXTERN(dravo::core::RestoreMedia);
DRAVO_JSON_EXTERN(dravo::core::ImportDesign);
