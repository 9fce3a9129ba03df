/*
 * Turns mark and alert kinds into fixed names, and a tube number into its coin and refill.
 */
#include "core/report/ReportValue.h"

namespace rivo::report {

std::string_view MarkKindName(MarkKind kind) {
  switch (kind) {
    case MarkKind::Wrap: return "wrap";
    case MarkKind::Unexplained: return "unexplained";
    case MarkKind::Declared: return "declared";
    case MarkKind::PriceChanged: return "priceChanged";
    case MarkKind::TotalMismatch: return "totalMismatch";
    case MarkKind::Gap: return "gap";
  }
  return "gap";
}

std::string_view TubeAlertKindName(TubeAlertKind kind) {
  return kind == TubeAlertKind::Empty ? "empty" : "belowReference";
}

TubeStanding TubeOf(int tube) {
  // Tube order: automatically refilled 10, 50, 100, 500 yen, then the same
  // coins refilled by hand.
  constexpr int kCoins[] = {10, 50, 100, 500};
  constexpr int kCoinKinds = 4;
  TubeStanding standing;
  standing.tube = tube;
  // Tube 6 gives (6 - 1) % 4 = 1, so 50 yen, and 6 > 4 makes it manual. The number must be at
  // least 1, as 0 would index before the array.
  standing.coin = kCoins[(tube - 1) % kCoinKinds];
  standing.automatic = tube <= kCoinKinds;
  return standing;
}

}  // namespace rivo::report
