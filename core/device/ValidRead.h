#pragma once

#include <utility>
#include <variant>

#include "core/device/SeriesEnd.h"

namespace rivo {

// What a read gives when every exchange it used counted: the value, read from
// the unit's own figures. Otherwise where the read ended, and no value at all,
// so that nothing the unit did not send can be shown or written as a figure.
template <typename T>
class ValidRead {
 public:
  ValidRead(T value) : outcome_(std::in_place_index<0>, std::move(value)) {}  // NOLINT: a read that counted
  ValidRead(SeriesEnd end) : outcome_(std::in_place_index<1>, std::move(end)) {}  // NOLINT: a read that did not

  [[nodiscard]] bool Valid() const { return outcome_.index() == 0; }
  // Only for a valid read.
  [[nodiscard]] const T& Value() const { return std::get<0>(outcome_); }
  // Only for a read that did not count.
  [[nodiscard]] const SeriesEnd& End() const { return std::get<1>(outcome_); }

 private:
  std::variant<T, SeriesEnd> outcome_;
};

}  // namespace rivo
