#include "pptx/warnings/pptx_error.hpp"

#include <utility>

namespace dravo::pptx {

PptxError pptx_error_from_package(ooxml::PackageError e) {
  using Kind = ooxml::PackageError::Kind;
  if (e.kind == Kind::Xml) return {PptxError::Xml{std::move(e.part), std::move(e.detail)}};
  if (e.kind == Kind::Malformed) return {PptxError::Malformed{std::move(e.part), std::move(e.detail)}};
  return {PptxError::Package{std::move(e)}};
}

std::string fmt_pptx_error(const PptxError& e) {
  struct Visitor {
    std::string operator()(const PptxError::Package& p) const { return ooxml::package_error_message(p.error); }
    std::string operator()(const PptxError::Xml& x) const { return "xml error in " + x.part + ": " + x.error; }
    std::string operator()(const PptxError::MissingPart& m) const { return "missing part: " + m.what; }
    std::string operator()(const PptxError::Malformed& m) const { return "malformed " + m.what + ": " + m.why; }
    std::string operator()(const PptxError::InvalidPresentation& i) const {
      return "invalid presentation: " + i.message;
    }
    std::string operator()(const PptxError::Io& i) const { return "i/o error: " + i.error; }
    std::string operator()(const PptxError::NotPresentation& n) const { return n.message; }
  };
  return std::visit(Visitor{}, e.value);
}

}  // namespace dravo::pptx
