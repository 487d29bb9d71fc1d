#pragma once
// Choices with data of text runs, paragraphs and footers. A choice is a
// struct deriving from std::variant; its alternatives come in the choice's
// fixed variant order (the order of their JSON names), so index() is the
// variant's index. Alternatives without data are empty structs.

#include <cstdint>
#include <string>
#include <variant>

#include "model/enums/text.hpp"
#include "json/declare.hpp"

namespace dravo {

// The typeface of a run: a named face ("named") or a theme font slot
// ("theme").
struct FontFace : std::variant<std::string, ThemeFontSlot> {
  using variant::variant;
};

// The bullet of a paragraph: none, a character, or automatic numbering.
struct BulletNone {
  friend bool operator==(const BulletNone&, const BulletNone&) = default;
};
struct Bullet : std::variant<BulletNone, std::string, AutoNumScheme> {
  using variant::variant;
};

// A paragraph spacing: thousandths of a percent of the line ("percent") or
// hundredths of a point ("points").
struct SpacingPercent {
  std::uint32_t value = 0;
  friend bool operator==(const SpacingPercent&, const SpacingPercent&) = default;
};
struct SpacingPoints {
  std::uint32_t value = 0;
  friend bool operator==(const SpacingPoints&, const SpacingPoints&) = default;
};
struct TextSpacing : std::variant<SpacingPercent, SpacingPoints> {
  using variant::variant;
};

// The field a text run shows.
struct FieldSlideNumber {
  friend bool operator==(const FieldSlideNumber&, const FieldSlideNumber&) = default;
};
struct FieldDateTime {
  std::uint8_t format = 0;  // date format number 0-255
  friend bool operator==(const FieldDateTime&, const FieldDateTime&) = default;
};
struct FieldOther {
  std::string type;
  friend bool operator==(const FieldOther&, const FieldOther&) = default;
};
struct TextField : std::variant<FieldSlideNumber, FieldDateTime, FieldOther> {
  using variant::variant;
};

// The date shown in the footer area: none, a date field of a format, or a
// fixed text.
struct HfDateOff {
  friend bool operator==(const HfDateOff&, const HfDateOff&) = default;
};
struct HfDateAuto {
  std::uint8_t format = 0;  // date format number, as FieldDateTime
  friend bool operator==(const HfDateAuto&, const HfDateAuto&) = default;
};
struct HfDateFixed {
  std::string text;
  friend bool operator==(const HfDateFixed&, const HfDateFixed&) = default;
};
struct HfDate : std::variant<HfDateOff, HfDateAuto, HfDateFixed> {
  using variant::variant;
};


// JSON forms: {"kind": name, "value": data}.
template <class = void>
constexpr auto json_declaration(json::For<FontFace>) {
  return json::compiled_apart(json::kind_value<FontFace>("FontFace", json::value("named"), json::value("theme")));
}
template <class = void>
constexpr auto json_declaration(json::For<Bullet>) {
  return json::compiled_apart(json::kind_value<Bullet>("Bullet", json::unit("none"), json::value("char"),
                                  json::value("autoNum")));
}
template <class = void>
constexpr auto json_declaration(json::For<TextSpacing>) {
  return json::compiled_apart(json::kind_value<TextSpacing>("TextSpacing",
                                       json::value("percent", &SpacingPercent::value),
                                       json::value("points", &SpacingPoints::value)));
}
template <class = void>
constexpr auto json_declaration(json::For<TextField>) {
  using json::field;
  return json::compiled_apart(json::kind_value<TextField>(
      "TextField", json::unit("slideNumber"),
      json::body("dateTime", field("format", &FieldDateTime::format)),
      json::body("other", field("type", &FieldOther::type))));
}
template <class = void>
constexpr auto json_declaration(json::For<HfDate>) {
  using json::field;
  return json::compiled_apart(json::kind_value<HfDate>("HfDate", json::unit("off"),
                                  json::body("auto", field("format", &HfDateAuto::format)),
                                  json::body("fixed", field("text", &HfDateFixed::text))));
}

}  // namespace dravo

// Compiled once, beside the folder's other codecs.
DRAVO_JSON_EXTERN(dravo::FontFace);
DRAVO_JSON_EXTERN(dravo::Bullet);
DRAVO_JSON_EXTERN(dravo::TextSpacing);
DRAVO_JSON_EXTERN(dravo::TextField);
DRAVO_JSON_EXTERN(dravo::HfDate);
