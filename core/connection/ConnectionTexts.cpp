/*
 * Words what the operator sees while a port is sought, connected or regained, and why a search
 * failed. Texts that name a port number get it from PortName, so its spelling stays the same. The
 * longer not-found message takes the failed opens and adds one line of advice from
 * UnusablePortLine.
 */
#include "core/connection/ConnectionTexts.h"

namespace rivo {

std::string PortName(int portNumber) { return "COM" + std::to_string(portNumber); }
std::string SearchingText(int portNumber) { return PortName(portNumber) + "探索中"; }
std::string ConnectedText(int portNumber) { return PortName(portNumber) + "接続中"; }
std::string NotConnectedText() { return "未接続"; }
std::string ReconnectedText(int portNumber) { return PortName(portNumber) + "に再接続しました."; }

std::string ConnectCaption() { return "接続"; }
std::string DisconnectCaption() { return "切断"; }
std::string ConnectHint() { return "RIVOを探索し接続します"; }
std::string DisconnectHint() { return "RIVOとの接続を切断します"; }

std::string UnitNotFoundMessage() { return "RIVOが見つかりません"; }
std::string UnusablePortLine(const OpenResult& failed) {
  switch (failed.failure) {
    case OpenFailure::Denied: {
      // Falls back to dialout when no group is named, so the usermod command is still complete.
      const std::string group = failed.group.empty() ? "dialout" : failed.group;
      return failed.device + "を開く権限がありません.グループ" + group + "に加えるため,sudo usermod -aG " + group +
             " $USER を実行し,ログインし直してください.";
    }
    case OpenFailure::Held:
      return failed.device + "は他のプログラムが使用中です.";
    case OpenFailure::None:
    case OpenFailure::Missing:
    case OpenFailure::Other:
      break;
  }
  return {};
}

std::string UnitNotFoundMessage(const std::vector<OpenResult>& unusable) {
  for (const OpenResult& failed : unusable) {
    const std::string line = UnusablePortLine(failed);
    // An empty line means no advice for that failure, so the next entry is looked at; entries
    // after the first with advice are left out.
    if (!line.empty()) return UnitNotFoundMessage() + "\n" + line;
  }
  return UnitNotFoundMessage();
}

std::string UnitRefusedMessage() {
  return "RIVOが正常な状態でないか,接続できない状態にあるため接続に失敗しました.";
}

}  // namespace rivo
