/*
 * Builds the text of the box that stays open while the operator refills the tubes. Counter and
 * totals come first, then one line per tube that is short, then what to do next. The order of
 * kTubeNames must match that of the shortage array, since one index reads both.
 */
#include "operations/ChangeMatchReportText.h"

#include <array>

#include "link/NumberText.h"

namespace rivo {

using namespace Qt::StringLiterals;

namespace {

// By tube index: automatically refilled 10, 50, 100, 500 yen, then manually
// refilled 10, 50, 100, 500 yen.
constexpr std::array<const char16_t*, kTubeCount> kTubeNames{
    u"自動補充チューブ[10円]:", u"自動補充チューブ[50円]:", u"自動補充チューブ[100円]:", u"自動補充チューブ[500円]:",
    u"手動補充チューブ[10円]:", u"手動補充チューブ[50円]:", u"手動補充チューブ[100円]:", u"手動補充チューブ[500円]:",
};

}  // namespace

QString ChangeMatchReportText(const ChangeMatchReport& report) {
  QString text = u"自動つり銭合せを開始しました.\n"_s;
  text += u"精算カウンタ:"_s + QString::fromStdString(FourDigitForm(report.changeMatchCount)) + u"\n"_s;
  text += u"総売上(円):"_s + QString::number(report.totalSales) + u"\n"_s;
  text += u"総返金(円):"_s + QString::number(report.totalRefunds) + u"\n"_s;
  for (std::size_t tube = 0; tube < kTubeNames.size(); ++tube) {
    const std::int32_t missing = report.shortage[tube];
    // Zero or less prints no line; shortage[1] = 3 adds "自動補充チューブ[50円]:3枚 不足".
    if (missing > 0) {
      text += QString::fromUtf16(kTubeNames[tube]) + QString::number(missing) + u"枚 不足\n"_s;
    }
  }
  text += u"\nコインメカニズムの余剰硬貨払い出しが終わるまで,操作しないで下さい.\n\n"_s;
  // The wording names the OK and cancel buttons because the operator's answer decides whether the
  // matching ends as refilled.
  text += u"不足硬貨の補充を行い基準枚数に合わせる場合は,補充後「OK」をクリックして下さい.\n"_s;
  text += u"不足硬貨の補充を行わずにつり銭合せ処理を終了する場合は「キャンセル」をクリックして下さい.\n"_s;
  return text;
}

}  // namespace rivo
