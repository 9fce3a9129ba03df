/*
 * Builds the Japanese wording for the connection controls and error boxes. Only the searching and
 * connected texts vary, with the port number put in as decimal, so 12 gives "COM12探索中".
 */
#include "connection/ConnectionTexts.h"

namespace rivo {

std::string SearchingText(int portNumber) { return "COM" + std::to_string(portNumber) + "探索中"; }
std::string ConnectedText(int portNumber) { return "COM" + std::to_string(portNumber) + "接続中"; }
std::string NotConnectedText() { return "未接続"; }

std::string ConnectCaption() { return "接続"; }
std::string DisconnectCaption() { return "切断"; }
std::string ConnectHint() { return "RIVOを探索し接続します"; }
std::string DisconnectHint() { return "RIVOとの接続を切断します"; }

std::string UnitNotFoundMessage() { return "RIVOが見つかりません"; }
std::string UnitRefusedMessage() {
  return "RIVOが正常な状態でないか,接続できない状態にあるため接続に失敗しました.";
}

}  // namespace rivo
