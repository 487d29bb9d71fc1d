#pragma once
// Window labels: "main", "doc-" + number, "audience" and "audience-" + a
// document window's label. Document windows may run every command of the
// application; any other label runs none.

#include <string_view>

namespace dravo::shell {

// "main", or "doc-" followed by at least one more byte.
bool is_document_window_label(std::string_view label);

// "main", "doc-" + decimal digits, "audience", or "audience-" + one of the
// two document forms: the labels a window may be created with.
bool is_window_label(std::string_view label);

}  // namespace dravo::shell
