/*
 * Defines a small document model whose types carry their JSON keys in json_declaration overloads,
 * makes one large value of it, and reads JSON text back into it through simdjson. generated()
 * makes the value on first use and generated_text() writes it out through those declarations;
 * simdjson_doc::read hands a text to a Builder, which descends from Doc through slides, shapes and
 * paragraphs to runs. Keys and required members are stated both in the declarations and in
 * Builder, and must change together. A Builder keeps scratch lists, so it serves one read at a
 * time.
 */
#pragma once
// The JSON benchmarks' document record (slides, shapes, paragraphs, runs,
// media, with defaulted and optional members), its generated value, and the
// same record built by hand with simdjson's on-demand reader: shared by the
// benchmark against the peers and the experiment with arena storage.

#include <simdjson.h>

#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "json/json.hpp"

namespace bench_doc {

using dravo::json::field;
using dravo::json::For;

// generate() fills these members by position, so their order matters. The initializers are also
// the values that remain when Builder finds no rotationDeg, flipH or flipV in the text.
struct Transform {
  std::int64_t x = 0, y = 0, w = 0, h = 0;
  double rotation = 0;
  bool flip_h = false, flip_v = false;
  friend bool operator==(const Transform&, const Transform&) = default;
};
constexpr auto json_declaration(For<Transform>) {
  return dravo::json::record<Transform>(
      "Transform", field("x", &Transform::x), field("y", &Transform::y), field("w", &Transform::w),
      field("h", &Transform::h), field("rotationDeg", &Transform::rotation).defaulted(),
      field("flipH", &Transform::flip_h).defaulted().omit_if_default(),
      field("flipV", &Transform::flip_v).defaulted().omit_if_default());
}

// Builder::alignment casts a position in its name list to this type and generate() casts 0 to 3,
// so the order here, in the names below and in kAlign must agree.
enum class Align { Left, Center, Right, Justify };
constexpr auto json_declaration(For<Align>) {
  return dravo::json::unit_enum<Align>("Alignment", "left", "center", "right", "justify");
}

struct Run {
  std::string text;
  std::optional<double> size;
  bool bold = false;
  friend bool operator==(const Run&, const Run&) = default;
};
constexpr auto json_declaration(For<Run>) {
  return dravo::json::record<Run>("TextRun", field("text", &Run::text),
                                  field("size", &Run::size).optional().omit_if_default(),
                                  field("bold", &Run::bold).defaulted().omit_if_default());
}

struct Paragraph {
  std::vector<Run> runs;
  Align align = Align::Left;
  std::uint32_t level = 0;
  friend bool operator==(const Paragraph&, const Paragraph&) = default;
};
constexpr auto json_declaration(For<Paragraph>) {
  return dravo::json::record<Paragraph>("TextParagraph", field("runs", &Paragraph::runs),
                                        field("alignment", &Paragraph::align).defaulted(),
                                        field("level", &Paragraph::level).defaulted());
}

struct Rgb {
  std::uint32_t value = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};
constexpr auto json_declaration(For<Rgb>) { return dravo::json::record<Rgb>("Rgb", field("rgb", &Rgb::value)); }
struct NoFill {
  friend bool operator==(NoFill, NoFill) = default;
};
// The first alternative is the default, so a new Shape has NoFill. The inherited constructors let
// an Rgb be assigned straight to a Fill, and comparing two fills uses the variant's operator==,
// which needs the one NoFill declares.
struct Fill : std::variant<NoFill, Rgb> {
  using variant::variant;
};
constexpr auto json_declaration(For<Fill>) {
  return dravo::json::kind_value<Fill>("Fill", dravo::json::unit("none"), dravo::json::value("solid"));
}

struct Shape {
  std::uint64_t id = 0;
  std::string name;
  Transform transform;
  Fill fill;
  std::vector<double> adjust;
  std::vector<Paragraph> paragraphs;
  friend bool operator==(const Shape&, const Shape&) = default;
};
constexpr auto json_declaration(For<Shape>) {
  return dravo::json::record<Shape>("Shape", field("id", &Shape::id), field("name", &Shape::name),
                                    field("transform", &Shape::transform), field("fill", &Shape::fill),
                                    field("adjust", &Shape::adjust).defaulted(),
                                    field("paragraphs", &Shape::paragraphs).defaulted());
}

struct Slide {
  std::uint64_t id = 0;
  std::vector<Shape> shapes;
  std::optional<std::string> notes;
  bool hidden = false;
  friend bool operator==(const Slide&, const Slide&) = default;
};
constexpr auto json_declaration(For<Slide>) {
  return dravo::json::record<Slide>("Slide", field("id", &Slide::id), field("shapes", &Slide::shapes),
                                    field("notes", &Slide::notes).optional(),
                                    field("hidden", &Slide::hidden).defaulted());
}

struct Media {
  std::uint32_t id = 0;
  std::string content_type;
  std::string data;
  friend bool operator==(const Media&, const Media&) = default;
};
constexpr auto json_declaration(For<Media>) {
  return dravo::json::record<Media>("MediaEntry", field("id", &Media::id),
                                    field("contentType", &Media::content_type), field("data", &Media::data));
}

struct Doc {
  std::string title;
  std::vector<Slide> slides;
  std::vector<Media> media;
  friend bool operator==(const Doc&, const Doc&) = default;
};
constexpr auto json_declaration(For<Doc>) {
  return dravo::json::record<Doc>("PresentationData", field("title", &Doc::title), field("slides", &Doc::slides),
                                  field("media", &Doc::media));
}

// Makes 3200 slides of 13 ids each (the slide, then its 12 shapes), so slide ids run 1, 14, 27 and
// the last shape has 41600. The seed is fixed, so each run of the program gets the same value.
inline Doc generate() {
  std::mt19937_64 rng(1234);
  auto word = [&] {
    static const char* words[] = {"alpha", "Quarterly", "results", "growth", "ünit", "team", "€ budget", "plan",
                                  "A \"quoted\" word", "line\nbreak", "x", "overview"};
    return std::string(words[rng() % 12]);
  };
  // Ranges from -1000 to about 1006: a draw of 0 gives -1000 and one of 997000 gives 0. Unless the
  // draw is a multiple of 997, the result has no short decimal form, so its text is long.
  auto real = [&] { return static_cast<double>(rng() % 2000000) / 997.0 - 1000.0; };
  Doc d;
  d.title = "Generated deck";
  std::uint64_t id = 1;
  for (int s = 0; s < 3200; ++s) {
    Slide slide;
    slide.id = id++;
    if (s % 3 == 0) slide.notes = word() + " " + word();
    for (int k = 0; k < 12; ++k) {
      Shape sh;
      sh.id = id++;
      sh.name = "Shape " + std::to_string(k);
      sh.transform = {static_cast<std::int64_t>(rng() % 12192000), static_cast<std::int64_t>(rng() % 6858000),
                      static_cast<std::int64_t>(rng() % 5000000), static_cast<std::int64_t>(rng() % 3000000),
                      k % 4 == 0 ? real() : 0.0, k % 5 == 0, false};
      if (k % 2) sh.fill = Rgb{static_cast<std::uint32_t>(rng() & 0xFFFFFF)};
      // The bound is drawn anew at each test: draws of 2 and then 1 give one number, and no list
      // goes past three.
      for (int a = 0; a < static_cast<int>(rng() % 4); ++a) sh.adjust.push_back(real());
      for (int p = 0; p < 2; ++p) {
        Paragraph para;
        para.align = static_cast<Align>(rng() % 4);
        para.level = static_cast<std::uint32_t>(rng() % 3);
        for (int r = 0; r < 2; ++r)
          para.runs.push_back(Run{word() + " " + word(), r ? std::optional<double>(1800 + (rng() % 40) * 100) : std::nullopt,
                                  r == 1});
        sh.paragraphs.push_back(std::move(para));
      }
      slide.shapes.push_back(std::move(sh));
    }
    d.slides.push_back(std::move(slide));
  }
  static const char b64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  for (std::uint32_t m = 1; m <= 4; ++m) {
    Media media{m, "image/png", std::string(1u << 20, 'A')};
    // The mask keeps the index within 0 to 63, so the array's closing zero byte is never picked,
    // and none of the characters needs escaping in JSON.
    for (auto& c : media.data) c = b64[rng() & 63];
    d.media.push_back(std::move(media));
  }
  return d;
}

// The generated document and the text written from it, made once.
inline const Doc& generated() {
  // Built on the first call and kept to the program's end, so the reference stays valid. A first
  // call inside a timed loop would time the building too.
  static const Doc d = generate();
  return d;
}
inline const std::string& generated_text() {
  static const std::string t = dravo::json::to_json(generated());
  return t;
}

}  // namespace bench_doc

