/*
 * Turns presentations and package bytes into documents, and derives names, date texts and view
 * values for a save. Both ways of building a document meet in the Presentation overload of
 * document_from_presentation: it checks first, then fills empty table cells, then prunes custom
 * shows, so the changes are made to a presentation that has passed the check. A package's name and
 * source are attached after that, which means a refused package yields just an error. The
 * functions share no state and work on what they are given.
 */
#include "core/doc/document_io.hpp"

#include <algorithm>
#include <utility>

#include "model/presentation/lookups.hpp"
#include "model/presentation/presentation.hpp"

namespace dravo::core {
namespace {

void ensure_cell_paragraphs(std::vector<Shape>& shapes) {
  for (Shape& s : shapes) {
    if (auto* t = std::get_if<Table>(&s.kind)) {
      for (auto& row : t->cells)
        for (TableCell& c : row) ensure_one_paragraph(c.text.paragraphs);
    } else if (auto* g = std::get_if<ShapeGroup>(&s.kind)) {
      // Bounded: the load check has refused groups past the depth limit.
      ensure_cell_paragraphs(g->children);
    }
  }
}

// Slides, the master and the layouts hold separate shape lists, so each has to be walked for its
// own tables.
void ensure_table_paragraphs(Presentation& p) {
  for (Slide& s : p.slides) ensure_cell_paragraphs(s.shapes);
  ensure_cell_paragraphs(p.master.shapes);
  for (Layout& l : p.layouts) ensure_cell_paragraphs(l.shapes);
}

bool ends_with_pptx(std::string_view name) {
  constexpr std::string_view ext = ".pptx";
  if (name.size() < ext.size()) return false;
  // The size test above keeps this subtraction from wrapping around for short names.
  std::string_view tail = name.substr(name.size() - ext.size());
  for (std::size_t i = 0; i < ext.size(); ++i) {
    char c = tail[i];
    // Folds ASCII letters by hand, so the answer does not depend on the locale.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != ext[i]) return false;
  }
  return true;
}

std::optional<std::uint8_t> date_format_number(std::string_view key) {
  if (!key.empty() && key.front() == '+') key.remove_prefix(1);
  if (key.empty()) return std::nullopt;
  unsigned value = 0;
  for (char c : key) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<unsigned>(c - '0');
    // Tested after each digit, so value is at most 255 * 10 + 9 = 2559 here and a long key cannot
    // overflow it. "300" passes at 3 and 30, then stops; leading zeros keep the value at 0.
    if (value > 255) return std::nullopt;
  }
  return static_cast<std::uint8_t>(value);
}

// The length of a Unicode white-space character at the start of `s`, or 0.
std::size_t white_space_at(std::string_view s) {
  // Plain char may be signed; without the cast a byte such as 0xC2 could turn negative and match
  // none of the comparisons below.
  auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  if (s.empty()) return 0;
  const unsigned char c = b(0);
  if (c == ' ' || (c >= 0x09 && c <= 0x0D)) return 1;
  if (s.size() >= 2 && c == 0xC2 && (b(1) == 0x85 || b(1) == 0xA0)) return 2;
  if (s.size() >= 3 && c == 0xE1 && b(1) == 0x9A && b(2) == 0x80) return 3;  // U+1680
  if (s.size() >= 3 && c == 0xE2 && b(1) == 0x80 &&
      ((b(2) >= 0x80 && b(2) <= 0x8A) || b(2) == 0xA8 || b(2) == 0xA9 || b(2) == 0xAF))
    return 3;  // U+2000..U+200A, U+2028, U+2029, U+202F
  if (s.size() >= 3 && c == 0xE2 && b(1) == 0x81 && b(2) == 0x9F) return 3;  // U+205F
  if (s.size() >= 3 && c == 0xE3 && b(1) == 0x80 && b(2) == 0x80) return 3;  // U+3000
  return 0;
}

// The same for a white-space character that ends `s`.
std::size_t white_space_before_end(std::string_view s) {
  // The match has to span the whole tail. For a string ending in C2 A0, length 1 sees a lone A0
  // and fails, then length 2 matches.
  for (std::size_t len = 1; len <= 3 && len <= s.size(); ++len) {
    std::string_view tail = s.substr(s.size() - len);
    if (white_space_at(tail) == len) return len;
  }
  return 0;
}

}  // namespace

std::expected<OpenDocument, CoreError> document_from_presentation(PresentationData data) {
  return document_from_presentation(presentation_from_data(std::move(data)));
}

std::expected<OpenDocument, CoreError> document_from_presentation(Presentation p) {
  // Has to come before the table pass, whose recursion relies on the depth limit checked here.
  if (auto fault = check_loaded_presentation(p)) return std::unexpected(error::InvalidDocument{std::move(*fault)});
  ensure_table_paragraphs(p);
  // A custom show may name slides the file does not hold. The document
  // never keeps such ids: an edit would drop them, and its undo, putting
  // them back, would be refused.
  prune_custom_shows(p);
  return OpenDocument{std::move(p), std::nullopt, std::nullopt};
}

std::expected<OpenedPackage, CoreError> open_package_document(const PackageIo& io, ByteView bytes,
                                                              std::string name) {
  auto read = io.read_pptx(bytes);
  if (!read) return std::unexpected(error::InvalidFile{std::move(read).error()});
  auto document = document_from_presentation(std::move(read->presentation));
  if (!document) return std::unexpected(std::move(document).error());
  document->name = std::move(name);
  document->package_source = std::move(read->source);
  return OpenedPackage{std::move(*document), std::move(read->warnings)};
}

std::string suggested_pptx_name(const std::optional<std::string>& name) {
  if (!name || name->empty()) return "Untitled.pptx";
  if (ends_with_pptx(*name)) return *name;
  const std::size_t dot = name->rfind('.');
  // A name whose one dot comes first, such as ".key", leaves an empty stem and becomes ".pptx".
  return (dot == std::string::npos ? *name : name->substr(0, dot)) + ".pptx";
}

std::string suggested_theme_name(std::string_view theme_name) {
  while (std::size_t n = white_space_at(theme_name)) theme_name.remove_prefix(n);
  while (std::size_t n = white_space_before_end(theme_name)) theme_name.remove_suffix(n);
  return std::string(theme_name.empty() ? std::string_view("Theme") : theme_name) + ".thmx";
}

std::map<std::uint8_t, std::string> date_texts_by_number(const std::map<std::string, std::string>& texts) {
  std::map<std::uint8_t, std::string> out;
  for (const auto& [key, text] : texts) {
    // Assignment overwrites, which is what lets the later key win: "+07" sorts before "7", so the
    // text of "7" stays. Inserting would keep the first.
    if (auto number = date_format_number(key)) out[*number] = text;
  }
  return out;
}

void apply_save_view(ViewProps& view, const std::optional<ViewKind>& last_view,
                     const std::optional<ViewState>& state) {
  if (last_view) view.last_view = *last_view;
  if (!state) return;
  auto zoom_range = [](std::uint32_t v) { return std::clamp<std::uint32_t>(v, 10, 400); };
  // Unlike the three values below, a missing zoom is written too: it clears the one the view had.
  view.zoom = state->zoom ? std::optional<std::uint32_t>(zoom_range(*state->zoom)) : std::nullopt;
  if (state->sorter_zoom) view.sorter_zoom = zoom_range(*state->sorter_zoom);
  if (state->restored_left) view.restored_left = std::min<std::uint32_t>(*state->restored_left, 100000);
  if (state->restored_top) view.restored_top = std::min<std::uint32_t>(*state->restored_top, 100000);
}

}  // namespace dravo::core
