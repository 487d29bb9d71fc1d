#pragma once
// Payloads of the commands on whole slides: adding, copying, moving,
// deleting and resetting slides, their background, size, layout, hidden
// flag and notes.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/indirect.hpp"
#include "model/values/layout_ref.hpp"
#include "model/enums/command.hpp"
#include "model/fill/fill.hpp"
#include "json/declare.hpp"
#include "json/indirect.hpp"
#include "model/presentation/slide_size.hpp"

namespace dravo::core {

struct AddSlide {
  // Negative: a temporary id given earlier in the same compound.
  std::optional<std::int64_t> after;
  LayoutRef layout;
  // The new slide's id, then its placeholders'; negative ids are temporary.
  std::vector<std::int64_t> new_ids;
  friend bool operator==(const AddSlide&, const AddSlide&) = default;
};

struct DuplicateSlide {
  std::uint64_t id = 0;
  std::vector<std::int64_t> new_ids;
  friend bool operator==(const DuplicateSlide&, const DuplicateSlide&) = default;
};

struct MoveSlide {
  std::int64_t id = 0;  // negative: a temporary id given earlier in the same compound
  std::uint32_t to_index = 0;
  friend bool operator==(const MoveSlide&, const MoveSlide&) = default;
};

struct DeleteSlides {
  std::vector<std::uint64_t> ids;
  friend bool operator==(const DeleteSlides&, const DeleteSlides&) = default;
};

struct SetSlideBackground {
  std::uint64_t slide = 0;
  // None removes the slide's own background.
  std::optional<Indirect<Fill>> fill;
  friend bool operator==(const SetSlideBackground&, const SetSlideBackground&) = default;
};

struct ResetSlide {
  std::vector<std::uint64_t> slides;
  friend bool operator==(const ResetSlide&, const ResetSlide&) = default;
};

struct SetSlideSize {
  SlideSize size;
  SlideSizeScale scale = SlideSizeScale::none;
  friend bool operator==(const SetSlideSize&, const SetSlideSize&) = default;
};

struct SetSlideLayout {
  std::uint64_t slide = 0;
  LayoutRef layout;
  friend bool operator==(const SetSlideLayout&, const SetSlideLayout&) = default;
};

struct SetSlidesHidden {
  std::vector<std::uint64_t> slides;
  bool hidden = false;
  friend bool operator==(const SetSlidesHidden&, const SetSlidesHidden&) = default;
};

struct SetNotes {
  std::int64_t slide = 0;  // negative: a temporary id given earlier in the same compound
  std::optional<std::string> notes;
  friend bool operator==(const SetNotes&, const SetNotes&) = default;
};

template <class = void>
constexpr auto json_declaration(json::For<AddSlide>) {
  using json::field;
  return json::compiled_apart(json::record<AddSlide>("AddSlide", field("after", &AddSlide::after).optional(),
                                                     field("layout", &AddSlide::layout),
                                                     field("newIds", &AddSlide::new_ids).defaulted()));
}
template <class = void>
constexpr auto json_declaration(json::For<DuplicateSlide>) {
  using json::field;
  return json::compiled_apart(json::record<DuplicateSlide>(
      "DuplicateSlide", field("id", &DuplicateSlide::id), field("newIds", &DuplicateSlide::new_ids).defaulted()));
}
template <class = void>
constexpr auto json_declaration(json::For<MoveSlide>) {
  using json::field;
  return json::compiled_apart(
      json::record<MoveSlide>("MoveSlide", field("id", &MoveSlide::id), field("toIndex", &MoveSlide::to_index)));
}
template <class = void>
constexpr auto json_declaration(json::For<DeleteSlides>) {
  using json::field;
  return json::compiled_apart(json::record<DeleteSlides>("DeleteSlides", field("ids", &DeleteSlides::ids)));
}
template <class = void>
constexpr auto json_declaration(json::For<SetSlideBackground>) {
  using json::field;
  return json::compiled_apart(json::record<SetSlideBackground>("SetSlideBackground",
                                                               field("slide", &SetSlideBackground::slide),
                                                               field("fill", &SetSlideBackground::fill).optional()));
}
template <class = void>
constexpr auto json_declaration(json::For<ResetSlide>) {
  using json::field;
  return json::compiled_apart(json::record<ResetSlide>("ResetSlide", field("slides", &ResetSlide::slides)));
}
template <class = void>
constexpr auto json_declaration(json::For<SetSlideSize>) {
  using json::field;
  return json::compiled_apart(json::record<SetSlideSize>("SetSlideSize", field("size", &SetSlideSize::size),
                                                         field("scale", &SetSlideSize::scale).defaulted()));
}
template <class = void>
constexpr auto json_declaration(json::For<SetSlideLayout>) {
  using json::field;
  return json::compiled_apart(json::record<SetSlideLayout>(
      "SetSlideLayout", field("slide", &SetSlideLayout::slide), field("layout", &SetSlideLayout::layout)));
}
template <class = void>
constexpr auto json_declaration(json::For<SetSlidesHidden>) {
  using json::field;
  return json::compiled_apart(json::record<SetSlidesHidden>(
      "SetSlidesHidden", field("slides", &SetSlidesHidden::slides), field("hidden", &SetSlidesHidden::hidden)));
}
template <class = void>
constexpr auto json_declaration(json::For<SetNotes>) {
  using json::field;
  return json::compiled_apart(json::record<SetNotes>("SetNotes", field("slide", &SetNotes::slide),
                                                     field("notes", &SetNotes::notes).optional()));
}

}  // namespace dravo::core

DRAVO_JSON_EXTERN(dravo::core::AddSlide);
DRAVO_JSON_EXTERN(dravo::core::DuplicateSlide);
DRAVO_JSON_EXTERN(dravo::core::MoveSlide);
DRAVO_JSON_EXTERN(dravo::core::DeleteSlides);
DRAVO_JSON_EXTERN(dravo::core::SetSlideBackground);
DRAVO_JSON_EXTERN(dravo::core::ResetSlide);
DRAVO_JSON_EXTERN(dravo::core::SetSlideSize);
DRAVO_JSON_EXTERN(dravo::core::SetSlideLayout);
DRAVO_JSON_EXTERN(dravo::core::SetSlidesHidden);
DRAVO_JSON_EXTERN(dravo::core::SetNotes);
