#pragma once
// Builds small archives for the package tests.

#include <string>
#include <utility>
#include <vector>

#include "base/bytes.hpp"
#include "zip/zip_writer.hpp"

namespace dravo::ooxml::testing {

using Entries = std::vector<std::pair<std::string, std::string>>;

inline Bytes zip_of(const Entries& entries) {
  zip::ZipWriter w;
  for (const auto& [name, text] : entries) (void)w.add(name, Bytes(text.begin(), text.end()));
  return *w.finish();
}

inline constexpr const char* kTypes =
    "<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"png\" ContentType=\"image/png\"/>"
    "<Override PartName=\"/ppt/presentation.xml\" ContentType=\"app/pres\"/>"
    "</Types>";

inline std::string rels_of(const std::string& body) {
  return "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">" + body +
         "</Relationships>";
}

}  // namespace dravo::ooxml::testing
