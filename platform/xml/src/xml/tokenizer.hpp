#pragma once
// A pull tokenizer for XML over UTF-8 bytes.
//
// It reports start, end and empty-element tags, text, CDATA sections,
// comments, the XML declaration, processing instructions, a document type
// declaration and entity or character references, one token per call. It
// checks what the tree builders above rely on and nothing more:
//   - the input is valid UTF-8 (a byte-order mark at the very start is
//     skipped; the encoding named in the declaration is not consulted);
//   - an end tag names the innermost open element;
//   - in text, '&' starts a reference that must end with ';' before the next
//     '&' or '<';
//   - elements nest no deeper than Limits::max_depth, and the input is no
//     larger than Limits::max_input_size.
// It never processes a document type: no DTD is read, no entity is expanded,
// references are reported by name and left to the caller. Text is reported
// untrimmed and unmerged, exactly as written (line ends not normalised).
// Prefixes are part of the names as written; nothing resolves namespaces.
//
// Attributes of a start or empty-element tag that cannot be read as
// name="value" (a name without a value, an unquoted value, a '<' inside a
// value, stray characters) are reported with `malformed` set, so a tolerant
// reader can skip them and go on. Input that cannot be recovered from (an
// unterminated tag, comment or quoted value, a mismatched end tag) is an
// error; after an error every further call returns the same error.
//
// The tokenizer never copies the input: the views in its tokens point into
// the text given to the constructor, which must outlive them. Memory use is
// bounded by the nesting limit plus the attributes of one tag.

#include <cstddef>
#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dravo::xml {

enum class TokenKind : std::uint8_t {
  StartTag,               // <name attrs...>
  EndTag,                 // </name>
  EmptyTag,               // <name attrs.../>
  Text,                   // character data between markup, raw
  CData,                  // <![CDATA[text]]>
  Comment,                // <!--text-->
  Declaration,            // <?xml text?>
  ProcessingInstruction,  // <?name text?>
  Doctype,                // <!DOCTYPE text>
  Reference,              // &name; (name is what stands between '&' and ';')
  EndOfInput,
};

struct Token {
  TokenKind kind = TokenKind::EndOfInput;
  // Tags: the qualified name as written. Processing instructions and the
  // declaration: the target. References: the text between '&' and ';'.
  std::string_view name;
  // Text, CDATA and comment contents; the body of a processing instruction,
  // declaration or document type (after the target or keyword and the
  // whitespace that follows it).
  std::string_view text;
  std::size_t offset = 0;  // byte offset of the token's first byte
};

struct Attribute {
  std::string_view name;       // qualified name as written
  std::string_view raw_value;  // between the quotes, references unresolved
  bool malformed = false;      // not of the form name="value": skip it
};

struct Error {
  std::size_t offset = 0;  // byte offset where the problem was found
  std::size_t line = 1;    // 1-based
  std::size_t column = 1;  // 1-based, in bytes
  std::string message;

  // "line L, column C: message"
  std::string text() const;
};

struct Limits {
  // Deepest element nesting accepted; one more open element is an error.
  std::size_t max_depth = 1024;
  // Largest input accepted, in bytes. A tree built from the tokens takes a
  // multiple of the input's size, so this also bounds the memory of readers.
  std::size_t max_input_size = std::size_t{256} << 20;
  // Most attributes one tag may have (malformed pieces counted); one more is
  // an error.
  std::size_t max_attributes = SIZE_MAX;
};

class Tokenizer {
 public:
  explicit Tokenizer(std::string_view input, Limits limits = {});

  // The next token, EndOfInput once the input is used up (also on every
  // later call), or the error that stops tokenizing. Elements still open at
  // the end of input are not an error; open_depth() tells how many remain.
  std::expected<Token, Error> next();

  // The attributes of the last StartTag or EmptyTag, in document order.
  // Valid until the next call of next().
  std::span<const Attribute> attributes() const { return attrs_; }

  // Number of elements currently open.
  std::size_t open_depth() const { return open_.size(); }

 private:
  std::expected<Token, Error> markup();
  std::expected<Token, Error> tag(std::size_t start);
  std::expected<Token, Error> end_tag(std::size_t start);
  std::expected<Token, Error> reference(std::size_t start);
  std::expected<Token, Error> doctype(std::size_t start);
  std::expected<Token, Error> pi(std::size_t start);
  std::unexpected<Error> fail(std::size_t offset, std::string message);

  std::string_view in_;
  std::size_t pos_ = 0;
  Limits limits_;
  std::vector<std::string_view> open_;
  std::vector<Attribute> attrs_;
  bool failed_ = false;
  Error error_;
};

}  // namespace dravo::xml
