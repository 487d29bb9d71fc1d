#include "xml/tokenizer.hpp"

#include <array>
#include <charconv>
#include <cstring>

#include "base/utf8.hpp"

namespace dravo::xml {

namespace {

constexpr bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Bytes that end a tag or attribute name. Everything else, including
// non-ASCII bytes, may stand in a name: the tokenizer does not police the
// XML name grammar, it only needs to find where a name ends.
constexpr std::array<bool, 256> kNameStop = [] {
  std::array<bool, 256> t{};
  for (char c : std::string_view(" \t\r\n/>=<\"'")) t[static_cast<unsigned char>(c)] = true;
  return t;
}();

std::string describe(std::string_view what) {
  // Names quoted in messages are cut short so that a message stays readable.
  if (what.size() > 64) return std::string(what.substr(0, 64)) + "...";
  return std::string(what);
}

}  // namespace

std::string Error::text() const {
  std::string out = "line ";
  std::array<char, 24> buf;
  auto r = std::to_chars(buf.data(), buf.data() + buf.size(), line);
  out.append(buf.data(), r.ptr);
  out += ", column ";
  r = std::to_chars(buf.data(), buf.data() + buf.size(), column);
  out.append(buf.data(), r.ptr);
  out += ": ";
  out += message;
  return out;
}

Tokenizer::Tokenizer(std::string_view input, Limits limits) : in_(input), limits_(limits) {
  // Room for the usual nesting and attribute counts up front, so that a
  // small part is read without growing either list step by step.
  open_.reserve(32);
  attrs_.reserve(16);
  if (in_.size() > limits_.max_input_size) {
    std::array<char, 24> buf;
    auto r = std::to_chars(buf.data(), buf.data() + buf.size(), limits_.max_input_size);
    (void)fail(0, "input larger than " + std::string(buf.data(), r.ptr) + " bytes");
    return;
  }
  if (in_.starts_with("\xEF\xBB\xBF")) pos_ = 3;
  std::size_t bad = 0;
  if (!is_valid_utf8(in_, &bad)) (void)fail(bad, "invalid UTF-8");
}

std::unexpected<Error> Tokenizer::fail(std::size_t offset, std::string message) {
  if (!failed_) {
    failed_ = true;
    error_.offset = offset;
    error_.message = std::move(message);
    std::size_t line = 1, col = 1;
    for (std::size_t i = 0; i < offset && i < in_.size(); ++i) {
      if (in_[i] == '\n') {
        ++line;
        col = 1;
      } else {
        ++col;
      }
    }
    error_.line = line;
    error_.column = col;
  }
  return std::unexpected(error_);
}

std::expected<Token, Error> Tokenizer::next() {
  if (failed_) return std::unexpected(error_);
  attrs_.clear();
  const std::size_t n = in_.size();
  if (pos_ >= n) return Token{TokenKind::EndOfInput, {}, {}, n};
  const char c = in_[pos_];
  if (c == '<') return markup();
  if (c == '&') return reference(pos_);
  // Text runs to the next '<' or '&'.
  const char* base = in_.data();
  const char* lt = static_cast<const char*>(std::memchr(base + pos_, '<', n - pos_));
  std::size_t end = lt ? static_cast<std::size_t>(lt - base) : n;
  const char* amp = static_cast<const char*>(std::memchr(base + pos_, '&', end - pos_));
  if (amp) end = static_cast<std::size_t>(amp - base);
  Token t{TokenKind::Text, {}, in_.substr(pos_, end - pos_), pos_};
  pos_ = end;
  return t;
}

std::expected<Token, Error> Tokenizer::reference(std::size_t start) {
  const std::size_t n = in_.size();
  for (std::size_t i = start + 1; i < n; ++i) {
    const char c = in_[i];
    if (c == ';') {
      pos_ = i + 1;
      return Token{TokenKind::Reference, in_.substr(start + 1, i - start - 1), {}, start};
    }
    if (c == '&' || c == '<') break;
  }
  return fail(start, "'&' without a closing ';' (write a literal ampersand as &amp;)");
}

std::expected<Token, Error> Tokenizer::markup() {
  const std::size_t start = pos_;
  // Tags are by far the most common markup: anything but '!', '?' or '/'
  // after the '<' starts one.
  if (start + 1 < in_.size()) {
    const char c = in_[start + 1];
    if (c != '!' && c != '?' && c != '/') return tag(start);
  }
  std::string_view rest = in_.substr(start);
  if (rest.starts_with("<!--")) {
    std::size_t e = in_.find("-->", start + 4);
    if (e == std::string_view::npos) return fail(start, "unterminated comment");
    pos_ = e + 3;
    return Token{TokenKind::Comment, {}, in_.substr(start + 4, e - start - 4), start};
  }
  if (rest.starts_with("<![CDATA[")) {
    std::size_t e = in_.find("]]>", start + 9);
    if (e == std::string_view::npos) return fail(start, "unterminated CDATA section");
    pos_ = e + 3;
    return Token{TokenKind::CData, {}, in_.substr(start + 9, e - start - 9), start};
  }
  if (rest.starts_with("<!DOCTYPE")) return doctype(start);
  if (rest.starts_with("<!")) return fail(start, "unknown markup declaration after '<!'");
  if (rest.starts_with("<?")) return pi(start);
  if (rest.starts_with("</")) return end_tag(start);
  return tag(start);
}

std::expected<Token, Error> Tokenizer::doctype(std::size_t start) {
  // Skipped, never interpreted: quoted strings, the internal subset in
  // brackets and comments inside it may all hold a '>' that does not end it.
  const std::size_t n = in_.size();
  std::size_t i = start + 9;
  bool in_subset = false;
  while (i < n) {
    const char c = in_[i];
    if (c == '"' || c == '\'') {
      std::size_t q = in_.find(c, i + 1);
      if (q == std::string_view::npos) break;
      i = q + 1;
      continue;
    }
    if (in_subset && in_.substr(i).starts_with("<!--")) {
      std::size_t e = in_.find("-->", i + 4);
      if (e == std::string_view::npos) break;
      i = e + 3;
      continue;
    }
    if (c == '[') in_subset = true;
    else if (c == ']') in_subset = false;
    else if (c == '>' && !in_subset) {
      std::size_t b = start + 9;
      while (b < i && is_space(in_[b])) ++b;
      pos_ = i + 1;
      return Token{TokenKind::Doctype, {}, in_.substr(b, i - b), start};
    }
    ++i;
  }
  return fail(start, "unterminated document type declaration");
}

std::expected<Token, Error> Tokenizer::pi(std::size_t start) {
  std::size_t e = in_.find("?>", start + 2);
  if (e == std::string_view::npos) return fail(start, "unterminated processing instruction");
  std::size_t i = start + 2;
  while (i < e && !is_space(in_[i])) ++i;
  std::string_view target = in_.substr(start + 2, i - start - 2);
  if (target.empty()) return fail(start, "processing instruction without a target");
  while (i < e && is_space(in_[i])) ++i;
  pos_ = e + 2;
  TokenKind kind = target == "xml" ? TokenKind::Declaration : TokenKind::ProcessingInstruction;
  return Token{kind, target, in_.substr(i, e - i), start};
}

std::expected<Token, Error> Tokenizer::end_tag(std::size_t start) {
  const std::size_t n = in_.size();
  std::size_t i = start + 2;
  while (i < n && !kNameStop[static_cast<unsigned char>(in_[i])]) ++i;
  std::string_view name = in_.substr(start + 2, i - start - 2);
  if (name.empty()) return fail(start, "'</' not followed by a name");
  while (i < n && is_space(in_[i])) ++i;
  if (i >= n) return fail(start, "unexpected end of input inside end tag </" + describe(name) + ">");
  if (in_[i] != '>') return fail(i, "unexpected character in end tag </" + describe(name) + ">");
  if (open_.empty()) return fail(start, "end tag </" + describe(name) + "> without an open element");
  if (open_.back() != name)
    return fail(start, "end tag </" + describe(name) + "> does not match the open element <" +
                           describe(open_.back()) + ">");
  open_.pop_back();
  pos_ = i + 1;
  return Token{TokenKind::EndTag, name, {}, start};
}

std::expected<Token, Error> Tokenizer::tag(std::size_t start) {
  const std::size_t n = in_.size();
  std::size_t i = start + 1;
  while (i < n && !kNameStop[static_cast<unsigned char>(in_[i])]) ++i;
  std::string_view name = in_.substr(start + 1, i - start - 1);
  if (name.empty()) return fail(start, "'<' not followed by a name (write a literal '<' as &lt;)");
  auto eof = [&] { return fail(start, "unexpected end of input inside tag <" + describe(name) + ">"); };
  for (;;) {
    if (attrs_.size() > limits_.max_attributes) {
      std::array<char, 24> buf;
      auto r = std::to_chars(buf.data(), buf.data() + buf.size(), limits_.max_attributes);
      return fail(start, "more than " + std::string(buf.data(), r.ptr) + " attributes in tag <" + describe(name) + ">");
    }
    while (i < n && is_space(in_[i])) ++i;
    if (i >= n) return eof();
    const char c = in_[i];
    if (c == '>') {
      if (open_.size() >= limits_.max_depth) {
        std::array<char, 24> buf;
        auto r = std::to_chars(buf.data(), buf.data() + buf.size(), limits_.max_depth);
        return fail(start, "elements nested deeper than " + std::string(buf.data(), r.ptr) + " levels");
      }
      open_.push_back(name);
      pos_ = i + 1;
      return Token{TokenKind::StartTag, name, {}, start};
    }
    if (c == '/') {
      if (i + 1 < n && in_[i + 1] == '>') {
        pos_ = i + 2;
        return Token{TokenKind::EmptyTag, name, {}, start};
      }
      if (i + 1 >= n) return eof();
      attrs_.push_back({in_.substr(i, 1), {}, true});  // stray '/'
      ++i;
      continue;
    }
    if (c == '<') return fail(i, "'<' inside tag <" + describe(name) + "> (is the tag missing its '>'?)");
    if (c == '"' || c == '\'') {
      // A quoted value without a name: skip it whole.
      std::size_t q = in_.find(c, i + 1);
      if (q == std::string_view::npos) return eof();
      attrs_.push_back({{}, in_.substr(i + 1, q - i - 1), true});
      i = q + 1;
      continue;
    }
    const std::size_t name_start = i;
    while (i < n && !kNameStop[static_cast<unsigned char>(in_[i])]) ++i;
    std::string_view attr_name = in_.substr(name_start, i - name_start);
    while (i < n && is_space(in_[i])) ++i;
    if (i >= n) return eof();
    if (in_[i] != '=') {
      // A name without a value (or a stray '=' without a name, below).
      attrs_.push_back({attr_name, {}, true});
      continue;
    }
    ++i;  // '='
    while (i < n && is_space(in_[i])) ++i;
    if (i >= n) return eof();
    const char q = in_[i];
    if (q == '"' || q == '\'') {
      const char* base = in_.data();
      const char* close = static_cast<const char*>(std::memchr(base + i + 1, q, n - i - 1));
      if (!close) return fail(i, "unterminated value of attribute " + describe(attr_name));
      const std::size_t e = static_cast<std::size_t>(close - base);
      std::string_view value = in_.substr(i + 1, e - i - 1);
      bool bad = attr_name.empty() || value.find('<') != std::string_view::npos;
      attrs_.push_back({attr_name, value, bad});
      i = e + 1;
      continue;
    }
    // Unquoted value: runs to whitespace or the end of the tag.
    const std::size_t v = i;
    while (i < n && !is_space(in_[i]) && in_[i] != '>' && in_[i] != '<' &&
           !(in_[i] == '/' && i + 1 < n && in_[i + 1] == '>'))
      ++i;
    attrs_.push_back({attr_name, in_.substr(v, i - v), true});
  }
}

}  // namespace dravo::xml
