#pragma once
// The error of every package and XML-parsing operation. Its display text is
// the message the user sees when a package cannot be opened or written.

#include <string>
#include <string_view>

namespace dravo::ooxml {

struct PackageError {
  enum class Kind {
    Zip,              // detail: the archive reader's or writer's text
    Xml,              // part: the part name; detail: the tokenizer's text
    InvalidPartName,  // part: the offending name; detail: one of the reasons below
    NoContentTypes,   // no payload
    NoContentType,    // part
    DuplicatePart,    // part
    Malformed,        // part; detail
    Io,               // detail: the input or output error's text
  };
  Kind kind;
  std::string part;
  std::string detail;

  friend bool operator==(const PackageError&, const PackageError&) = default;
};

// Reasons of InvalidPartName.
namespace part_name_reason {
inline constexpr std::string_view kNoLeadingSlash = "must start with '/'";
inline constexpr std::string_view kRoot = "must not be the root";
inline constexpr std::string_view kTrailingSlash = "must not end with '/'";
inline constexpr std::string_view kEmptySegment = "empty segment";
inline constexpr std::string_view kDotSegment = "'.' or '..' segment";
inline constexpr std::string_view kEscapesRoot = "target escapes the package root";
}  // namespace part_name_reason

PackageError zip_error(std::string detail);
PackageError xml_error(std::string part, std::string detail);
PackageError invalid_part_name(std::string name, std::string_view reason);
PackageError no_content_types();
PackageError no_content_type(std::string part);
PackageError duplicate_part(std::string part);
PackageError malformed(std::string part, std::string detail);
PackageError io_error(std::string detail);

// The error's display text.
std::string package_error_message(const PackageError& e);
void write_package_error(const PackageError& e, std::string& sink);

}  // namespace dravo::ooxml
