#include "connection/StatusLineText.h"

namespace rivo {
namespace {

inline constexpr ReplyStatus kHighestDeviceError = 99;

}  // namespace

QString StatusLineText(ReplyStatus status) {
  if (status == kResetting) return QStringLiteral("リセット中です.");
  if (status == kAccepted) return QStringLiteral("通常状態です.");
  if (status == kSettling) return QStringLiteral("清算(返金・収納)処理中です.");
  if (status == kChangeMatching) return QStringLiteral("つり銭合せ処理中です.");
  if (status < kChangeMatching || status > kHighestDeviceError) return QStringLiteral("通信エラーが起きています.");
  // What is left, 2 to 99, are the unit's own error numbers.
  return QStringLiteral("エラー%1発生中です.").arg(status);
}

}  // namespace rivo
