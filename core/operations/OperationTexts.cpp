/*
 * Supplies fixed Japanese message texts, each returned as a new string; the questions carry their
 * own line breaks.
 */
#include "core/operations/OperationTexts.h"

namespace rivo {

std::string ValueNotCorrectText() { return "値が正しくありません"; }

std::string WriteAndRestartQuestion() {
  return "設定値を書き込み,RIVOを再起動します.\n"
         "RIVOとは一旦切断されますので,再起動後に接続し直して下さい.\n"
         "実行してもよろしいですか？";
}

std::string CounterClearQuestion() { return "カウンタのクリアを行います.\n実行してもよろしいですか？"; }

std::string ChangeMatchingQuestion() {
  return "自動つり銭合せ（精算）処理を開始します.\n実行してもよろしいですか？";
}

}  // namespace rivo
