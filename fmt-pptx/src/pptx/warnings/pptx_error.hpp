#pragma once
// The error that ends a read (or a write) of a presentation.

#include <string>
#include <variant>

#include "ooxml/package/package_error.hpp"

namespace dravo::pptx {

struct PptxError {
  struct Package {
    ooxml::PackageError error;
  };
  struct Xml {
    std::string part;
    std::string error;
  };
  struct MissingPart {
    std::string what;
  };
  struct Malformed {
    std::string what;  // part name or element
    std::string why;
  };
  struct InvalidPresentation {
    std::string message;
  };
  struct Io {
    std::string error;
  };
  // A file of another kind (a word-processing package, an encrypted file):
  // the message says which, whole.
  struct NotPresentation {
    std::string message;
  };

  std::variant<Package, Xml, MissingPart, Malformed, InvalidPresentation, Io, NotPresentation> value;
};

// A package error as a read error: its XML and malformed-part errors keep
// their fields as Xml and Malformed, every other kind is wrapped as Package.
PptxError pptx_error_from_package(ooxml::PackageError e);

// The error's display text.
std::string fmt_pptx_error(const PptxError& e);

}  // namespace dravo::pptx
