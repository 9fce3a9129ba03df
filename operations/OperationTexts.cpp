/*
 * Supplies the fixed Japanese wording that the operations show for a refused value or ask before
 * they start.
 */
#include "operations/OperationTexts.h"

namespace rivo {

using namespace Qt::StringLiterals;

QString ValueNotCorrectText() { return u"値が正しくありません"_s; }

// Warns of the disconnect because the settings writes end by dropping the connection.
QString WriteAndRestartQuestion() {
  return u"設定値を書き込み,RIVOを再起動します.\n"
         u"RIVOとは一旦切断されますので,再起動後に接続し直して下さい.\n"
         u"実行してもよろしいですか？"_s;
}

QString CounterClearQuestion() {
  return u"カウンタのクリアを行います.\n実行してもよろしいですか？"_s;
}

QString ChangeMatchingQuestion() {
  return u"自動つり銭合せ（精算）処理を開始します.\n実行してもよろしいですか？"_s;
}

}  // namespace rivo
