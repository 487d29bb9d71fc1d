#pragma once
// The main window's start picture: a picture of the untouched empty editor,
// taken once its page has drawn it at a plain start (no document to open,
// no recovery snapshots to offer) and kept in the data directory with what
// its look depends on. At the next plain start whose window matches it, the
// window shows it above its view from its first frame, before the page has
// even loaded, until the page's own first full frame replaces it.
//
// The file is outside input: it is read up to a bound, its header must name
// this window's conditions exactly, and its body must be a whole PNG of the
// window's pixel size; only then is it handed to the window, as an image
// and nothing else. None of its bytes ever goes into the page.

#include <cstddef>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "appcommon/store/atomic_file.hpp"
#include "shell/app/data_directory.hpp"

namespace dravo::shell {

inline constexpr std::string_view kStartPictureKey = "start-picture";
// The largest file read: a picture of a large window at a high scale stays
// far below it.
inline constexpr std::size_t kStartPictureLimit = 16u << 20;

// What the empty editor's look depends on, as the shell can tell it: the
// view's size in logical pixels and its scale factor, the page's build and
// the languages the environment asks for (the interface language when the
// page has none of its own chosen), and a digest of what the page's own
// settings give the look (the page's text of them: its chosen language
// among them), which only the page can tell: it asks whether the picture
// shown was taken with its settings as they are now.
struct StartLook {
  int width = 0, height = 0, scale = 1;
  std::string build;
  std::string languages;
  friend bool operator==(const StartLook&, const StartLook&) = default;
};

struct StoredPicture {
  std::string png;
  // The digest of the page's settings when it was taken.
  std::string page_look;
};

// A digest of the page's document: it names the start chunk and every
// file it loads first, so any other build of the page gives another.
std::string page_build_of(std::string_view index_html);
// A digest of the environment's language settings.
std::string interface_languages_of(const Environment& env);
// A digest of the page's text of its settings.
std::string page_look_of(std::string_view settings);

// How the main window starts.
struct StartFacts {
  bool documents_given = false;
  bool recovery_offered = false;
};

// The stored file: a header line naming the look, then the PNG.
std::string encode_start_picture(const StartLook& look, std::string_view page_look, std::string_view png);
// The picture of a stored file when it was taken with exactly this look.
std::optional<StoredPicture> start_picture_for(std::string_view file, const StartLook& now);

// Whether the file is written: it was missing or held another picture.
enum class StartPictureStored { written, unchanged };
// Replaces the stored picture when it differs, whole or not at all.
std::expected<StartPictureStored, store::StoreError> store_start_picture(const std::filesystem::path& directory,
                                                                        const StartLook& look,
                                                                        std::string_view page_look,
                                                                        std::string_view png);

// One program's start picture: decided when the main window is first
// shown, handed to it once, taken once. Used on the main thread only.
class StartPicture {
 public:
  explicit StartPicture(std::filesystem::path directory) : directory_(std::move(directory)) {}

  // The main window is first shown: the stored PNG when the start is
  // plain and the picture matches `now`, else none. Only the first call
  // decides; every later one answers none.
  std::optional<std::string> window_picture(const StartFacts& facts, const StartLook& now);
  // Whether the picture the window shows was taken with the page's
  // settings as the page gives them now (their digest); false when it
  // shows none.
  bool shown_with(std::string_view page_look) const { return shown_look_ && *shown_look_ == page_look; }
  // Something came to the window (a document handed over by a later
  // start): nothing of this start is taken.
  void touched() { touched_ = true; plain_ = false; }
  bool decided() const { return decided_; }
  // Whether the page's first full frame is to be taken: true once, for a
  // plain untouched start.
  bool take_capture_turn();

 private:
  std::filesystem::path directory_;
  bool decided_ = false;
  bool touched_ = false;
  bool plain_ = false;
  bool captured_ = false;
  std::optional<std::string> shown_look_;
};

}  // namespace dravo::shell
