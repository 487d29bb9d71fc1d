#pragma once
// Writing model text bodies back as DrawingML: body properties with their
// autofit child, paragraphs with the indents their bullets need, runs split
// at line breaks, fields with their fixed ids, and run properties.
//
// The date texts of a save travel in the writing context: install_date_texts
// puts a save's table in place and hands back the previous one, which
// restore_date_texts (or a DateTextsScope) puts back on every exit.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pptx/drawing/context.hpp"
#include "pptx/link/hyperlink.hpp"
#include "model/text/body_props.hpp"
#include "model/text/paragraph_props.hpp"
#include "model/text/run_props.hpp"
#include "model/text/text_body.hpp"

namespace dravo::pptx {

// What a run's hyperlink becomes in the part being written (the resolver
// holds whatever context it needs); nothing, or an empty resolver, writes
// the run without a link.
using LinkResolver = std::function<std::optional<HlinkAttrs>(const Hyperlink&)>;

inline constexpr std::string_view kSlideNumberFieldId = "{9D3A5A06-5E21-4C21-9D1E-4F8B8A0E2C3D}";
inline constexpr std::string_view kDateTimeFieldId = "{B6F15528-21DE-4FAA-801E-634DDDAF4B2B}";
inline constexpr std::string_view kOtherFieldId = "{3A7E6C1D-2B8F-4E59-9C1A-6D0F5B2E8A47}";

// The whole body under `name` ("p:txBody" for shapes): a:bodyPr, an empty
// a:lstStyle, the paragraphs (one empty a:p when there are none).
void write_text_body(DrawingWriteContext& ctx, std::string_view name, const TextBody& body,
                     const LinkResolver& links);

// a:bodyPr with its autofit child; `east_asian_vertical` writes vert="eaVert".
void write_body_props(DrawingWriteContext& ctx, const BodyProps& props, bool east_asian_vertical);

// a:noAutofit, a:spAutoFit or a:normAutofit (scale and reduction only where
// they are not 100000 and 0).
void write_autofit(DrawingWriteContext& ctx, const BodyProps& props);

// The four insets, left, top, right, bottom, as decimal texts.
std::array<std::string, 4> format_insets(const BodyProps& props);

// One a:p.
void write_paragraph(DrawingWriteContext& ctx, const TextParagraph& paragraph, const LinkResolver& links);

// The attributes of a paragraph-properties element: marL, lvl (only with
// `with_level`), indent, algn.
std::vector<std::pair<std::string, std::string>> write_paragraph_props(const TextParagraphProps& props,
                                                                       bool with_level);

// The spacing and bullet children of a paragraph-properties element.
void write_paragraph_props_children(DrawingWriteContext& ctx, const TextParagraphProps& props);

void write_text_spacing(DrawingWriteContext& ctx, std::string_view name, const TextSpacing& spacing);

// A run-properties element (a:rPr, a:defRPr): nothing when there is nothing
// to say, no link and no `force`.
void write_run_props(DrawingWriteContext& ctx, std::string_view name, const RunProperties& props, bool force,
                     const std::optional<HlinkAttrs>& link);

// The DrawingML tokens of an alignment ("l", "ctr", "r", "just") and of an
// anchor ("t", "ctr", "b").
std::string_view alignment_token(Alignment a);
std::string_view anchor_token(TextAnchor a);

// The typeface text of a font: the named face, or the theme token the run
// reader maps back to the same slot ("+mj-lt", "+mn-ea", ...).
std::string font_typeface(const FontFace& font);

// Puts `texts` in force and returns the table it replaces.
DateTexts install_date_texts(DrawingWriteContext& ctx, DateTexts texts);
void restore_date_texts(DrawingWriteContext& ctx, DateTexts previous);

// The text of the date field of that format in the table in force.
std::optional<std::string> date_text_for_format(const DrawingWriteContext& ctx, std::uint8_t format);

// Installs a save's date texts for a scope; the previous table comes back
// when the scope ends, by return or by error alike.
class DateTextsScope {
 public:
  DateTextsScope(DrawingWriteContext& ctx, DateTexts texts)
      : ctx_(ctx), saved_(install_date_texts(ctx, std::move(texts))) {}
  ~DateTextsScope() { restore_date_texts(ctx_, std::move(saved_)); }
  DateTextsScope(const DateTextsScope&) = delete;
  DateTextsScope& operator=(const DateTextsScope&) = delete;

 private:
  DrawingWriteContext& ctx_;
  DateTexts saved_;
};

}  // namespace dravo::pptx
