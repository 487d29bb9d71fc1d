#pragma once
// The placeholders of the standard layouts: for every layout kind the
// placeholders a layout of that kind holds, built from a master's
// placeholders and text styles and the slide size.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/design/default_master.hpp"
#include "model/values/layout_kind.hpp"

namespace dravo {

// What the layout helpers read of a slide master.
struct MasterPlaceholders {
  std::span<const PlaceholderDef> placeholders;
  const TextStyles& text_styles;
};

// A frame given on the reference slide, x, y, cx, cy in EMU.
struct ReferenceFrame {
  std::int64_t x, y, cx, cy;
};

// The placeholder a layout holds for the kind and index: a copy of the
// master's placeholder of the kind's class (kind and index replaced, not
// text only), or one built from the master's text styles with the frame and
// body settings of the default master for the slide size.
PlaceholderDef layout_placeholder(const MasterPlaceholders& master, std::int64_t width, std::int64_t height,
                                  PlaceholderKind kind, std::uint32_t idx);

// The body placeholder of that index; with a frame, the frame scaled to the
// slide size.
PlaceholderDef body_placeholder_with_frame(const MasterPlaceholders& master, std::int64_t width,
                                           std::int64_t height, std::uint32_t idx,
                                           std::optional<ReferenceFrame> frame);

// The placeholders of the standard layout of the kind, in order, ending
// with the date (idx 10), footer (11) and slide number (12).
std::vector<PlaceholderDef> standard_layout_placeholders(const LayoutKind& kind, const MasterPlaceholders& master,
                                                         std::int64_t width, std::int64_t height);

// The placeholder a new slide's date, footer or slide-number shape is built
// from: the first of exactly that kind in the layout, else in the master,
// else the default master's for the slide size with idx 10, 11 or 12.
PlaceholderDef header_footer_placeholder(std::span<const PlaceholderDef> layout,
                                         std::span<const PlaceholderDef> master, PlaceholderKind kind,
                                         std::int64_t width, std::int64_t height);

// The kind a layout type of a presentation file reads as ("title", "obj"
// and "tx", "secHead", "twoObj", "twoTxTwoObj", "titleOnly", "blank",
// "objTx", "picTx", "vertTx", "vertTitleAndTx"); none for any other type.
std::optional<LayoutKind> layout_kind_from_pptx_type(std::string_view type);

// The layout type a kind is written as: "title", "obj", "secHead" …; "cust"
// for a custom kind.
std::string_view layout_pptx_type(const LayoutKind& kind);

// "Title Slide", "Title and Content" …; a custom kind's own name.
std::string layout_kind_display_name(const LayoutKind& kind);

// A layout's name when it has one, else the display name of its kind.
template <class Layout>
std::string layout_display_name(const Layout& layout) {
  return layout.name.empty() ? layout_kind_display_name(layout.kind) : layout.name;
}

// The view of any master record with `placeholders` and `text_styles`.
template <class Master>
MasterPlaceholders master_placeholders_of(const Master& master) {
  return MasterPlaceholders{master.placeholders, master.text_styles};
}

}  // namespace dravo
