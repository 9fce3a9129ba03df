#pragma once

#include <QString>

namespace rivo {

// What the connect button, the port field and the error boxes say.

// "COMn探索中": port n is being tried.
[[nodiscard]] QString SearchingText(int portNumber);
// "COMn接続中": the unit answered on port n.
[[nodiscard]] QString ConnectedText(int portNumber);
[[nodiscard]] QString NotConnectedText();

[[nodiscard]] QString ConnectCaption();
[[nodiscard]] QString DisconnectCaption();
[[nodiscard]] QString ConnectHint();
[[nodiscard]] QString DisconnectHint();

[[nodiscard]] QString UnitNotFoundMessage();
[[nodiscard]] QString UnitRefusedMessage();

// The button pictures in the program's resources.
[[nodiscard]] QString ConnectedIconResource();     // plug apart from its socket
[[nodiscard]] QString DisconnectedIconResource();  // plug joined to its socket

}  // namespace rivo
