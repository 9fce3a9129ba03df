/*
 * Turns a lamp's row on the I/O port panel into its Japanese label, through two fixed tables and
 * one shared bounds-checked lookup, and supplies the two column headings.
 */
#include "window/iopanel/SignalNames.h"

#include <array>

#include "window/iopanel/PortImage.h"

namespace rivo {
namespace {

constexpr std::array<const char*, kSignalCount> kOutputNames{
    "コラム1販売可信号", "コラム2販売可信号", "コラム3販売可信号", "コラム4販売可信号",
    "選択受理信号",      "100円つり切れ信号", "10円つり切れ信号",  "正常動作信号",
};

constexpr std::array<const char*, kSignalCount> kInputNames{
    "コラム1販売選択信号", "コラム2販売選択信号", "コラム3販売選択信号", "コラム4販売選択信号",
    "返金予約信号",        "[ユーザ入力#1]",      "[ユーザ入力#2]",      "入金可信号",
};

// Rows count from 0, so row 0 is コラム1 and row 7 the last; -1 or 8 gives an empty string instead of
// reading past the table.
[[nodiscard]] QString NameAt(const std::array<const char*, kSignalCount>& names, int row) {
  if (row < 0 || row >= kSignalCount) return {};
  return QString::fromUtf8(names[static_cast<std::size_t>(row)]);
}

}  // namespace

QString OutputSignalName(int row) { return NameAt(kOutputNames, row); }
QString InputSignalName(int row) { return NameAt(kInputNames, row); }

QString OutHeader() { return QStringLiteral("ＯＵＴ"); }
QString InHeader() { return QStringLiteral("ＩＮ"); }

}  // namespace rivo
