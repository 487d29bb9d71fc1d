// Parsed trees keep their lists in an arena the root owns: these tests take
// elements out of, into and across parsed trees and check that every result
// is a sound value on its own (the sanitizer build catches storage that
// goes away under an element).
#include "ooxml/xml/element.hpp"

#include <gtest/gtest.h>

#include <latch>
#include <string>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "ooxml/xml/parse.hpp"

namespace dravo::ooxml {
namespace {

// Vectors of trees move them on growth instead of copying them.
static_assert(std::is_nothrow_move_constructible_v<XmlElement>);
static_assert(std::is_nothrow_move_assignable_v<XmlElement>);

constexpr std::string_view kPart =
    "<p:sld xmlns:p=\"urn:presentationml-long-enough-to-leave-the-small-buffer\">"
    "<p:cSld name=\"a name that is longer than fifteen bytes\">"
    "<p:spTree><p:sp id=\"1\"><a:t>first run of text, long enough</a:t></p:sp>"
    "<p:sp id=\"2\"><a:t>second</a:t></p:sp></p:spTree></p:cSld></p:sld>";

XmlElement parse(std::string_view xml) {
  auto r = xml_parse_document(xml, "/ppt/slides/slide1.xml");
  EXPECT_TRUE(r);
  return r ? std::move(*r) : XmlElement{};
}

XmlElement* child(XmlElement& el, std::string_view name) { return const_cast<XmlElement*>(xml_child(el, name)); }

// A tree built by hand with the same content as kPart's cSld.
XmlElement hand_built_csld() {
  auto text = [](std::string name, std::string t) {
    XmlElement e;
    e.name = std::move(name);
    e.prefix = "a";
    e.children.push_back(XmlNode{std::move(t)});
    return e;
  };
  auto sp = [&](std::string id, std::string t) {
    XmlElement e;
    e.name = "sp";
    e.prefix = "p";
    e.attrs.push_back({"id", std::move(id)});
    e.children.push_back(XmlNode{text("t", std::move(t))});
    return e;
  };
  XmlElement tree;
  tree.name = "spTree";
  tree.prefix = "p";
  tree.children.push_back(XmlNode{sp("1", "first run of text, long enough")});
  tree.children.push_back(XmlNode{sp("2", "second")});
  XmlElement csld;
  csld.name = "cSld";
  csld.prefix = "p";
  csld.attrs.push_back({"name", "a name that is longer than fifteen bytes"});
  csld.children.push_back(XmlNode{std::move(tree)});
  return csld;
}

TEST(XmlElementStorage, ParsedTreeEqualsTheSameTreeBuiltByHand) {
  XmlElement root = parse(kPart);
  ASSERT_NE(xml_child(root, "cSld"), nullptr);
  EXPECT_EQ(*xml_child(root, "cSld"), hand_built_csld());
}

TEST(XmlElementStorage, ElementMovedOutOutlivesItsTree) {
  XmlElement kept;
  {
    XmlElement root = parse(kPart);
    kept = std::move(*child(root, "cSld"));
  }
  EXPECT_EQ(kept, hand_built_csld());
  // The moved element's lists can still grow.
  kept.children.push_back(XmlNode{std::string("tail text that needs its own block")});
  kept.attrs.push_back({"extra", "value of the extra attribute"});
  EXPECT_EQ(xml_text(kept), "tail text that needs its own block");
  EXPECT_EQ(xml_attr(kept, "extra"), "value of the extra attribute");

  // Moved into a vector, constructed rather than assigned.
  std::vector<XmlElement> out;
  {
    XmlElement root = parse(kPart);
    XmlElement& tree = *child(*child(root, "cSld"), "spTree");
    for (XmlNode& n : tree.children) out.push_back(std::move(*n.element()));
  }
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(xml_text(*xml_child(out[0], "t")), "first run of text, long enough");
  EXPECT_EQ(xml_attr(out[1], "id"), "2");
}

TEST(XmlElementStorage, CopiesAreIndependentOfTheirSource) {
  XmlElement copy;
  XmlElement root = parse(kPart);
  copy = *xml_child(root, "cSld");
  XmlElement copy2(copy);
  root = XmlElement{};
  EXPECT_EQ(copy, hand_built_csld());
  child(copy, "spTree")->children.pop_back();
  EXPECT_EQ(copy2, hand_built_csld());
  EXPECT_NE(copy, copy2);
}

TEST(XmlElementStorage, AssignmentsWithinAndAcrossTrees) {
  // A descendant assigned over its own root.
  XmlElement root = parse(kPart);
  root = std::move(*child(root, "cSld"));
  EXPECT_EQ(root, hand_built_csld());
  root = std::move(*child(root, "spTree"));
  EXPECT_EQ(root.name, "spTree");
  EXPECT_EQ(xml_text(*xml_child(*xml_child(root, "sp"), "t")), "first run of text, long enough");

  // A node of one parsed tree replaced by an element of another, which then
  // goes away; and by an element built by hand.
  XmlElement a = parse(kPart);
  {
    XmlElement b = parse("<x><y v=\"a value from the second part of the test\"><z>text of z</z></y></x>");
    *child(*child(a, "cSld"), "spTree") = std::move(*child(b, "y"));
  }
  const XmlElement* y = xml_child(*xml_child(a, "cSld"), "y");
  ASSERT_NE(y, nullptr);
  EXPECT_EQ(xml_attr(*y, "v"), "a value from the second part of the test");
  EXPECT_EQ(xml_text(*xml_child(*y, "z")), "text of z");

  XmlElement* csld = child(a, "cSld");
  *csld = hand_built_csld();
  EXPECT_EQ(*csld, hand_built_csld());
  // Growing a list of a parsed tree, then moving the whole tree around.
  for (int i = 0; i < 100; ++i) a.children.push_back(XmlNode{std::string(40, static_cast<char>('a' + i % 26))});
  std::vector<XmlElement> trees;
  for (int i = 0; i < 20; ++i) trees.push_back(i == 0 ? std::move(a) : parse(kPart));
  EXPECT_EQ(*xml_child(trees[0], "cSld"), hand_built_csld());
  EXPECT_EQ(trees[0].children.size(), 101u);
  EXPECT_EQ(*xml_child(trees[19], "cSld"), hand_built_csld());
}

TEST(XmlElementStorage, ElementsMovedOutOfOneTreeGrowOnTwoThreads) {
  XmlElement root = parse("<r><a/><b/></r>");
  XmlElement a = std::move(*child(root, "a"));
  XmlElement b = std::move(*child(root, "b"));
  root = XmlElement{};
  // Every list made like the element's own allocates from the shared
  // storage: many small ones give the two threads many chances to meet.
  constexpr int kLists = 20000;
  std::latch go(2);
  auto grow = [&](XmlElement& el, std::vector<XmlAttributeList>& out, char c) {
    out.reserve(kLists);
    go.arrive_and_wait();
    for (int i = 0; i < kLists; ++i) {
      XmlAttributeList& l = out.emplace_back(el.attrs.get_allocator());
      l.reserve(1);
      l.push_back({std::string(1, c), std::to_string(i)});
    }
    el.attrs.push_back({std::string(1, c), "done"});
  };
  std::vector<XmlAttributeList> la, lb;
  std::thread ta([&] { grow(a, la, 'a'); });
  std::thread tb([&] { grow(b, lb, 'b'); });
  ta.join();
  tb.join();
  for (const auto* out : {&la, &lb}) {
    const std::string c = out == &la ? "a" : "b";
    ASSERT_EQ(out->size(), static_cast<std::size_t>(kLists));
    for (int i = 0; i < kLists; ++i) {
      ASSERT_EQ((*out)[i].size(), 1u);
      ASSERT_EQ((*out)[i][0].name, c);
      ASSERT_EQ((*out)[i][0].value, std::to_string(i));
    }
  }
  EXPECT_EQ(xml_attr(a, "a"), "done");
  EXPECT_EQ(xml_attr(b, "b"), "done");
}

}  // namespace
}  // namespace dravo::ooxml
