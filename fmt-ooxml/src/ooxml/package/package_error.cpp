#include "ooxml/package/package_error.hpp"

#include <utility>

namespace dravo::ooxml {

PackageError zip_error(std::string detail) {
  return {PackageError::Kind::Zip, {}, std::move(detail)};
}
PackageError xml_error(std::string part, std::string detail) {
  return {PackageError::Kind::Xml, std::move(part), std::move(detail)};
}
PackageError invalid_part_name(std::string name, std::string_view reason) {
  return {PackageError::Kind::InvalidPartName, std::move(name), std::string(reason)};
}
PackageError no_content_types() { return {PackageError::Kind::NoContentTypes, {}, {}}; }
PackageError no_content_type(std::string part) {
  return {PackageError::Kind::NoContentType, std::move(part), {}};
}
PackageError duplicate_part(std::string part) {
  return {PackageError::Kind::DuplicatePart, std::move(part), {}};
}
PackageError malformed(std::string part, std::string detail) {
  return {PackageError::Kind::Malformed, std::move(part), std::move(detail)};
}
PackageError io_error(std::string detail) { return {PackageError::Kind::Io, {}, std::move(detail)}; }

void write_package_error(const PackageError& e, std::string& sink) {
  using K = PackageError::Kind;
  switch (e.kind) {
    case K::Zip:
      sink += "zip error: ";
      sink += e.detail;
      return;
    case K::Xml:
      sink += "xml error in ";
      sink += e.part;
      sink += ": ";
      sink += e.detail;
      return;
    case K::InvalidPartName:
      sink += "invalid part name ";
      sink += e.part;
      sink += ": ";
      sink += e.detail;
      return;
    case K::NoContentTypes:
      sink += "package has no [Content_Types].xml";
      return;
    case K::NoContentType:
      sink += "no content type for part ";
      sink += e.part;
      return;
    case K::DuplicatePart:
      sink += "duplicate part ";
      sink += e.part;
      return;
    case K::Malformed:
      sink += "malformed ";
      sink += e.part;
      sink += ": ";
      sink += e.detail;
      return;
    case K::Io:
      sink += "i/o error: ";
      sink += e.detail;
      return;
  }
}

std::string package_error_message(const PackageError& e) {
  std::string s;
  write_package_error(e, s);
  return s;
}

}  // namespace dravo::ooxml
