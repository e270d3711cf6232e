// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace daradazev {

// A byte string with room for N bytes. Storing a longer text keeps its first
// N bytes. Bytes are never converted between character sets.
template <std::size_t N>
class FixedString {
 public:
  static constexpr std::size_t Capacity = N;

  FixedString() = default;
  explicit FixedString(std::string_view text) { assign(text); }

  void assign(std::string_view text) {
    length_ = std::min(text.size(), N);
    std::copy_n(text.data(), length_, bytes_.data());
  }

  std::string_view view() const { return {bytes_.data(), length_}; }
  std::string str() const { return std::string(view()); }
  std::size_t size() const { return length_; }
  bool empty() const { return length_ == 0; }

  friend bool operator==(const FixedString& a, const FixedString& b) {
    return a.view() == b.view();
  }

 private:
  std::array<char, N> bytes_{};
  std::size_t length_ = 0;
};

}  // namespace daradazev
