// dravo-tool drawingml read KIND [--color-map BG1,TX1,BG2,TX2] [--size W H]
// dravo-tool drawingml write KIND [--color-map ...] [--alpha A] [--group]
//
// read: one XML fragment from stdin (prefixes as in files, no namespace
// declarations needed) through the DrawingML reader of KIND, printed as
// {"value":…,"warnings":[…]}; the value is null where the reader gives
// nothing. write: the model JSON of KIND from stdin through its writer,
// printed as XML (a theme as its whole part).
//
// KIND: color (a colour element), fill (the element holding the fill
// choice), line (an a:ln; value {line, head, tail}), xfrm (raw values),
// geometry (the shape properties; value {geometry, adjust}; --size gives the
// frame, one inch square by default), hlink (an a:hlinkClick; write takes
// {rid, action, tooltip}), theme (a whole theme part), text (a p:txBody or
// a:txBody over the default body properties; written as p:txBody, its links
// as rId1, rId2, ... in order), table (an a:tbl; --default-style ID is the
// presentation's default table style), tablestyles (an a:tblStyleLst; a list
// of styles), txstyles (a p:txStyles), clrmap (a p:clrMap) or background (a
// p:bg).
#include <algorithm>
#include <charconv>
#include <iterator>
#include <string>
#include <vector>

#include "base/try.hpp"
#include "commands.hpp"
#include "io.hpp"
#include "ooxml/package/package_error.hpp"
#include "ooxml/xml/parse.hpp"
#include "pptx/drawing/color.hpp"
#include "pptx/drawing/drawing_json.hpp"
#include "pptx/drawing/fill_line.hpp"
#include "pptx/text/text_read.hpp"
#include "pptx/text/text_table_json.hpp"
#include "pptx/text/text_write.hpp"
#include "pptx/master_pieces/master_pieces_read.hpp"
#include "pptx/master_pieces/master_pieces_write.hpp"
#include "pptx/table/table_styles_xml.hpp"
#include "pptx/table/table_xml.hpp"
#include "pptx/link/hyperlink.hpp"
#include "pptx/link/hyperlink_json.hpp"
#include "pptx/theme/theme_xml.hpp"

