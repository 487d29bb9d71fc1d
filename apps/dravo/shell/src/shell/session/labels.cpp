/*
 * Sorts labels by byte comparison: the document test takes any bytes after "doc-", the creation
 * test takes only digits there.
 */
#include "shell/session/labels.hpp"

#include <algorithm>

namespace dravo::shell {

namespace {

bool numbered_document_label(std::string_view label) {
  // all_of holds for an empty range, so a bare "doc-" is refused by its length.
  if (!label.starts_with("doc-") || label.size() == 4) return false;
  auto digits = label.substr(4);
  return std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

bool is_document_window_label(std::string_view label) {
  return label == "main" || (label.starts_with("doc-") && label.size() > 4);
}

bool is_window_label(std::string_view label) {
  if (label == "main" || label == "audience" || numbered_document_label(label)) return true;
  if (!label.starts_with("audience-")) return false;
  // The 9 is the length of "audience-": "audience-doc-3" leaves "doc-3".
  auto owner = label.substr(9);
  return owner == "main" || numbered_document_label(owner);
}

}  // namespace dravo::shell
