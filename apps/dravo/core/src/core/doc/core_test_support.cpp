#include "core/doc/core_test_support.hpp"

#include <charconv>

#include <algorithm>

#include "core/command/dravo_command_make.hpp"
#include "json/json.hpp"
#include "json/writer.hpp"

namespace dravo::core::testing {
namespace {

std::string compact(const json::JsonValue& v);

void write_value(std::string& out, const json::JsonValue& v) {
  using K = json::JsonValue::Kind;
  switch (v.kind()) {
    case K::Null: out += "null"; break;
    case K::Bool: out += v.as_bool() ? "true" : "false"; break;
    case K::UInt: json::append_u64(out, v.as_uint()); break;
    case K::NegInt: out += "-"; json::append_u64(out, v.neg_magnitude()); break;
    case K::BigInt: out += v.big_digits(); break;
    case K::Float: json::append_f64(out, v.as_float()); break;
    case K::String: json::append_string(out, v.as_string()); break;
    case K::Array: {
      out += '[';
      bool first = true;
      for (const auto& e : v.as_array()) {
        if (!first) out += ',';
        first = false;
        write_value(out, e);
      }
      out += ']';
      break;
    }
    case K::Object: {
      out += '{';
      bool first = true;
      for (const auto& m : v.as_object()) {
        if (!first) out += ',';
        first = false;
        json::append_string(out, m.key);
        out += ':';
        write_value(out, m.value);
      }
      out += '}';
      break;
    }
  }
}

std::string compact(const json::JsonValue& v) {
  std::string out;
  write_value(out, v);
  return out;
}

}  // namespace

std::expected<DravoCommand, CoreError> test_dispatch(Presentation& p, const DravoCommand& command,
                                                     ChangeRecorder& recorder) {
  if (const auto* c = std::get_if<Compound>(&command)) return run_compound(p, *c, recorder, &test_dispatch);
  if (const auto* c = std::get_if<SetName>(&command)) {
    Slide* slide = slide_of_shape(p, c->shape);
    if (!slide) return std::unexpected(error::UnknownShape{c->shape});
    if (c->name.starts_with("!")) return std::unexpected(error::InvalidCommand{"refused"});
    Shape* shape = shape_tree_find_mut(slide->shapes, c->shape);
    SetName inverse{c->shape, std::move(shape->name)};
    shape->name = c->name;
    recorder.changed_slides.push_back(slide->id);
    return make_command(std::move(inverse));
  }
  if (const auto* c = std::get_if<DeleteSlides>(&command)) {
    RestoreSlides inverse;
    for (std::uint64_t id : c->ids)
      if (!slide_index_by_id(p, id)) return std::unexpected(error::UnknownSlide{id});
    for (std::size_t i = 0; i < p.slides.size(); ++i) {
      if (std::find(c->ids.begin(), c->ids.end(), p.slides[i].id) != c->ids.end())
        inverse.slides.emplace_back(static_cast<std::uint32_t>(i), p.slides[i]);
    }
    erase_if(p.slides, [&](const Slide& s) { return std::find(c->ids.begin(), c->ids.end(), s.id) != c->ids.end(); });
    return make_command(std::move(inverse));
  }
  if (const auto* c = std::get_if<RestoreSlides>(&command)) {
    DeleteSlides inverse;
    for (const auto& [at, slide] : c->slides) {
      p.slides.insert(p.slides.begin() + std::min<std::size_t>(at, p.slides.size()), slide);
      inverse.ids.push_back(slide.id);
    }
    return make_command(std::move(inverse));
  }
  if (const auto* c = std::get_if<SetCustomShows>(&command)) {
    SetCustomShows inverse{std::exchange(p.custom_shows, c->shows)};
    recorder.custom_shows_changed = true;
    return make_command(std::move(inverse));
  }
  if (const auto* c = std::get_if<SetShowSettings>(&command)) {
    SetShowSettings inverse{std::exchange(p.show_settings, *c->settings)};
    recorder.show_settings_changed = true;
    return make_command(std::move(inverse));
  }
  if (const auto* c = std::get_if<RestoreSections>(&command)) {
    RestoreSections inverse{std::exchange(p.sections, c->sections)};
    recorder.sections_changed = true;
    return make_command(std::move(inverse));
  }
  return apply_edit_command(p, command, recorder);
}

std::expected<ReadPackage, std::string> JsonPackageIo::read_pptx(ByteView bytes) const {
  auto data = json::read_json_text<PresentationData>(as_text(bytes));
  if (!data) return std::unexpected("not a package: " + data.error().text());
  ReadPackage out{presentation_from_data(std::move(*data)), PackageSource{"<theme/>", {}}, {}};
  if (as_text(bytes).find("warn") != std::string_view::npos)
    out.warnings.push_back(pptx::Warning{"pptx.test", "a test warning", {{"part", "x"}}, 2});
  return out;
}

std::expected<Bytes, std::string> JsonPackageIo::write_pptx(const Presentation& presentation,
                                                            const PackageSource& source) const {
  last_source = source;
  last_view = presentation.view;
  if (fail_writes) return std::unexpected(std::string("disk full"));
  return Bytes{'P', 'P', 'T', 'X'};
}

std::expected<Bytes, std::string> JsonPackageIo::write_theme_package(const Presentation&) const {
  if (fail_writes) return std::unexpected(std::string("no theme"));
  return Bytes{'T', 'H', 'M', 'X'};
}

std::string apply_request(std::string_view command) {
  return R"({"type":"apply","command":)" + std::string(command) + "}";
}

std::string reply_to(DocumentCore& core, std::string_view request) { return handle_request(core, request).reply; }

std::string summary(std::string_view reply) {
  auto v = json::parse_json(reply);
  if (!v) return "unreadable reply: " + std::string(reply);
  if (const auto* err = v->find("err"))
    return "err " + err->find("code")->as_string() + ": " + err->find("message")->as_string();
  const json::JsonValue* ok = v->find("ok");
  if (!ok) return std::string(reply);
  auto flag = [](const json::JsonValue& o, std::string_view key) {
    const auto* f = o.find(key);
    return std::string(f && f->as_bool() ? "1" : "0");
  };
  const json::JsonValue* env = ok->find("envelope");
  if (env) {
    return "rev=" + compact(*env->find("revision")) + " undo=" + flag(*env, "canUndo") + " redo=" +
           flag(*env, "canRedo") + " dirty=" + flag(*env, "dirty");
  }
  if (ok->find("type")->as_string() == "documentState")
    return "rev=" + compact(*ok->find("revision")) + " dirty=" + flag(*ok, "dirty") + " name=" +
           (ok->find("name")->is_null() ? std::string("null") : ok->find("name")->as_string());
  return std::string(reply);
}

std::string member(std::string_view reply, std::string_view path) {
  auto v = json::parse_json(reply);
  if (!v) return "";
  const json::JsonValue* at = v->find("ok");
  while (at && !path.empty()) {
    const std::size_t dot = path.find('.');
    const std::string_view step = path.substr(0, dot);
    if (at->is_array()) {
      std::size_t index = 0;
      const auto [end, ec] = std::from_chars(step.data(), step.data() + step.size(), index);
      const bool ok = ec == std::errc() && end == step.data() + step.size() && index < at->as_array().size();
      at = ok ? &at->as_array()[index] : nullptr;
    } else {
      at = at->is_object() ? at->find(step) : nullptr;
    }
    path = dot == std::string_view::npos ? std::string_view() : path.substr(dot + 1);
  }
  return at ? compact(*at) : "";
}

std::vector<std::string> array_items(std::string_view array_json) {
  std::vector<std::string> out;
  auto v = json::parse_json(array_json);
  if (!v || !v->is_array()) return out;
  for (const auto& e : v->as_array()) out.push_back(compact(e));
  return out;
}

}  // namespace dravo::core::testing
