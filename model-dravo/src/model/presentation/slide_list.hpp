#pragma once
// SlideList: a presentation's slides, in order, each kept in its own box.
//
// It reads like a vector of slides (indexing, iteration, insert, erase and
// push_back hand out and take slides), compares and is written like one,
// and copies copy the slides; but adding, removing or moving a slide
// shifts only the boxes behind it, one pointer each, never the slides
// themselves, and a slide stays where it is in memory while it is in the
// list. The boxes are plain pointers the list owns, so that shifting them
// is one move of memory rather than a step per box.

#include <compare>
#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "json/json.hpp"
#include "model/slide/slide.hpp"

namespace dravo {

template <class Base, class T>
class BoxIterator {
 public:
  using iterator_category = std::random_access_iterator_tag;
  using iterator_concept = std::random_access_iterator_tag;
  using value_type = Slide;
  using difference_type = std::ptrdiff_t;
  using reference = T&;
  using pointer = T*;

  BoxIterator() = default;
  explicit BoxIterator(Base it) : it_(it) {}
  // An iterator is taken where a const one is.
  template <class B, class U>
    requires(std::is_convertible_v<B, Base> && !std::is_same_v<B, Base>)
  BoxIterator(const BoxIterator<B, U>& o) : it_(o.base()) {}

  T& operator*() const { return **it_; }
  T* operator->() const { return &**it_; }
  T& operator[](difference_type n) const { return *it_[n]; }
  BoxIterator& operator++() { ++it_; return *this; }
  BoxIterator operator++(int) { return BoxIterator(it_++); }
  BoxIterator& operator--() { --it_; return *this; }
  BoxIterator operator--(int) { return BoxIterator(it_--); }
  BoxIterator& operator+=(difference_type n) { it_ += n; return *this; }
  BoxIterator& operator-=(difference_type n) { it_ -= n; return *this; }
  friend BoxIterator operator+(BoxIterator a, difference_type n) { return BoxIterator(a.it_ + n); }
  friend BoxIterator operator+(difference_type n, BoxIterator a) { return BoxIterator(a.it_ + n); }
  friend BoxIterator operator-(BoxIterator a, difference_type n) { return BoxIterator(a.it_ - n); }
  friend difference_type operator-(const BoxIterator& a, const BoxIterator& b) { return a.it_ - b.it_; }
  friend bool operator==(const BoxIterator& a, const BoxIterator& b) { return a.it_ == b.it_; }
  friend auto operator<=>(const BoxIterator& a, const BoxIterator& b) { return a.it_ <=> b.it_; }

  const Base& base() const { return it_; }

 private:
  Base it_{};
};

class SlideList {
  using Boxes = std::vector<Slide*>;

 public:
  using value_type = Slide;
  using size_type = std::size_t;
  using difference_type = std::ptrdiff_t;
  using reference = Slide&;
  using const_reference = const Slide&;
  using iterator = BoxIterator<Boxes::iterator, Slide>;
  using const_iterator = BoxIterator<Boxes::const_iterator, const Slide>;
  using reverse_iterator = std::reverse_iterator<iterator>;
  using const_reverse_iterator = std::reverse_iterator<const_iterator>;

  SlideList() = default;
  SlideList(std::vector<Slide> slides) { assign(std::move(slides)); }
  SlideList(std::initializer_list<Slide> slides) { assign(std::vector<Slide>(slides)); }
  SlideList(const SlideList& o) { insert(end(), o.begin(), o.end()); }
  SlideList(SlideList&& o) noexcept : boxes_(std::move(o.boxes_)) { o.boxes_.clear(); }
  SlideList& operator=(const SlideList& o) {
    if (this != &o) {
      SlideList copy(o);
      swap(copy);
    }
    return *this;
  }
  SlideList& operator=(SlideList&& o) noexcept {
    swap(o);
    return *this;
  }
  SlideList& operator=(std::vector<Slide> slides) {
    assign(std::move(slides));
    return *this;
  }
  ~SlideList() { clear(); }
  void swap(SlideList& o) noexcept { boxes_.swap(o.boxes_); }

  void assign(std::vector<Slide> slides) {
    clear();
    boxes_.reserve(slides.size());
    for (Slide& s : slides) push_back(std::move(s));
  }
  // The slides as a plain vector.
  std::vector<Slide> to_vector() const { return std::vector<Slide>(begin(), end()); }

