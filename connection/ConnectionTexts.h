#pragma once

#include <string>

namespace rivo {

// What the connect button, the port field and the error boxes say.

// "COMn探索中": port n is being tried.
[[nodiscard]] std::string SearchingText(int portNumber);
// "COMn接続中": the unit answered on port n.
[[nodiscard]] std::string ConnectedText(int portNumber);
[[nodiscard]] std::string NotConnectedText();

[[nodiscard]] std::string ConnectCaption();
[[nodiscard]] std::string DisconnectCaption();
[[nodiscard]] std::string ConnectHint();
[[nodiscard]] std::string DisconnectHint();

[[nodiscard]] std::string UnitNotFoundMessage();
[[nodiscard]] std::string UnitRefusedMessage();

}  // namespace rivo
