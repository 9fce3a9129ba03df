#pragma once

#include <string>
#include <vector>

#include "core/link/OpenResult.h"

namespace rivo {

// What the connect button, the port field and the error boxes say.

// "COMn": port n's name, as the operator knows it.
[[nodiscard]] std::string PortName(int portNumber);
// "COMn探索中": port n is being tried.
[[nodiscard]] std::string SearchingText(int portNumber);
// "COMn接続中": the unit answered on port n.
[[nodiscard]] std::string ConnectedText(int portNumber);
[[nodiscard]] std::string NotConnectedText();
// "COMnに再接続しました.": the line of port n was lost and the unit answered again.
[[nodiscard]] std::string ReconnectedText(int portNumber);

[[nodiscard]] std::string ConnectCaption();
[[nodiscard]] std::string DisconnectCaption();
[[nodiscard]] std::string ConnectHint();
[[nodiscard]] std::string DisconnectHint();

[[nodiscard]] std::string UnitNotFoundMessage();
[[nodiscard]] std::string UnitRefusedMessage();
// Why a port could not be used: the device and the remedy for a port the
// operator may not open or another program holds; empty for any other failure.
[[nodiscard]] std::string UnusablePortLine(const OpenResult& failed);
// The not-found message, with the line about the first port that could not be
// used when there was one.
[[nodiscard]] std::string UnitNotFoundMessage(const std::vector<OpenResult>& unusable);

}  // namespace rivo
