#pragma once
// The element tree of one parsed XML part and the lookups that part readers
// walk it with.
//
// Names are matched by local name only, byte for byte. Element prefixes are
// kept as written but never resolved to namespaces; attribute prefixes are
// dropped when the tree is built, so `r:id` is found as "id" and a namespace
// declaration `xmlns:a` as "a" (a default declaration as "xmlns"). Every
// attribute is kept in document order, also two that differ only by prefix.
//
// A tree built by xml_parse_document (parse.hpp) never holds two adjacent
// text runs, keeps whitespace between elements as text runs (readers skip
// text when they look for elements) and holds no comments, processing
// instructions or declarations. Its depth is bounded by the tokenizer's
// nesting limit, so copying and destroying a tree cannot exhaust the stack.
//
// Storage. The attribute and child lists of a parsed tree all live in one
// arena that the root owns, so that parsing allocates a few large blocks
// instead of one per list. Elements stay plain values all the same:
//   - a copy is a deep copy whose lists are on the ordinary heap;
//   - moving an element out of a parsed tree gives the moved element a share
//     of the arena, which therefore lives as long as any element in it;
//   - an assignment replaces the whole element, storage included.
// A share keeps the whole arena: an element kept long after its tree holds
// on to the tree's memory, where a copy would keep only its own. Elements
// built by hand (default-constructed, then filled in) keep their lists on
// the heap.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <memory_resource>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace dravo::ooxml {

struct XmlAttribute {
  std::string name;   // local name: the qualified name after its last ':'
  std::string value;  // normalised value (xml_unescape_attr)

  friend bool operator==(const XmlAttribute&, const XmlAttribute&) = default;
};

struct XmlNode;

using XmlAttributeList = std::pmr::vector<XmlAttribute>;
using XmlNodeList = std::pmr::vector<XmlNode>;

// The block storage of one parsed tree, shared by the elements that use it
// and released with the last of them. While the tree is being built only
// the builder can reach it; afterwards elements moved out of the tree may
// grow their lists from different threads, so allocation takes a lock.
class XmlArena final : public std::pmr::monotonic_buffer_resource {
 public:
  explicit XmlArena(std::size_t first_block) : std::pmr::monotonic_buffer_resource(first_block) {}

 private:
  friend class XmlArenaRef;
  friend class XmlTreeBuilder;
  void* do_allocate(std::size_t bytes, std::size_t alignment) override {
    if (building_) return monotonic_buffer_resource::do_allocate(bytes, alignment);
    std::lock_guard<std::mutex> lock(mutex_);
    return monotonic_buffer_resource::do_allocate(bytes, alignment);
  }
  std::atomic<std::size_t> refs_{0};
  bool building_ = true;
  std::mutex mutex_;
};

// One share of an arena, or none.
class XmlArenaRef {
 public:
  XmlArenaRef() = default;
  explicit XmlArenaRef(XmlArena* a) noexcept : a_(a) {
    if (a_) a_->refs_.fetch_add(1, std::memory_order_relaxed);
  }
  XmlArenaRef(XmlArenaRef&& o) noexcept : a_(std::exchange(o.a_, nullptr)) {}
  XmlArenaRef& operator=(XmlArenaRef&& o) noexcept {
    if (this != &o) {
      release();
      a_ = std::exchange(o.a_, nullptr);
    }
    return *this;
  }
  XmlArenaRef(const XmlArenaRef&) = delete;
  XmlArenaRef& operator=(const XmlArenaRef&) = delete;
  ~XmlArenaRef() { release(); }

  XmlArena* get() const { return a_; }
  explicit operator bool() const { return a_ != nullptr; }

 private:
  void release() noexcept {
    if (a_ && a_->refs_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete a_;
    a_ = nullptr;
  }
  XmlArena* a_ = nullptr;
};

struct XmlElement {
 private:
  // Declared first so that it is released after the lists that use it.
  XmlArenaRef storage_;

 public:
  std::string name;    // local name: the qualified name after its last ':'
  std::string prefix;  // the qualified name before its last ':', or empty
  // Both lists always use one memory resource: the heap or one arena.
  XmlAttributeList attrs;
  XmlNodeList children;  // elements and text runs in document order

  XmlElement() = default;
  XmlElement(const XmlElement& o);
  XmlElement(XmlElement&& o) noexcept;
  XmlElement& operator=(const XmlElement& o);
  XmlElement& operator=(XmlElement&& o) noexcept;
  ~XmlElement() = default;