// The same record built by hand with simdjson's on-demand reader: every
// member matched by its key in any order, the same defaults and optional
// members, required members and duplicates checked, integers checked
// against their widths. Lists are gathered in one scratch list per element
// type, kept across reads, and moved into a list of their exact size, as
// our reader sizes its lists; so both make the same allocations.
namespace simdjson_doc {

namespace od = simdjson::ondemand;
using simdjson::error_code;

// Leaves the enclosing function or lambda with the error when `expr` yields one; SUCCESS is zero
// and falls through. Commas in `expr` must stand inside parentheses, as in the call in fill().
#define PEER_TRY(expr)                                        \
  do {                                                        \
    if (auto peer_err_ = (expr); peer_err_) return peer_err_; \
  } while (0)

// Reads by recursive descent: the function for a record gives members() a lambda that matches its
// keys, and list() calls such functions for its elements. The first error ends the read and is
// passed up unchanged, which can leave the target partly filled.
class Builder {
 public:
  // The mask 7 is 1 + 2 + 4: all three members are required, so a successful read replaces
  // everything in `out`, whatever it held.
  error_code read(od::document& d, bench_doc::Doc& out) {
    return members(d, 7, [&](std::string_view key, od::value v, unsigned& seen) -> error_code {
      if (key == "title") return once(seen, 1, text(v, out.title));
      if (key == "slides") return once(seen, 2, list(v, slides_, out.slides, &Builder::slide));
      if (key == "media") return once(seen, 4, list(v, media_, out.media, &Builder::media));
      // An unknown key is no error: its value is left untouched, and the on-demand iterator steps
      // over it when the loop in members() advances.
      return simdjson::SUCCESS;
    });
  }

