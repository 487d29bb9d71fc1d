#include "pptx/warnings/warnings.hpp"

#include "json/writer.hpp"
#include "pptx/warnings/catalogue.hpp"

namespace dravo::pptx {

std::string render_warning(const NewWarning& w) {
  const std::string_view tmpl = warning_template(w.code).value_or(w.code);
  std::string out;
  out.reserve(tmpl.size() + 16);
  std::size_t i = 0;
  while (i < tmpl.size()) {
    const std::size_t open = tmpl.find('{', i);
    if (open == std::string_view::npos) break;
    const std::size_t close = tmpl.find('}', open + 1);
    if (close == std::string_view::npos) break;  // the rest is copied as is
    out.append(tmpl.substr(i, open - i));
    const std::string_view name = tmpl.substr(open + 1, close - open - 1);
    const WarningParam* found = nullptr;
    for (const WarningParam& p : w.params) {
      if (p.name == name) {
        found = &p;
        break;
      }
    }
    if (found)
      out += found->value;
    else
      out.append(tmpl.substr(open, close - open + 1));
    i = close + 1;
  }
  out.append(tmpl.substr(i));
  return out;
}

void warnings_push(WarningSink& sink, NewWarning w) {
  std::string text = render_warning(w);
  if (auto it = sink.by_text.find(text); it != sink.by_text.end()) {
    ++sink.warnings[it->second].count;
    return;
  }
  Warning rec;
  rec.code = w.code;
  for (WarningParam& p : w.params) rec.params.insert_or_assign(std::string(p.name), std::move(p.value));
  rec.count = 1;
  sink.by_text.emplace(text, sink.warnings.size());
  rec.text = std::move(text);
  sink.warnings.push_back(std::move(rec));
}

FinishedWarnings finish_warnings(WarningSink&& sink) {
  FinishedWarnings out;
  out.lines.reserve(sink.warnings.size());
  for (const Warning& w : sink.warnings) {
    if (w.count < 2) {
      out.lines.push_back(w.text);
      continue;
    }
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, w.count);
    out.lines.push_back(w.text + " (" + std::string(buf, r.ptr) + "x)");
  }
  out.warnings = std::move(sink.warnings);
  sink.by_text.clear();
  return out;
}

void append_warning_json(std::string& out, const Warning& w) {
  out += "{\"code\":";
  json::append_string(out, w.code);
  out += ",\"params\":{";
  bool first = true;
  for (const auto& [name, value] : w.params) {
    if (!first) out += ',';
    first = false;
    json::append_string(out, name);
    out += ':';
    json::append_string(out, value);
  }
  out += "},\"text\":";
  json::append_string(out, w.text);
  out += ",\"count\":";
  json::append_u64(out, w.count);
  out += '}';
}

NewWarning chart_note_to_warning(std::string_view note) {
  constexpr std::string_view kUnsupported = " chart is not supported; kept unchanged (read-only)";
  constexpr std::string_view kDropped = "chart elements dropped: ";
  if (note.size() > 50 && note.ends_with(kUnsupported))
    return NewWarning("pptx.chart.unsupportedKind").with_param("kind", note.substr(0, note.size() - kUnsupported.size()));
  if (note.starts_with(kDropped))
    return NewWarning("pptx.chart.elementsDropped").with_param("names", note.substr(kDropped.size()));
  if (note == "chart without a plot area or chart group") return NewWarning("pptx.chart.noPlotArea");
  if (note == "chart user shapes / external data dropped") return NewWarning("pptx.chart.userShapes");
  return NewWarning("pptx.chart.other").with_param("text", note);
}

}  // namespace dravo::pptx
