/*
 * Defines the settings payloads as value types with member-wise equality, each followed further
 * down by the declaration that maps JSON keys to its members. The larger settings objects sit
 * behind Indirect, while lists are held directly. The declarations decide what a request may leave
 * out, so the C++ initial values and the JSON rules have to be read together. The extern lines at
 * the end pair with the compile lines in the .cpp file.
 */
#pragma once
// Payloads of the commands that change presentation-wide settings: header
// and footer, view settings, design guides, slide-show settings and custom
// shows.

#include <optional>
#include <string>
#include <vector>

#include "base/indirect.hpp"
#include "model/choices/targets.hpp"
#include "model/choices/text.hpp"
#include "json/declare.hpp"
#include "json/indirect.hpp"
#include "model/presentation/custom_show.hpp"
#include "model/presentation/show_settings.hpp"
#include "model/presentation/view_props.hpp"

namespace dravo::core {

struct SetHeaderFooter {
  HfDate date;
  // None turns the footer off; an empty text is a footer.
  std::optional<std::string> footer;
  bool slide_number = false;
  HfTarget apply_to;
  bool not_on_title = false;
  friend bool operator==(const SetHeaderFooter&, const SetHeaderFooter&) = default;
};

struct SetViewProps {
  // Boxed, as a new shape is in AddShape, so that this payload does not enlarge each command.
  Indirect<ViewProps> view;
  friend bool operator==(const SetViewProps&, const SetViewProps&) = default;
};

struct SetDesignGuides {
  DesignTarget target;
  std::vector<Guide> guides;
  friend bool operator==(const SetDesignGuides&, const SetDesignGuides&) = default;
};

struct SetShowSettings {
  Indirect<ShowSettings> settings;
  friend bool operator==(const SetShowSettings&, const SetShowSettings&) = default;
};

struct SetCustomShows {
  // The JSON field is neither optional nor defaulted, so an empty list has to be sent as [] and
  // cannot be expressed by leaving the key out.
  std::vector<CustomShow> shows;
  friend bool operator==(const SetCustomShows&, const SetCustomShows&) = default;
};

template <class = void>
constexpr auto json_declaration(json::For<SetHeaderFooter>) {
  using json::field;
  // Leaving out "footer" reads as none and so turns the footer off; it does not mean "unchanged".
  // "slideNumber" must be present although the member has an initial value, whereas "notOnTitle"
  // may be absent and then takes its default.
  return json::compiled_apart(json::record<SetHeaderFooter>(
      "SetHeaderFooter", field("date", &SetHeaderFooter::date), field("footer", &SetHeaderFooter::footer).optional(),
      field("slideNumber", &SetHeaderFooter::slide_number), field("applyTo", &SetHeaderFooter::apply_to),
      field("notOnTitle", &SetHeaderFooter::not_on_title).defaulted()));
}
template <class = void>
constexpr auto json_declaration(json::For<SetViewProps>) {
  using json::field;
  return json::compiled_apart(json::record<SetViewProps>("SetViewProps", field("view", &SetViewProps::view)));
}
template <class = void>
constexpr auto json_declaration(json::For<SetDesignGuides>) {
  using json::field;
  return json::compiled_apart(json::record<SetDesignGuides>(
      "SetDesignGuides", field("target", &SetDesignGuides::target), field("guides", &SetDesignGuides::guides)));
}
template <class = void>
constexpr auto json_declaration(json::For<SetShowSettings>) {
  using json::field;
  return json::compiled_apart(
      json::record<SetShowSettings>("SetShowSettings", field("settings", &SetShowSettings::settings)));
}
template <class = void>
constexpr auto json_declaration(json::For<SetCustomShows>) {
  using json::field;
  return json::compiled_apart(json::record<SetCustomShows>("SetCustomShows", field("shows", &SetCustomShows::shows)));
}

}  // namespace dravo::core

// Each payload declared as compiled apart is listed here and again in the .cpp file; keep the two
// lists in step.
DRAVO_JSON_EXTERN(dravo::core::SetHeaderFooter);
DRAVO_JSON_EXTERN(dravo::core::SetViewProps);
DRAVO_JSON_EXTERN(dravo::core::SetDesignGuides);
DRAVO_JSON_EXTERN(dravo::core::SetShowSettings);
DRAVO_JSON_EXTERN(dravo::core::SetCustomShows);