 private:
  // Every member of the object `v` handed to `member` with its key, in the
  // text's order; then whether the members of the bits in `all` were there.
  template <class V, class Member>
  static error_code members(V& v, unsigned all, Member&& member) {
    od::object o;
    PEER_TRY(v.get_object().get(o));
    // One bit per known member. For a slide with just id and notes, `seen` becomes 1 | 4 = 5;
    // against the mask 3 that leaves 1, so the missing shapes give NO_SUCH_FIELD.
    unsigned seen = 0;
    for (auto f : o) {
      std::string_view key;
      PEER_TRY(f.unescaped_key().get(key));
      od::value fv;
      PEER_TRY(f.value().get(fv));
      PEER_TRY(member(key, fv, seen));
    }
    return required(seen, all);
  }
  // A member's reading, `read`, unless the member came before.
  static error_code once(unsigned& seen, unsigned bit, error_code read) {
    // `read` is a finished result: the argument was evaluated before this call, so a repeated
    // member has already been read over the first when it is refused. The refusal also takes
    // precedence over an error from that second reading.
    if (seen & bit) return simdjson::INCORRECT_TYPE;  // a duplicate member
    seen |= bit;
    return read;
  }
  static error_code required(unsigned seen, unsigned all) {
    return (seen & all) == all ? simdjson::SUCCESS : simdjson::NO_SUCH_FIELD;
  }
  static error_code text(od::value v, std::string& out) {
    std::string_view s;
    PEER_TRY(v.get_string().get(s));
    // The view points into the parser's string buffer, which the next iterate reuses, so the
    // characters are copied.
    out.assign(s);
    return simdjson::SUCCESS;
  }
  static error_code optional_text(od::value v, std::optional<std::string>& out) {
    if (v.is_null()) {
      out.reset();
      return simdjson::SUCCESS;
    }
    return text(v, out.emplace());
  }
  static error_code optional_number(od::value v, std::optional<double>& out) {
    if (v.is_null()) {
      out.reset();
      return simdjson::SUCCESS;
    }
    return v.get_double().get(out.emplace());
  }
  template <class I>
  static error_code integer(od::value v, I& out) {
    if constexpr (std::is_unsigned_v<I>) {
      std::uint64_t n;
      PEER_TRY(v.get_uint64().get(n));
      // For uint32 a value of 4294967296 is refused here, where the cast would wrap it to 0; for
      // uint64 the test cannot be true.
      if (n > std::numeric_limits<I>::max()) return simdjson::NUMBER_OUT_OF_RANGE;
      out = static_cast<I>(n);
    } else {
      std::int64_t n;
      PEER_TRY(v.get_int64().get(n));
      // The signed targets here are int64, so the cast changes nothing; a narrower one would need
      // a range test as above.
      out = static_cast<I>(n);
    }
    return simdjson::SUCCESS;
  }
  // Elements gathered in `scratch`, then moved into `out` at their count.
  template <class T>
  error_code list(od::value v, std::vector<T>& scratch, std::vector<T>& out,
                  error_code (Builder::*element)(od::value, T&)) {
    od::array a;
    PEER_TRY(v.get_array().get(a));
    // Drops what a failed read may have left behind. No element type here contains itself, so
    // nested lists fill other scratch lists and the reference from emplace_back below stays valid
    // while its element is read.
    scratch.clear();
    for (auto e : a) {
      od::value ev;
      PEER_TRY(e.get(ev));
      // Each element starts fresh, so members missing from the text keep their initializers
      // although the scratch list is reused.
      PEER_TRY((this->*element)(ev, scratch.emplace_back()));
    }
    out.clear();
    // The growing was done in the scratch list: a fresh `out` gets one allocation for its count,
    // or none for an empty list. Moving the elements hands over the memory of their lists instead
    // of copying it.
    out.reserve(scratch.size());
    out.insert(out.end(), std::make_move_iterator(scratch.begin()), std::make_move_iterator(scratch.end()));
    scratch.clear();
    return simdjson::SUCCESS;
  }
  error_code number(od::value v, double& out) { return v.get_double().get(out); }