  std::size_t size() const { return boxes_.size(); }
  bool empty() const { return boxes_.empty(); }
  void reserve(std::size_t n) { boxes_.reserve(n); }
  void clear() {
    for (Slide* s : boxes_) delete s;
    boxes_.clear();
  }

  Slide& operator[](std::size_t i) { return *boxes_[i]; }
  const Slide& operator[](std::size_t i) const { return *boxes_[i]; }
  Slide& at(std::size_t i) { return *boxes_.at(i); }
  const Slide& at(std::size_t i) const { return *boxes_.at(i); }
  Slide& front() { return *boxes_.front(); }
  const Slide& front() const { return *boxes_.front(); }
  Slide& back() { return *boxes_.back(); }
  const Slide& back() const { return *boxes_.back(); }

  iterator begin() { return iterator(boxes_.begin()); }
  iterator end() { return iterator(boxes_.end()); }
  const_iterator begin() const { return const_iterator(boxes_.begin()); }
  const_iterator end() const { return const_iterator(boxes_.end()); }
  const_iterator cbegin() const { return begin(); }
  const_iterator cend() const { return end(); }
  reverse_iterator rbegin() { return reverse_iterator(end()); }
  reverse_iterator rend() { return reverse_iterator(begin()); }
  const_reverse_iterator rbegin() const { return const_reverse_iterator(end()); }
  const_reverse_iterator rend() const { return const_reverse_iterator(begin()); }

  void push_back(const Slide& s) { emplace_back(s); }
  void push_back(Slide&& s) { emplace_back(std::move(s)); }
  template <class... Args>
  Slide& emplace_back(Args&&... args) {
    boxes_.reserve(boxes_.size() + 1);
    return *boxes_.emplace_back(new Slide(std::forward<Args>(args)...));
  }
  void pop_back() {
    delete boxes_.back();
    boxes_.pop_back();
  }
  iterator insert(const_iterator at, const Slide& s) { return put(at, std::make_unique<Slide>(s)); }
  iterator insert(const_iterator at, Slide&& s) { return put(at, std::make_unique<Slide>(std::move(s))); }
  template <class It>
  iterator insert(const_iterator at, It first, It last) {
    const auto offset = at.base() - boxes_.cbegin();
    SlideList more;
    for (; first != last; ++first) more.push_back(*first);
    boxes_.insert(at.base(), more.boxes_.begin(), more.boxes_.end());
    more.boxes_.clear();
    return iterator(boxes_.begin() + offset);
  }
  iterator erase(const_iterator at) { return erase(at, at + 1); }
  iterator erase(const_iterator first, const_iterator last) {
    for (auto it = first.base(); it != last.base(); ++it) delete *it;
    return iterator(boxes_.erase(first.base(), last.base()));
  }

  // The slide at `from` moved to `to`, the boxes between shifting by one.
  void move(std::size_t from, std::size_t to);
  // The slides at the indices (ascending, each once) taken out, in order.
  std::vector<Slide> take(const std::vector<std::size_t>& indices);

  // Removes the slides the predicate holds for; how many.
  template <class Pred>
  friend std::size_t erase_if(SlideList& list, Pred pred) {
    return std::erase_if(list.boxes_, [&](Slide* box) {
      if (!pred(std::as_const(*box))) return false;
      delete box;
      return true;
    });
  }

  friend bool operator==(const SlideList& a, const SlideList& b);

 private:
  // The slide's box put in at `at`, made room for first so that nothing
  // leaks when that fails.
  iterator put(const_iterator at, std::unique_ptr<Slide> slide) {
    const auto offset = at.base() - boxes_.cbegin();
    boxes_.reserve(boxes_.size() + 1);
    const auto it = boxes_.insert(boxes_.cbegin() + offset, slide.get());
    slide.release();
    return iterator(it);
  }

  Boxes boxes_;
};

}  // namespace dravo

namespace dravo::json {

// Written as the list of slides it holds.
template <>
struct Codec<SlideList> {
  static void write(std::string& out, const SlideList& v) {
    put_char(out, '[');
    bool first = true;
    for (const Slide& e : v) {
      make_room(out);
      if (!first) put_char(out, ',');
      first = false;
      Codec<Slide>::write(out, e);
    }
    put_char(out, ']');
  }
};

}  // namespace dravo::json
