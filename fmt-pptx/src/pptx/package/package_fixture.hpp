#pragma once
// Test helper: a small package built part by part, and its bytes.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "ooxml/package/package.hpp"
#include "ooxml/package/part_name.hpp"
#include "ooxml/package/write_package.hpp"

namespace dravo::pptx::testing {

inline constexpr std::string_view kRelNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

struct PackageFixture {
  ooxml::Package pkg;

  PackageFixture& part(std::string_view name, std::string_view content_type, std::string_view text) {
    auto pn = ooxml::part_name_from_str(name);
    EXPECT_TRUE(pn.has_value()) << name;
    if (pn) ooxml::package_put_part(pkg, *pn, content_type, Bytes(text.begin(), text.end()));
    return *this;
  }

  // A relationship of `source` ("/" for the package) whose type ends in the
  // given tail.
  PackageFixture& rel(std::string_view source, std::string_view id, std::string_view type_tail,
                      std::string_view target, bool external = false) {
    ooxml::Relationship r{std::string(id), std::string(kRelNs) + std::string(type_tail), std::string(target),
                          external ? ooxml::TargetMode::External : ooxml::TargetMode::Internal};
    if (source == "/") {
      ooxml::package_root_rels_mut(pkg).push_back(std::move(r));
    } else {
      const ooxml::Relationships* old = ooxml::package_part_rels(pkg, source);
      ooxml::Relationships rels = old ? *old : ooxml::Relationships{};
      rels.push_back(std::move(r));
      ooxml::package_rels_for_part_mut(pkg, source, std::move(rels));
    }
    return *this;
  }

  ooxml::PartName name(std::string_view n) const { return *ooxml::part_name_from_str(n); }

  Bytes bytes() const {
    auto b = ooxml::write_package(pkg);
    EXPECT_TRUE(b.has_value());
    return b ? std::move(*b) : Bytes{};
  }
};

}  // namespace dravo::pptx::testing
