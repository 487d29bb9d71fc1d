/*
 * Carries placeholder shapes over to another layout's definitions, or puts them back to their own.
 * Both operations trace a shape to its origin through the same lookup, edit the caller's list in
 * place and put newly built shapes before the existing ones. Switching first pairs shapes with
 * target definitions, then rewrites or drops shapes, and last builds what is still missing;
 * resetting overwrites without asking whether the user changed anything.
 */
#include "model/slide/layout_switch.hpp"

#include <algorithm>
#include <optional>

namespace dravo {
namespace {

using P = PlaceholderKind;

// The numbers matter: is_title_or_content tests for 0 and 1 with a single comparison, so a new
// family must be numbered above 1 unless it counts as title or content.
int family(P k) {
  switch (k) {
    case P::title:
    case P::centeredTitle: return 0;
    case P::subtitle:
    case P::body:
    case P::picture:
    case P::chart:
    case P::table: return 1;
    case P::dateTime: return 2;
    case P::footer: return 3;
    case P::slideNumber: return 4;
  }
  return 5;
}

// A missing index counts as 0, the counterpart of switch_placeholders storing index 0 as no index.
std::uint32_t index_of(const Shape& s) { return s.placeholder_idx.value_or(0); }

// The definition a placeholder shape came from: by index within its family
// (when it has an index), then by kind, then by family.
const PlaceholderDef* source_def(const Shape& s, std::span<const PlaceholderDef> defs) {
  // The caller must have checked that the shape is a placeholder; the optional is read unchecked.
  const P kind = *s.placeholder;
  auto first = [&](auto pred) -> const PlaceholderDef* {
    auto it = std::find_if(defs.begin(), defs.end(), pred);
    return it == defs.end() ? nullptr : &*it;
  };
  if (s.placeholder_idx) {
    if (auto* d = first([&](const PlaceholderDef& d) { return d.idx == *s.placeholder_idx && family(d.kind) == family(kind); }))
      return d;
  }
  if (auto* d = first([&](const PlaceholderDef& d) { return d.kind == kind; })) return d;
  return first([&](const PlaceholderDef& d) { return family(d.kind) == family(kind); });
}

// Any character counts, even a single space; paragraphs and runs that are present but empty do
// not.
bool has_text(const TextBody& body) {
  for (const TextParagraph& p : body.paragraphs) {
    for (const TextRun& r : p.runs) {
      if (!r.text.empty()) return true;
    }
  }
  return false;
}

// An empty placeholder: an auto shape whose text (if any) has no text.
bool is_empty_placeholder(const Shape& s) {
  const auto* a = std::get_if<ShapeAuto>(&s.kind);
  if (!a) return false;
  return !a->text || !has_text(*a->text);
}

}  // namespace

bool same_placeholder_family(PlaceholderKind a, PlaceholderKind b) { return family(a) == family(b); }
bool is_title_or_content(PlaceholderKind k) { return family(k) <= 1; }

void switch_placeholders(std::vector<Shape>& shapes, std::span<const PlaceholderDef> from,
                         std::span<const PlaceholderDef> to, const PlaceholderShapeBuilder& build) {
  // The largest size_t, which cannot be a position in the target list.
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::vector<std::size_t> match(shapes.size(), kNone);
  std::vector<bool> taken(to.size(), false);
  // One greedy round in list order. Matched shapes and taken definitions are skipped, so a
  // definition serves at most one shape, and the rule is called only for placeholder shapes, which
  // lets it dereference the kind.
  auto pass = [&](auto rule) {
    for (std::size_t i = 0; i < shapes.size(); ++i) {
      if (!shapes[i].placeholder || match[i] != kNone) continue;
      for (std::size_t d = 0; d < to.size(); ++d) {
        if (!taken[d] && rule(shapes[i], to[d])) {
          match[i] = d;
          taken[d] = true;
          break;
        }
      }
    }
  };
  // Each rule runs over the whole list before the next, looser one. With bodies of index 2 and 1
  // and a single target body 1, the second shape gets it although the first comes earlier.
  pass([](const Shape& s, const PlaceholderDef& d) { return d.kind == *s.placeholder && d.idx == index_of(s); });
  pass([](const Shape& s, const PlaceholderDef& d) { return d.kind == *s.placeholder; });
  pass([](const Shape& s, const PlaceholderDef& d) { return family(d.kind) == family(*s.placeholder); });

  std::vector<Shape> kept;
  kept.reserve(shapes.size());
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    Shape& s = shapes[i];
    if (!s.placeholder) {
      kept.push_back(std::move(s));
      continue;
    }
    if (match[i] == kNone) {
      // Dates, footers and slide numbers without a match are kept even when empty.
      if (is_title_or_content(*s.placeholder) && is_empty_placeholder(s)) continue;
      kept.push_back(std::move(s));
      continue;
    }
    const PlaceholderDef& target = to[match[i]];
    // The origin is looked up from the shape's old kind and index, so this has to come before they
    // are overwritten below.
    if (const PlaceholderDef* origin = source_def(s, from)) {
      // Frame and body defaults are judged separately: a shape the user moved keeps its frame but
      // can still take the new text defaults.
      if (s.transform == origin->transform) s.transform = target.transform;
      if (auto* a = std::get_if<ShapeAuto>(&s.kind); a && a->text && a->text->props == origin->body_defaults)
        a->text->props = target.body_defaults;
    }
    s.placeholder = target.kind;
    s.placeholder_idx = target.idx == 0 ? std::nullopt : std::optional<std::uint32_t>(target.idx);
    kept.push_back(std::move(s));
  }

  // The front of the list is the back of the stacking order, so built shapes go in first.
  std::vector<Shape> out;
  for (std::size_t d = 0; d < to.size(); ++d) {
    if (!taken[d] && is_title_or_content(to[d].kind)) out.push_back(build(to[d]));
  }
  for (Shape& s : kept) out.push_back(std::move(s));
  shapes = std::move(out);
}

void reset_placeholders(std::vector<Shape>& shapes, std::span<const PlaceholderDef> defs,
                        const PlaceholderShapeBuilder& build) {
  std::vector<std::pair<PlaceholderKind, std::uint32_t>> present;
  for (Shape& s : shapes) {
    if (!s.placeholder) continue;
    const PlaceholderDef* def = source_def(s, defs);
    if (!def) continue;
    // Records the definition found, not the shape's own kind and index, so a shape matched only by
    // family still counts as filling it.
    present.emplace_back(def->kind, def->idx);
    s.transform = def->transform;
    auto* a = std::get_if<ShapeAuto>(&s.kind);
    if (!a || !a->text) continue;
    a->text->props = def->body_defaults;
    for (TextParagraph& p : a->text->paragraphs) {
      // Only these direct settings are cleared; others, such as the paragraph level, survive,
      // whereas run formatting is replaced whole.
      p.props.alignment.reset();
      p.props.bullet.reset();
      p.props.spacing_before.reset();
      p.props.spacing_after.reset();
      p.props.line_spacing.reset();
      for (TextRun& r : p.runs) r.props = RunProperties{};
    }
  }
  std::vector<Shape> added;
  for (const PlaceholderDef& d : defs) {
    if (!is_title_or_content(d.kind)) continue;
    if (std::find(present.begin(), present.end(), std::pair{d.kind, d.idx}) != present.end()) continue;
    added.push_back(build(d));
  }
  if (added.empty()) return;
  for (Shape& s : shapes) added.push_back(std::move(s));
  shapes = std::move(added);
}

}  // namespace dravo
