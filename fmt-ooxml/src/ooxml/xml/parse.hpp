#pragma once
// Building the element tree of element.hpp from the bytes of one part.
//
// The reader is tolerant where a part can still be understood: an unknown
// entity or a bad character reference in text inserts nothing, an attribute
// that cannot be read (or whose value holds an unknown entity) is left out,
// text before or after the root is dropped, and a second top-level element
// is discarded. Ill-formed markup, a mismatched end tag, invalid UTF-8 and a
// stray '&' in text fail the whole parse; no partial tree is returned.

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "base/bytes.hpp"
#include "ooxml/package/package_error.hpp"
#include "ooxml/xml/element.hpp"

namespace dravo::ooxml {

// The root element of the part's XML. Errors: PackageError Xml (part, the
// tokenizer's message) for ill-formed input, PackageError Malformed (part,
// "no root element") when no top-level element is ever closed.
std::expected<XmlElement, PackageError> xml_parse_document(ByteView bytes, std::string_view part_name);
std::expected<XmlElement, PackageError> xml_parse_document(std::string_view text, std::string_view part_name);
// The same, refusing a tree that would take more than `max_tree_bytes`
// before it is built further ("xml error in PART: more elements and
// attributes than a tree of N may hold"): a small part of many tiny elements
// or attributes makes a tree many times its size. What a tree takes is
// counted as measured: kXmlElementBytes an element, kXmlAttributeBytes an
// attribute, kXmlTextBytes a text run, besides the text itself.
inline constexpr std::size_t kXmlElementBytes = 290;
inline constexpr std::size_t kXmlAttributeBytes = 100;
inline constexpr std::size_t kXmlTextBytes = 150;
std::expected<XmlElement, PackageError> xml_parse_document(ByteView bytes, std::string_view part_name,
                                                           std::size_t max_tree_bytes);
std::expected<XmlElement, PackageError> xml_parse_document(std::string_view text, std::string_view part_name,
                                                           std::size_t max_tree_bytes);

// XML 1.0 attribute-value normalisation of a raw value (as written between
// the quotes): TAB, LF and CR each become a space (CR LF one space); the
// references lt, gt, amp, apos, quot and character references are replaced;
// characters XML 1.0 does not allow (C0 controls but TAB, LF and CR; U+FFFE,
// U+FFFF), written or referred to, are dropped, as the writer drops them.
// Any other entity, a '&' without ';' or a bad character reference: none.
std::optional<std::string> xml_unescape_attr(std::string_view raw);

// The UTF-8 form of a character reference name ("#65", "#x41"), or none when
// it does not parse or names 0, a surrogate or a code point above U+10FFFF;
// the empty text for another character XML 1.0 does not allow.
std::optional<std::string> xml_char_ref(std::string_view name);

}  // namespace dravo::ooxml
