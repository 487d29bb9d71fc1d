#pragma once
// Choices of transitions and animations. Layout as in choices/text.hpp.

#include <cstdint>
#include <string>
#include <variant>
#include "json/declare.hpp"

namespace dravo {

// The sound of a slide transition: stop a playing sound, or play one.
struct SoundStopPrevious {
  friend bool operator==(const SoundStopPrevious&, const SoundStopPrevious&) = default;
};
struct SoundPlay {
  std::uint32_t media = 0;  // media id
  bool loop = false;
  friend bool operator==(const SoundPlay&, const SoundPlay&) = default;
};
struct TransitionSound : std::variant<SoundStopPrevious, SoundPlay> {
  using variant::variant;
};

// What starts an animation: a click on a shape (its id), or a media bookmark.
struct StartOnBookmark {
  std::uint64_t shape = 0;
  std::string name;
  friend bool operator==(const StartOnBookmark&, const StartOnBookmark&) = default;
};
struct StartOn : std::variant<std::uint64_t, StartOnBookmark> {
  using variant::variant;
};

// How often an animation repeats: a number of times, or until an event.
struct RepeatUntilNextClick {
  friend bool operator==(const RepeatUntilNextClick&, const RepeatUntilNextClick&) = default;
};
struct RepeatUntilEndOfSlide {
  friend bool operator==(const RepeatUntilEndOfSlide&, const RepeatUntilEndOfSlide&) = default;
};
struct Repeat : std::variant<std::uint32_t, RepeatUntilNextClick, RepeatUntilEndOfSlide> {
  using variant::variant;
};


// JSON forms: {"kind": name, "value": data}.
template <class = void>
constexpr auto json_declaration(json::For<TransitionSound>) {
  using json::field;
  return json::compiled_apart(json::kind_value<TransitionSound>(
      "TransitionSound", json::unit("stopPrevious"),
      json::body("play", field("media", &SoundPlay::media),
                 field("loop", &SoundPlay::loop).defaulted().omit_if_default())));
}
template <class = void>
constexpr auto json_declaration(json::For<StartOn>) {
  using json::field;
  return json::compiled_apart(json::kind_value<StartOn>("StartOn", json::value("click"),
                                   json::body("bookmark", field("shape", &StartOnBookmark::shape),
                                              field("name", &StartOnBookmark::name))));
}
template <class = void>
constexpr auto json_declaration(json::For<Repeat>) {
  return json::compiled_apart(json::kind_value<Repeat>("Repeat", json::value("times"), json::unit("untilNextClick"),
                                  json::unit("untilEndOfSlide")));
}

}  // namespace dravo

// Compiled once, beside the folder's other codecs.
DRAVO_JSON_EXTERN(dravo::TransitionSound);
DRAVO_JSON_EXTERN(dravo::StartOn);
DRAVO_JSON_EXTERN(dravo::Repeat);