  error_code slide(od::value v, bench_doc::Slide& out) {
    return members(v, 3, [&](std::string_view key, od::value fv, unsigned& seen) -> error_code {
      if (key == "id") return once(seen, 1, integer(fv, out.id));
      if (key == "shapes") return once(seen, 2, list(fv, shapes_, out.shapes, &Builder::shape));
      if (key == "notes") return once(seen, 4, optional_text(fv, out.notes));
      if (key == "hidden") return once(seen, 8, fv.get_bool().get(out.hidden));
      return simdjson::SUCCESS;
    });
  }

  error_code shape(od::value v, bench_doc::Shape& out) {
    return members(v, 15, [&](std::string_view key, od::value fv, unsigned& seen) -> error_code {
      if (key == "id") return once(seen, 1, integer(fv, out.id));
      if (key == "name") return once(seen, 2, text(fv, out.name));
      if (key == "transform") return once(seen, 4, transform(fv, out.transform));
      if (key == "fill") return once(seen, 8, fill(fv, out.fill));
      if (key == "adjust") return once(seen, 16, list(fv, adjust_, out.adjust, &Builder::number));
      if (key == "paragraphs") return once(seen, 32, list(fv, paragraphs_, out.paragraphs, &Builder::paragraph));
      return simdjson::SUCCESS;
    });
  }

  error_code transform(od::value v, bench_doc::Transform& out) {
    return members(v, 15, [&](std::string_view key, od::value fv, unsigned& seen) -> error_code {
      if (key == "x") return once(seen, 1, integer(fv, out.x));
      if (key == "y") return once(seen, 2, integer(fv, out.y));
      if (key == "w") return once(seen, 4, integer(fv, out.w));
      if (key == "h") return once(seen, 8, integer(fv, out.h));
      if (key == "rotationDeg") return once(seen, 16, fv.get_double().get(out.rotation));
      if (key == "flipH") return once(seen, 32, fv.get_bool().get(out.flip_h));
      if (key == "flipV") return once(seen, 64, fv.get_bool().get(out.flip_v));
      return simdjson::SUCCESS;
    });
  }