namespace dravo::tool {
namespace {

using namespace dravo::pptx;

constexpr std::string_view kUsage =
    "usage: dravo-tool drawingml read KIND [--color-map BG1,TX1,BG2,TX2] [--size W H] [--default-style ID]\n"
    "       dravo-tool drawingml write KIND [--color-map BG1,TX1,BG2,TX2] [--alpha A] [--group]\n"
    "KIND: color, fill, line, xfrm, geometry, hlink, theme, text, table, tablestyles, txstyles, clrmap, background";

struct Options {
  ColorMap map;
  double w = 914400, h = 914400;
  double alpha = 1.0;
  bool group = false;
  std::optional<std::string> default_style;
};

bool read_double(std::string_view s, double& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return !s.empty() && ec == std::errc() && p == s.data() + s.size();
}

std::optional<ThemeColorSlot> slot_named(std::string_view name) {
  for (std::size_t i = 0; i < kThemeColorSlotNames.size(); ++i)
    if (kThemeColorSlotNames[i] == name) return static_cast<ThemeColorSlot>(i);
  return std::nullopt;
}

std::expected<ColorMap, std::string> parse_color_map(std::string_view text) {
  std::vector<ThemeColorSlot> slots;
  while (true) {
    std::size_t comma = text.find(',');
    std::string_view name = text.substr(0, comma);
    auto slot = slot_named(name);
    if (!slot) return std::unexpected("unknown colour slot `" + std::string(name) + "` in --color-map");
    slots.push_back(*slot);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  if (slots.size() != 4) return std::unexpected(std::string("--color-map takes four slots: BG1,TX1,BG2,TX2"));
  return ColorMap{slots[0], slots[1], slots[2], slots[3]};
}

std::expected<Options, std::string> parse_options(Args args, bool reading) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view a = args[i];
    if (a == "--color-map" && i + 1 < args.size()) {
      o.map = TRY(parse_color_map(args[++i]));
    } else if (reading && a == "--size" && i + 2 < args.size()) {
      if (!read_double(args[i + 1], o.w) || !read_double(args[i + 2], o.h))
        return std::unexpected("bad --size `" + std::string(args[i + 1]) + " " + std::string(args[i + 2]) + "`");
      i += 2;
    } else if (!reading && a == "--alpha" && i + 1 < args.size()) {
      if (!read_double(args[++i], o.alpha)) return std::unexpected("bad --alpha `" + std::string(args[i]) + "`");
    } else if (reading && a == "--default-style" && i + 1 < args.size()) {
      o.default_style = std::string(args[++i]);
    } else if (!reading && a == "--group") {
      o.group = true;
    } else {
      return std::unexpected("unexpected argument `" + std::string(a) + "`\n" + std::string(kUsage));
    }
  }
  return o;
}

template <class T, class F>
std::string json_or_null(const std::optional<T>& v, F&& to_json) {
  return v ? to_json(*v) : std::string("null");
}

int print_result(const std::string& value, const WarningSink& sink) {
  std::string out = "{\"value\":" + value + ",\"warnings\":[";
  for (std::size_t i = 0; i < sink.warnings.size(); ++i) {
    if (i) out += ',';
    append_warning_json(out, sink.warnings[i]);
  }
  out += "]}\n";
  write_stdout(out);
  return 0;
}

int run_read(std::string_view kind, const Options& o) {
  std::string in = read_stdin();
  WarningSink sink;
  if (kind == "theme") {
    auto theme = read_theme(ByteView(reinterpret_cast<const std::uint8_t*>(in.data()), in.size()), "<stdin>");
    if (!theme) return fail(fmt_pptx_error(theme.error()));
    return print_result(theme_to_json(*theme), sink);
  }
  auto el = ooxml::xml_parse_document(in, "<stdin>");
  if (!el) return fail(ooxml::package_error_message(el.error()));
  DrawingReadContext ctx{sink, o.map};
  std::string value;
  if (kind == "color") {
    value = json_or_null(read_color(*el, ctx), color_to_json);
  } else if (kind == "fill") {
    value = json_or_null(read_fill(*el, ctx), fill_to_json);
  } else if (kind == "line") {
    Line line = read_line(&*el, std::nullopt, ctx);
    auto [head, tail] = read_line_ends(&*el, ctx);
    value = line_to_json(LineWithEnds{line, head, tail});
  } else if (kind == "xfrm") {
    value = xfrm_data_to_json(read_xfrm(*el));
  } else if (kind == "geometry") {
    auto [geometry, adjust] = read_geometry(&*el, o.w, o.h, sink);
    value = geometry_to_json(GeometryValue{std::move(geometry), std::move(adjust)});
  } else if (kind == "hlink") {
    value = json_or_null(read_hlink(*el, sink), hyperlink_to_json);
  } else if (kind == "text") {
    value = text_body_to_json(read_text_body(*el, BodyProps{}, ctx));
  } else if (kind == "table") {
    value = json_or_null(read_table(*el, o.default_style, ctx), table_to_json);
  } else if (kind == "tablestyles") {
    value = table_styles_to_json(read_table_styles(*el, ctx));
  } else if (kind == "txstyles") {
    value = text_styles_to_json(read_text_styles(&*el, ctx));
  } else if (kind == "clrmap") {
    value = color_map_to_json(read_color_map(&*el));
  } else if (kind == "background") {
    value = json_or_null(read_background_props(*el, ctx), background_to_json);
  } else {
    return fail("unknown kind `" + std::string(kind) + "`");
  }
  return print_result(value, sink);
}

int run_write(std::string_view kind, const Options& o) {
  std::string in = read_stdin();
  if (kind == "theme") {
    auto theme = theme_from_json(in);
    if (!theme) return fail(theme.error());
    Bytes bytes = write_theme_xml(*theme);
    write_stdout(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    write_stdout("\n");
    return 0;
  }
  ooxml::XmlWriter xml = ooxml::xml_writer_new();
  DrawingWriteContext ctx{xml, o.map};
  std::string error;
  auto use = [&](auto parsed, auto&& write) {
    if (!parsed) {
      error = parsed.error();
      return;
    }
    write(*parsed);
  };
  if (kind == "color") {
    use(color_from_json(in), [&](const Color& c) { write_color(ctx, c, o.alpha); });
  } else if (kind == "fill") {
    use(fill_from_json(in), [&](const Fill& f) { write_fill(ctx, f); });
  } else if (kind == "line") {
    use(line_from_json(in), [&](const LineWithEnds& l) { write_line(ctx, "a:ln", l.line, l.head, l.tail); });
  } else if (kind == "xfrm") {
    use(transform_from_json(in), [&](const Transform& t) { write_xfrm(ctx, t, o.group); });
  } else if (kind == "geometry") {
    use(geometry_from_json(in), [&](const GeometryValue& g) { write_geometry(ctx, g.geometry, g.adjust); });
  } else if (kind == "hlink") {
    use(hlink_attrs_from_json(in), [&](const HlinkAttrs& a) { write_hlink_click(xml, a); });
  } else if (kind == "text" || kind == "table") {
    int next_rid = 0;
    LinkResolver links = [&](const Hyperlink& link) {
      return std::optional<HlinkAttrs>(HlinkAttrs{"rId" + std::to_string(++next_rid), std::nullopt, link.tooltip});
    };
    if (kind == "text")
      use(text_body_from_json(in), [&](const TextBody& b) { write_text_body(ctx, "p:txBody", b, links); });
    else
      use(table_from_json(in), [&](const Table& t) { write_table(ctx, t, links); });
  } else if (kind == "tablestyles") {
    use(table_styles_from_json(in), [&](const std::vector<TableStyleDef>& styles) {
      std::vector<const TableStyleDef*> list;
      for (const TableStyleDef& s : styles) list.push_back(&s);
      write_table_style_list(ctx, list);
    });
  } else if (kind == "txstyles") {
    use(text_styles_from_json(in), [&](const TextStyles& s) { write_text_styles(ctx, s); });
  } else if (kind == "clrmap") {
    use(color_map_from_json(in), [&](const ColorMap& m) { write_color_map(ctx, m); });
  } else if (kind == "background") {
    use(background_from_json(in), [&](const Background& b) { write_background(ctx, b); });
  } else {
    return fail("unknown kind `" + std::string(kind) + "`");
  }
  if (!error.empty()) return fail(error);
  write_stdout(std::string_view(xml.buffer()).substr(ooxml::kXmlDeclaration.size()));
  write_stdout("\n");
  return 0;
}

}  // namespace

int cmd_drawingml(Args args) {
  if (args.size() < 2 || (args[0] != "read" && args[0] != "write")) return fail(kUsage);
  bool reading = args[0] == "read";
  constexpr std::string_view kKinds[] = {"color", "fill",  "line",  "xfrm",        "geometry", "hlink",  "theme",
                                         "text",  "table", "tablestyles", "txstyles", "clrmap", "background"};
  if (std::find(std::begin(kKinds), std::end(kKinds), args[1]) == std::end(kKinds))
    return fail("unknown kind `" + std::string(args[1]) +
                "` (KIND: color, fill, line, xfrm, geometry, hlink, theme, text, table, tablestyles, txstyles, clrmap, "
                "background)");
  auto options = parse_options(args.subspan(2), reading);
  if (!options) return fail(options.error());
  return reading ? run_read(args[1], *options) : run_write(args[1], *options);
}

}  // namespace dravo::tool
