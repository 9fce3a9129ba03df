/*
 * Builds the operator's text for a change-matching report by appending line after line to one
 * string. The full box text is the figures text with two lines about the buttons added, so the
 * figures read the same in both forms.
 */
#include "core/operations/ChangeMatchReportText.h"

#include <array>
#include <string_view>

#include "core/link/NumberText.h"

namespace rivo {

namespace {

// By tube index: automatically refilled 10, 50, 100, 500 yen, then manually
// refilled 10, 50, 100, 500 yen.
constexpr std::array<std::string_view, kTubeCount> kTubeNames{
    "自動補充チューブ[10円]:", "自動補充チューブ[50円]:", "自動補充チューブ[100円]:", "自動補充チューブ[500円]:",
    "手動補充チューブ[10円]:", "手動補充チューブ[50円]:", "手動補充チューブ[100円]:", "手動補充チューブ[500円]:",
};

}  // namespace

std::string ChangeMatchFiguresText(const ChangeMatchReport& report) {
  std::string text = "自動つり銭合せを開始しました.\n";
  text += "精算カウンタ:" + FourDigitForm(report.changeMatchCount) + "\n";
  text += "総売上(円):" + std::to_string(report.totalSales) + "\n";
  text += "総返金(円):" + std::to_string(report.totalRefunds) + "\n";
  for (std::size_t tube = 0; tube < kTubeNames.size(); ++tube) {
    // The shortage list is read by the same index as kTubeNames, so both must keep one order. Zero
    // or less gives no line; 3 at index 1 gives "自動補充チューブ[50円]:3枚 不足".
    const std::int32_t missing = report.shortage[tube];
    if (missing > 0) {
      text += std::string(kTubeNames[tube]) + std::to_string(missing) + "枚 不足\n";
    }
  }
  text += "\nコインメカニズムの余剰硬貨払い出しが終わるまで,操作しないで下さい.\n\n";
  return text;
}

std::string ChangeMatchReportText(const ChangeMatchReport& report) {
  std::string text = ChangeMatchFiguresText(report);
  text += "不足硬貨の補充を行い基準枚数に合わせる場合は,補充後「OK」をクリックして下さい.\n";
  text += "不足硬貨の補充を行わずにつり銭合せ処理を終了する場合は「キャンセル」をクリックして下さい.\n";
  return text;
}

}  // namespace rivo
