/*
 * Each command's payload is a plain value struct, and further down a json_declaration ties its
 * members to JSON keys. A field with no mark must be given, one marked optional reads as none when
 * its key is missing, and one marked defaulted then keeps the value set in the struct. The structs
 * check little themselves: what a target, level or picture means is left to the core that applies
 * the command.
 */
#pragma once
// Payloads of the commands on the slide master's and layouts' placeholders,
// and on the backgrounds of slides, layouts and master.

#include <cstdint>
#include <optional>
#include <string>

#include "model/background/background.hpp"
#include "base/indirect.hpp"
#include "model/choices/targets.hpp"
#include "core/command/payloads/text_patch_json.hpp"
#include "model/enums/command.hpp"
#include "model/enums/text.hpp"
#include "json/declare.hpp"
#include "json/indirect.hpp"
#include "model/patch/patches.hpp"
#include "model/text/run_props.hpp"
#include "model/transform/transform.hpp"

namespace dravo::core {

struct AddPlaceholder {
  DesignTarget target;
  // The key is required in JSON, so this zero value is only the start for a payload built in code.
  PlaceholderKind kind{};
  Transform transform;
  // A body placeholder for text only rather than any content.
  bool text_only = false;
  friend bool operator==(const AddPlaceholder&, const AddPlaceholder&) = default;
};

// Target, role and idx together say which placeholder is meant; the prompt and props payloads
// below name theirs the same way.
struct RemovePlaceholder {
  DesignTarget target;
  PlaceholderKind placeholder{};
  // Tells apart placeholders of one role; none is not the index 0.
  std::optional<std::uint32_t> idx;
  friend bool operator==(const RemovePlaceholder&, const RemovePlaceholder&) = default;
};

// One outline level (0 first; levels that do not exist are the core's to
// refuse) of one of the master's three text styles.
struct SetMasterTextStyle {
  MasterTextKind which{};
  // The type holds 0 to 255, so a level such as 200 fits here and has to be caught later.
  std::uint8_t level = 0;
  // The option sits outside the Indirect, so no run given and a run given with nothing set are
  // different payloads.
  std::optional<Indirect<RunProperties>> run;
  std::optional<TextParagraphPatch> paragraph;
  std::optional<std::int64_t> margin_left;
  // Signed like the margin, so a negative value can be carried.
  std::optional<std::int64_t> indent;
  friend bool operator==(const SetMasterTextStyle&, const SetMasterTextStyle&) = default;
};

struct SetPlaceholderPrompt {
  DesignTarget target;
  PlaceholderKind placeholder{};
  // An idx of 0 and no idx are different values and compare unequal.
  std::optional<std::uint32_t> idx;
  // None clears the placeholder's own prompt; an empty text is a prompt.
  std::optional<std::string> prompt;
  friend bool operator==(const SetPlaceholderPrompt&, const SetPlaceholderPrompt&) = default;
};

// The bytes stay base64 text here; the core decodes them when applying.
struct SetBackgroundPicture {
  BackgroundTarget target;
  std::string content_type;
  // Carried as plain text, so a malformed string shows up when the command is applied and not when
  // it is read.
  std::string bytes_base64;
  bool tile = false;
  // Any double fits, for example 1.5 or -0.5; neither the type nor the declaration sets a range.
  double transparency = 0;
  // Compares the whole base64 text too. A NaN transparency makes a payload unequal even to itself.
  friend bool operator==(const SetBackgroundPicture&, const SetBackgroundPicture&) = default;
};

struct SetMasterPlaceholderProps {
  DesignTarget target;
  // Part of the address, not of the change: the new properties are all in the patch.
  PlaceholderKind placeholder{};
  std::optional<std::uint32_t> idx;
  // What it leaves out stays as it is.
  Indirect<PlaceholderPatch> patch;
  friend bool operator==(const SetMasterPlaceholderProps&, const SetMasterPlaceholderProps&) = default;
};

// The two options read differently when empty: no fill removes the background, while no
// hide_master_shapes changes nothing. A command meant only to switch the master shapes therefore
// has to carry the fill that should remain.
struct SetBackground {
  BackgroundTarget target;
  // None removes the target's own background.
  std::optional<Indirect<Background>> fill;
  // None leaves the setting as it is.
  std::optional<bool> hide_master_shapes;
  friend bool operator==(const SetBackground&, const SetBackground&) = default;
};

// The unused template parameter delays the body and its deduced return type until a codec asks for
// them, so including the header does not work them out. The overloads differ only in the type
// inside json::For.
template <class = void>
constexpr auto json_declaration(json::For<AddPlaceholder>) {
  using json::field;
  return json::compiled_apart(json::record<AddPlaceholder>(
      "AddPlaceholder", field("target", &AddPlaceholder::target), field("kind", &AddPlaceholder::kind),
      field("transform", &AddPlaceholder::transform), field("textOnly", &AddPlaceholder::text_only).defaulted()));
}
template <class = void>
constexpr auto json_declaration(json::For<RemovePlaceholder>) {
  using json::field;
  // A missing idx has to stay none rather than become 0, hence optional and not defaulted.
  return json::compiled_apart(json::record<RemovePlaceholder>(
      "RemovePlaceholder", field("target", &RemovePlaceholder::target),
      field("placeholder", &RemovePlaceholder::placeholder), field("idx", &RemovePlaceholder::idx).optional()));
}
template <class = void>
constexpr auto json_declaration(json::For<SetMasterTextStyle>) {
  using json::field;
  using P = SetMasterTextStyle;
  // Only which and level are required, so a payload with just these two is read and asks for no
  // change.
  return json::compiled_apart(json::record<P>(
      "SetMasterTextStyle", field("which", &P::which), field("level", &P::level),
      field("run", &P::run).optional(), field("paragraph", &P::paragraph).optional(),
      field("marginLeft", &P::margin_left).optional(), field("indent", &P::indent).optional()));
}
template <class = void>
constexpr auto json_declaration(json::For<SetPlaceholderPrompt>) {
  using json::field;
  // Leaving the prompt key out is not neutral: it reads as none, which asks for the prompt to be
  // cleared. Giving "" sets an empty prompt.
  return json::compiled_apart(json::record<SetPlaceholderPrompt>(
      "SetPlaceholderPrompt", field("target", &SetPlaceholderPrompt::target),
      field("placeholder", &SetPlaceholderPrompt::placeholder), field("idx", &SetPlaceholderPrompt::idx).optional(),
      field("prompt", &SetPlaceholderPrompt::prompt).optional()));
}
template <class = void>
constexpr auto json_declaration(json::For<SetBackgroundPicture>) {
  using json::field;
  // Without their keys, tile reads as false and transparency as 0, the values set in the struct.
  return json::compiled_apart(json::record<SetBackgroundPicture>(
      "SetBackgroundPicture", field("target", &SetBackgroundPicture::target),
      field("contentType", &SetBackgroundPicture::content_type),
      field("bytesBase64", &SetBackgroundPicture::bytes_base64),
      field("tile", &SetBackgroundPicture::tile).defaulted(),
      field("transparency", &SetBackgroundPicture::transparency).defaulted()));
}
template <class = void>
constexpr auto json_declaration(json::For<SetMasterPlaceholderProps>) {
  using json::field;
  using P = SetMasterPlaceholderProps;
  // The patch key itself is required, since the member is no option and has no mark here.
  return json::compiled_apart(json::record<P>("SetMasterPlaceholderProps", field("target", &P::target),
                                              field("placeholder", &P::placeholder),
                                              field("idx", &P::idx).optional(), field("patch", &P::patch)));
}
template <class = void>
constexpr auto json_declaration(json::For<SetBackground>) {
  using json::field;
  // A payload with a target alone is valid: it removes the target's background and leaves the
  // master shapes setting.
  return json::compiled_apart(json::record<SetBackground>(
      "SetBackground", field("target", &SetBackground::target), field("fill", &SetBackground::fill).optional(),
      field("hideMasterShapes", &SetBackground::hide_master_shapes).optional()));
}

}  // namespace dravo::core

// The codecs are compiled in master_commands.cpp; a payload added here needs its lines there as
// well.
DRAVO_JSON_EXTERN(dravo::core::AddPlaceholder);
DRAVO_JSON_EXTERN(dravo::core::RemovePlaceholder);
DRAVO_JSON_EXTERN(dravo::core::SetMasterTextStyle);
DRAVO_JSON_EXTERN(dravo::core::SetPlaceholderPrompt);
DRAVO_JSON_EXTERN(dravo::core::SetBackgroundPicture);
DRAVO_JSON_EXTERN(dravo::core::SetMasterPlaceholderProps);
DRAVO_JSON_EXTERN(dravo::core::SetBackground);