  // {"kind":"none"} or {"kind":"solid","value":{"rgb":N}}, members in any order.
  error_code fill(od::value v, bench_doc::Fill& out) {
    od::object o;
    PEER_TRY(v.get_object().get(o));
    std::string_view kind;
    // `kind` decides whether `value` is read at all, and either may come first in the text, so
    // both are looked up by name instead of taken in order.
    PEER_TRY(o.find_field_unordered("kind").get_string().get(kind));
    if (kind == "none") {
      out = bench_doc::NoFill{};
      return simdjson::SUCCESS;
    }
    if (kind != "solid") return simdjson::INCORRECT_TYPE;
    od::value rgb;
    PEER_TRY(o.find_field_unordered("value").get(rgb));
    bench_doc::Rgb value;
    PEER_TRY(members(rgb, 1, [&](std::string_view key, od::value fv, unsigned& seen) -> error_code {
      if (key == "rgb") return once(seen, 1, integer(fv, value.value));
      return simdjson::SUCCESS;
    }));
    out = value;
    return simdjson::SUCCESS;
  }

  error_code paragraph(od::value v, bench_doc::Paragraph& out) {
    return members(v, 1, [&](std::string_view key, od::value fv, unsigned& seen) -> error_code {
      if (key == "runs") return once(seen, 1, list(fv, runs_, out.runs, &Builder::run));
      if (key == "alignment") return once(seen, 2, alignment(fv, out.align));
      if (key == "level") return once(seen, 4, integer(fv, out.level));
      return simdjson::SUCCESS;
    });
  }

  static error_code alignment(od::value v, bench_doc::Align& out) {
    static constexpr std::string_view kAlign[] = {"left", "center", "right", "justify"};
    std::string_view name;
    PEER_TRY(v.get_string().get(name));
    // For "right" the loop stops at i = 2, which casts to Align::Right; a name not in the list
    // runs on to 4 and is refused.
    std::size_t i = 0;
    while (i < 4 && kAlign[i] != name) ++i;
    if (i == 4) return simdjson::INCORRECT_TYPE;
    out = static_cast<bench_doc::Align>(i);
    return simdjson::SUCCESS;
  }

  error_code run(od::value v, bench_doc::Run& out) {
    return members(v, 1, [&](std::string_view key, od::value fv, unsigned& seen) -> error_code {
      if (key == "text") return once(seen, 1, text(fv, out.text));
      if (key == "size") return once(seen, 2, optional_number(fv, out.size));
      if (key == "bold") return once(seen, 4, fv.get_bool().get(out.bold));
      return simdjson::SUCCESS;
    });
  }

  error_code media(od::value v, bench_doc::Media& out) {
    return members(v, 7, [&](std::string_view key, od::value fv, unsigned& seen) -> error_code {
      if (key == "id") return once(seen, 1, integer(fv, out.id));
      if (key == "contentType") return once(seen, 2, text(fv, out.content_type));
      if (key == "data") return once(seen, 4, text(fv, out.data));
      return simdjson::SUCCESS;
    });
  }

  // Scratch for list(), one per element type. Their capacity outlives a read, so a Builder that is
  // kept need not grow them again for a similar text; their contents carry no meaning from one
  // read to the next.
  std::vector<bench_doc::Slide> slides_;
  std::vector<bench_doc::Shape> shapes_;
  std::vector<bench_doc::Paragraph> paragraphs_;
  std::vector<bench_doc::Run> runs_;
  std::vector<double> adjust_;
  std::vector<bench_doc::Media> media_;
};

// One read of `text` into `out`.
inline error_code read(od::parser& parser, const simdjson::padded_string& text, Builder& builder,
                       bench_doc::Doc& out) {
  // The on-demand document works on `parser` and `text` while it is read, so both must live
  // through builder.read. Malformed JSON that iterate accepts can still surface there as an error.
  auto it = parser.iterate(text);
  if (it.error()) return it.error();
  return builder.read(it.value_unsafe(), out);
}

#undef PEER_TRY

}  // namespace simdjson_doc
