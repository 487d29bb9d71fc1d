#include "ooxml/chart/kept_xml.hpp"

#include <span>
#include <utility>
#include <vector>

#include "ooxml/xml/parse.hpp"
#include "xml/tokenizer.hpp"

namespace dravo::ooxml {
namespace {

constexpr std::string_view kRelationshipNamespaces[] = {
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships",
    "http://purl.oclc.org/ooxml/officeDocument/relationships",
};

bool is_relationship_namespace(std::string_view raw) {
  auto uri = xml_unescape_attr(raw);
  if (!uri) return false;
  for (std::string_view ns : kRelationshipNamespaces)
    if (*uri == ns) return true;
  return false;
}

std::string_view local_name(std::string_view qname) {
  auto colon = qname.rfind(':');
  return colon == std::string_view::npos ? qname : qname.substr(colon + 1);
}

// Prefixes declared in the open elements, innermost last, each with whether
// it names the relationships namespace.
class Scopes {
 public:
  void open(std::span<const xml::Attribute> attrs) {
    frames_.push_back(bindings_.size());
    for (const auto& a : attrs) {
      if (a.malformed || !a.name.starts_with("xmlns:")) continue;
      bindings_.emplace_back(a.name.substr(6), is_relationship_namespace(a.raw_value));
    }
  }
  void close() {
    if (frames_.empty()) return;
    bindings_.resize(frames_.back());
    frames_.pop_back();
  }
  bool is_relationship_prefix(std::string_view prefix) const {
    for (auto it = bindings_.rbegin(); it != bindings_.rend(); ++it)
      if (it->first == prefix) return it->second;
    return false;
  }

 private:
  std::vector<std::pair<std::string_view, bool>> bindings_;
  std::vector<std::size_t> frames_;
};

bool refers_to_relationship(std::span<const xml::Attribute> attrs, const Scopes& scopes) {
  for (const auto& a : attrs) {
    if (a.malformed) continue;
    auto colon = a.name.find(':');
    if (colon == std::string_view::npos) continue;
    std::string_view prefix = a.name.substr(0, colon);
    if (prefix == "xmlns") continue;
    if (scopes.is_relationship_prefix(prefix)) return true;
  }
  return false;
}

}  // namespace

std::optional<KeptChartXml> keep_chart_xml(std::string_view text) {
  KeptChartXml out;
  xml::Tokenizer tok(text);
  Scopes scopes;
  std::size_t copied = 0;          // bytes before this offset are handled
  std::size_t cut_start = 0;
  std::size_t cut_depth = 0;       // open depth outside the element being cut
  bool cutting = false;
  bool cut_ends_here = false;      // the next token's offset ends the cut
  for (;;) {
    auto t = tok.next();
    if (!t) return std::nullopt;
    if (cut_ends_here) {
      out.text.append(text.substr(copied, cut_start - copied));
      copied = t->offset;
      cut_ends_here = false;
    }
    if (t->kind == xml::TokenKind::EndOfInput) break;
    const bool start = t->kind == xml::TokenKind::StartTag;
    const bool empty = t->kind == xml::TokenKind::EmptyTag;
    if (start || empty) {
      const std::size_t depth_outside = tok.open_depth() - (start ? 1 : 0);
      scopes.open(tok.attributes());
      if (!cutting && depth_outside > 0) {
        std::string_view name = local_name(t->name);
        bool user = name == "userShapes" || name == "externalData";
        bool link = !user && refers_to_relationship(tok.attributes(), scopes);
        if (user || link) {
          (user ? out.dropped_user_shapes : out.dropped_links) = true;
          cutting = true;
          cut_start = t->offset;
          cut_depth = depth_outside;
        }
      }
      if (empty) scopes.close();
      if (cutting && empty && tok.open_depth() == cut_depth) {
        cutting = false;
        cut_ends_here = true;
      }
    } else if (t->kind == xml::TokenKind::EndTag) {
      scopes.close();
      if (cutting && tok.open_depth() == cut_depth) {
        cutting = false;
        cut_ends_here = true;
      }
    }
  }
  if (!out.dropped_user_shapes && !out.dropped_links) {
    out.text.assign(text);
    return out;
  }
  // An element left open at the end of the text is cut up to there.
  out.text.append(cutting ? text.substr(copied, cut_start - copied) : text.substr(copied));
  return out;
}

}  // namespace dravo::ooxml
