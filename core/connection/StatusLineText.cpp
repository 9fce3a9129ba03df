#include "core/connection/StatusLineText.h"

namespace rivo {
namespace {

inline constexpr ReplyStatus kHighestDeviceError = 99;

}  // namespace

std::string StatusLineText(ReplyStatus status) {
  if (status == kResetting) return "リセット中です.";
  if (status == kAccepted) return "通常状態です.";
  if (status == kSettling) return "清算(返金・収納)処理中です.";
  if (status == kChangeMatching) return "つり銭合せ処理中です.";
  if (status < kChangeMatching || status > kHighestDeviceError) return "通信エラーが起きています.";
  // What is left, 2 to 99, are the unit's own error numbers.
  return "エラー" + std::to_string(status) + "発生中です.";
}

}  // namespace rivo