  friend bool operator==(const XmlElement&, const XmlElement&);

  // What only the tree builder of parse.cpp can make: it opens the two
  // constructors below, which std::variant must be able to call.
  class BuildKey {
    friend class XmlTreeBuilder;
    BuildKey() = default;
  };
  // An element of a tree being built, with its lists in the tree's arena.
  // Both are defined below XmlNode: building a list of nodes needs the
  // complete node type.
  XmlElement(BuildKey, std::pmr::memory_resource* arena, std::string_view name, std::string_view prefix);
  // A move that takes no share of the arena: the builder moves elements
  // only within the tree that owns it.
  XmlElement(BuildKey, XmlElement&& o) noexcept;

 private:
  friend class XmlTreeBuilder;
  // Makes a built tree's root the owner of its arena.
  void own(XmlArenaRef r) noexcept { storage_ = std::move(r); }
};

// Exactly one of an element or a text run.
struct XmlNode {
  std::variant<XmlElement, std::string> value;

  const XmlElement* element() const { return std::get_if<XmlElement>(&value); }
  XmlElement* element() { return std::get_if<XmlElement>(&value); }
  const std::string* text() const { return std::get_if<std::string>(&value); }
  std::string* text() { return std::get_if<std::string>(&value); }

  friend bool operator==(const XmlNode&, const XmlNode&) = default;
};

inline XmlElement::XmlElement(BuildKey, std::pmr::memory_resource* arena, std::string_view name,
                              std::string_view prefix)
    : name(name), prefix(prefix), attrs(arena), children(arena) {}

inline XmlElement::XmlElement(BuildKey, XmlElement&& o) noexcept
    : storage_(std::move(o.storage_)),
      name(std::move(o.name)),
      prefix(std::move(o.prefix)),
      attrs(std::move(o.attrs)),
      children(std::move(o.children)) {}

inline bool operator==(const XmlElement& a, const XmlElement& b) {
  return a.name == b.name && a.prefix == b.prefix && a.attrs == b.attrs && a.children == b.children;
}

// The first child element with that local name, or null.
const XmlElement* xml_child(const XmlElement& el, std::string_view name);

// The value of the first attribute with that local name.
std::optional<std::string_view> xml_attr(const XmlElement& el, std::string_view name);

// xml_attr(el, "val").
std::optional<std::string_view> xml_attr_val(const XmlElement& el);

// The attribute read as a signed 64-bit integer; 0 when absent or unreadable.
std::int64_t xml_attr_i64_or_zero(const XmlElement& el, std::string_view name);

// The first element below `el` with that local name in document order
// (depth first, pre-order); `el` itself is never a candidate. Null if none.
const XmlElement* xml_find_descendant(const XmlElement& el, std::string_view name);

// The element's direct text children joined in order; text inside child
// elements does not count. Empty when there are none.
std::string xml_text(const XmlElement& el);

// prefix + ":" + name, or the name alone when the prefix is empty. For
// messages that name an element as written.
std::string xml_qualified_name(const XmlElement& el);

// Iterates over the child elements of an element, skipping text runs:
//   for (const XmlElement& c : xml_child_elements(el)) ...
class XmlChildElements {
 public:
  class iterator {
   public:
    using value_type = XmlElement;
    using difference_type = std::ptrdiff_t;
    iterator() = default;
    iterator(const XmlNode* p, const XmlNode* end) : p_(p), end_(end) { skip(); }
    const XmlElement& operator*() const { return *p_->element(); }
    const XmlElement* operator->() const { return p_->element(); }
    iterator& operator++() {
      ++p_;
      skip();
      return *this;
    }
    iterator operator++(int) {
      iterator old = *this;
      ++*this;
      return old;
    }
    friend bool operator==(const iterator& a, const iterator& b) { return a.p_ == b.p_; }

   private:
    void skip() {
      while (p_ != end_ && !p_->element()) ++p_;
    }
    const XmlNode* p_ = nullptr;
    const XmlNode* end_ = nullptr;
  };

  explicit XmlChildElements(const XmlElement& el)
      : begin_(el.children.data()), end_(el.children.data() + el.children.size()) {}
  iterator begin() const { return {begin_, end_}; }
  iterator end() const { return {end_, end_}; }

 private:
  const XmlNode* begin_;
  const XmlNode* end_;
};

inline XmlChildElements xml_child_elements(const XmlElement& el) { return XmlChildElements(el); }

}  // namespace dravo::ooxml
