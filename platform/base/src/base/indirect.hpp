#pragma once
// Indirect<T>: a T kept on the heap (a box), with the value semantics of a
// plain T.
//
// A large, rarely present member or variant alternative (a chart inside a
// shape) would make every value of the enclosing type as large as itself;
// boxed, it costs one pointer. A box always holds a value: it is built from
// a T (or a default T), copies copy the value, == compares values, and
// `*` / `->` reach it. Moving a box hands its value over without copying;
// a box whose value was moved out by construction may only be assigned to
// or destroyed (move assignment swaps, so both boxes keep a value).

#include <cassert>
#include <concepts>
#include <type_traits>
#include <utility>

namespace dravo {

template <class T>
class Indirect {
 public:
  using value_type = T;

  Indirect() : p_(new T()) {}
  // Implicit, so that a T is taken wherever its box is (a variant built
  // from the alternative's value, a member set from a plain value).
  Indirect(const T& v) : p_(new T(v)) {}
  Indirect(T&& v) : p_(new T(std::move(v))) {}
  template <class... Args>
    requires std::constructible_from<T, Args...>
  explicit Indirect(std::in_place_t, Args&&... args) : p_(new T(std::forward<Args>(args)...)) {}

  Indirect(const Indirect& o) : p_(o.p_ ? new T(*o.p_) : nullptr) {}
  Indirect(Indirect&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  ~Indirect() { delete p_; }

  Indirect& operator=(const Indirect& o) {
    if (this != &o) {
      if (p_ && o.p_)
        *p_ = *o.p_;
      else
        Indirect(o).swap(*this);
    }
    return *this;
  }
  Indirect& operator=(Indirect&& o) noexcept {
    swap(o);
    return *this;
  }
  Indirect& operator=(const T& v) {
    if (p_)
      *p_ = v;
    else
      p_ = new T(v);
    return *this;
  }
  Indirect& operator=(T&& v) {
    if (p_)
      *p_ = std::move(v);
    else
      p_ = new T(std::move(v));
    return *this;
  }

  T& operator*() & {
    assert(p_);
    return *p_;
  }
  const T& operator*() const& {
    assert(p_);
    return *p_;
  }
  T&& operator*() && {
    assert(p_);
    return std::move(*p_);
  }
  T* operator->() {
    assert(p_);
    return p_;
  }
  const T* operator->() const {
    assert(p_);
    return p_;
  }

  void swap(Indirect& o) noexcept { std::swap(p_, o.p_); }
  friend void swap(Indirect& a, Indirect& b) noexcept { a.swap(b); }

  friend bool operator==(const Indirect& a, const Indirect& b) {
    if (a.p_ == b.p_) return true;
    return a.p_ && b.p_ && *a.p_ == *b.p_;
  }
  friend bool operator==(const Indirect& a, const T& b) { return a.p_ && *a.p_ == b; }

 private:
  T* p_;
};

}  // namespace dravo
