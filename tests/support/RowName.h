#pragma once

#include <string>

namespace rivo::test {

// Names each row of a table test by its case's name, so that a failing row is
// named by the case it tells, as in
//   INSTANTIATE_TEST_SUITE_P(Prices, PriceRows, testing::ValuesIn(kRows), RowName());
struct RowName {
  template <typename ParamInfo>
  [[nodiscard]] std::string operator()(const ParamInfo& info) const {
    return std::string(info.param.name);
  }
};

}  // namespace rivo::test
