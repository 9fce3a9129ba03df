#include "connection/ConnectionTexts.h"

namespace rivo {

QString SearchingText(int portNumber) { return QStringLiteral("COM%1探索中").arg(portNumber); }
QString ConnectedText(int portNumber) { return QStringLiteral("COM%1接続中").arg(portNumber); }
QString NotConnectedText() { return QStringLiteral("未接続"); }

QString ConnectCaption() { return QStringLiteral("接続"); }
QString DisconnectCaption() { return QStringLiteral("切断"); }
QString ConnectHint() { return QStringLiteral("RIVOを探索し接続します"); }
QString DisconnectHint() { return QStringLiteral("RIVOとの接続を切断します"); }

QString UnitNotFoundMessage() { return QStringLiteral("RIVOが見つかりません"); }
QString UnitRefusedMessage() {
  return QStringLiteral("RIVOが正常な状態でないか,接続できない状態にあるため接続に失敗しました.");
}

QString ConnectedIconResource() { return QStringLiteral(":/ICON1"); }
QString DisconnectedIconResource() { return QStringLiteral(":/ICON2"); }

}  // namespace rivo
