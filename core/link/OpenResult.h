#pragma once

#include <string>

namespace rivo {

// Why a port could not be opened.
enum class OpenFailure {
  None,     // the port is open
  Missing,  // no device for the number, or the device node is not there
  Denied,   // the operator may not open it (EACCES, EPERM)
  Held,     // another program, or another open here, holds it
  Other,    // any other error; `error` says which
};

// The outcome of opening a port: kept by the link so that a port search can
// tell afterwards which device it could not use and why.
struct OpenResult {
  OpenFailure failure = OpenFailure::Missing;
  std::string device;  // the device path tried; empty when the number maps to none
  int error = 0;       // errno (GetLastError() on Windows) of the failing call, 0 when there was none
  // Denied: the group that owns the device, which the operator may join;
  // empty where the system has no such group (Windows) or it is unknown.
  std::string group;

  [[nodiscard]] bool Opened() const { return failure == OpenFailure::None; }

  friend bool operator==(const OpenResult&, const OpenResult&) = default;
};

// The failure that an errno of open(), flock() or the exclusive-use ioctl
// stands for.
[[nodiscard]] OpenFailure OpenFailureFromErrno(int error);

}  // namespace rivo
