// The document that "load" carries, read and written as a PresentationData:
// the one unit of this layer that instantiates the whole document's codec.
#include "json/json.hpp"
#include "core/request/request.hpp"

namespace dravo::json {

void Codec<core::LoadedPresentation>::write(std::string& out, const core::LoadedPresentation& v) {
  Codec<PresentationData>::write(out, *v.data);
}

// Only a request's tree holds a document to load; from text it goes through
// a tree too, so that the document's text reader is not built here.
bool Codec<core::LoadedPresentation>::read(TextReader& r, core::LoadedPresentation& out) {
  JsonValue tree;
  if (!r.parse_value(tree)) return false;
  TreeReader t;
  t.set_takes_from_tree(true);
  if (read(t, tree, out)) return true;
  return r.fail_here(t.message());
}

bool Codec<core::LoadedPresentation>::read(TreeReader& t, const JsonValue& j, core::LoadedPresentation& out) {
  return Codec<PresentationData>::read(t, j, *out.data);
}

}  // namespace dravo::json
