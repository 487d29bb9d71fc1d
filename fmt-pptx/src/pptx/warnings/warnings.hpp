#pragma once
// Import warnings: what a PPTX read dropped or simplified because the model
// cannot hold it. Each warning has a stable dotted code ("pptx.table.empty"),
// named text parameters and an English text rendered from the code's
// template in the catalogue (catalogue.hpp). Warnings whose texts are equal
// are merged into the first one, which counts the repeats.
//
//   warnings_push(sink, NewWarning("pptx.color.preset").with_param("name", "aliceBlue"));

#include <charconv>
#include <concepts>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace dravo::pptx {

struct WarningParam {
  std::string_view name;  // static text such as "kind", "name", "part"
  std::string value;
};

// A warning under construction; warnings_push consumes it.
struct NewWarning {
  std::string_view code;  // static text, one of the catalogue codes
  std::vector<WarningParam> params;

  explicit NewWarning(std::string_view c) : code(c) {}

  // Appends a parameter (builder style), the value copied from a text.
  NewWarning& with_param(std::string_view name, std::string_view value) & {
    params.push_back({name, std::string(value)});
    return *this;
  }
  // A value with a display text, stored as that text: an integer, or a
  // value with a text view such as a part name.
  template <class T>
    requires(std::integral<T> && !std::same_as<T, bool>)
  NewWarning& with_param(std::string_view name, T value) & {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return with_param(name, std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)));
  }
  template <class T>
    requires requires(const T& v) {
      { v.view() } -> std::convertible_to<std::string_view>;
    }
  NewWarning& with_param(std::string_view name, const T& value) & {
    return with_param(name, std::string_view(value.view()));
  }
  template <class T>
  NewWarning&& with_param(std::string_view name, T&& value) &&
    requires requires(NewWarning& w, std::string_view n, T&& v) { w.with_param(n, std::forward<T>(v)); }
  {
    with_param(name, std::forward<T>(value));
    return std::move(*this);
  }
};

// Free-function form of NewWarning::with_param.
inline NewWarning with_param(NewWarning w, std::string_view name, std::string_view value) {
  return std::move(w).with_param(name, value);
}

// A recorded warning.
struct Warning {
  std::string code;
  std::string text;                           // the rendered English message
  std::map<std::string, std::string> params;  // by name, byte order; a repeated name keeps its last value
  std::uint64_t count = 1;                    // pushes that rendered this text

  friend bool operator==(const Warning&, const Warning&) = default;
};

// The warnings of one package read, in order of first occurrence.
struct WarningSink {
  std::vector<Warning> warnings;
  std::unordered_map<std::string, std::size_t> by_text;  // rendered text -> index in `warnings`
};

// The English text: the code's template with each "{name}" replaced by the
// first parameter of that name. Unknown placeholders stay as written; an
// unknown code renders as the code itself.
std::string render_warning(const NewWarning& w);

// Renders and records one warning, or adds one to the count of the warning
// that already has the same text (whatever its code). Never fails.
void warnings_push(WarningSink& sink, NewWarning w);

struct FinishedWarnings {
  // One per warning: its text, and for a warning pushed N >= 2 times the
  // text followed by " (Nx)".
  std::vector<std::string> lines;
  std::vector<Warning> warnings;
};

// Ends collection.
FinishedWarnings finish_warnings(WarningSink&& sink);

// Appends the JSON form sent with an opened document:
// {"code":…,"params":{name:value,…},"text":…,"count":N}, params by name.
void append_warning_json(std::string& out, const Warning& w);

// Turns a note of the chart part reader into a warning whose text is the
// note itself.
NewWarning chart_note_to_warning(std::string_view note);

}  // namespace dravo::pptx
