#include "core/link/SerialLineWindows.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/link/DeviceLink.h"
#include "core/link/LinkTiming.h"

namespace rivo {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Queues that hold many replies, so that a burst of stray bytes ahead of a
// reply is not cut off by the driver.
inline constexpr DWORD kQueueBytes = 4096;

// The longest total read time-out written; MAXDWORD itself is kept out of the
// block because some combinations with it have special meanings.
inline constexpr DWORD kLongestReadTimeout = MAXDWORD - 1;

[[nodiscard]] bool SameTimeouts(const COMMTIMEOUTS& a, const COMMTIMEOUTS& b) {
  return a.ReadIntervalTimeout == b.ReadIntervalTimeout && a.ReadTotalTimeoutMultiplier == b.ReadTotalTimeoutMultiplier &&
         a.ReadTotalTimeoutConstant == b.ReadTotalTimeoutConstant &&
         a.WriteTotalTimeoutMultiplier == b.WriteTotalTimeoutMultiplier &&
         a.WriteTotalTimeoutConstant == b.WriteTotalTimeoutConstant;
}

// Writes carry no time-out of their own; the bound only keeps a line that
// stopped taking bytes from holding the caller for ever.
[[nodiscard]] COMMTIMEOUTS WithWriteBound(COMMTIMEOUTS timeouts) {
  timeouts.WriteTotalTimeoutMultiplier = 0;
  timeouts.WriteTotalTimeoutConstant = static_cast<DWORD>(kReplyTimeout.count());
  return timeouts;
}

[[nodiscard]] std::wstring Widen(const std::string& text) {
  const int length = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(std::max(length, 0)), L'\0');
  if (length > 0) ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

}  // namespace

DCB UnitCommState(const DCB& driver) {
  DCB dcb = driver;
  dcb.DCBlength = sizeof(DCB);
  dcb.BaudRate = CBR_38400;
  dcb.ByteSize = 8;
  dcb.StopBits = ONESTOPBIT;
  dcb.fParity = FALSE;
  dcb.fOutxCtsFlow = FALSE;
  dcb.fOutxDsrFlow = FALSE;
  dcb.fDtrControl = DTR_CONTROL_ENABLE;
  dcb.fDsrSensitivity = FALSE;
  dcb.fOutX = FALSE;
  dcb.fInX = FALSE;
  dcb.fRtsControl = RTS_CONTROL_ENABLE;
  dcb.fAbortOnError = FALSE;
  return dcb;
}

COMMTIMEOUTS ReadTimeouts(std::chrono::milliseconds wait) {
  COMMTIMEOUTS timeouts{};
  // Interval and multiplier 0: ReadFile returns as soon as every requested
  // byte is in, or when the total time has passed.
  timeouts.ReadTotalTimeoutConstant =
      static_cast<DWORD>(std::clamp<std::chrono::milliseconds::rep>(wait.count(), 1, kLongestReadTimeout));
  return WithWriteBound(timeouts);
}

COMMTIMEOUTS NoWaitTimeouts() {
  COMMTIMEOUTS timeouts{};
  timeouts.ReadIntervalTimeout = MAXDWORD;
  return WithWriteBound(timeouts);
}

OpenFailure OpenFailureFor(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return OpenFailure::Missing;
    // Windows refuses a COM port that another program holds with "access
    // denied"; a sharing violation says the same.
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
      return OpenFailure::Held;
    default:
      return OpenFailure::Other;
  }
}

std::unique_ptr<SerialLine> MakeSystemLine() { return std::make_unique<SerialLineWindows>(); }

SerialLineWindows::~SerialLineWindows() { Close(); }

OpenResult SerialLineWindows::Open(const std::string& device) {
  Close();
  // No sharing: while this handle is open, every other open of the port fails
  // at once. Not overlapped: reads and writes block, bounded by time-outs.
  const HANDLE handle = ::CreateFileW(Widen(device).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = ::GetLastError();
    return {OpenFailureFor(error), device, static_cast<int>(error), {}};
  }
  handle_ = handle;
  gone_ = false;
  applied_.reset();
  ApplyLineSettings();
  return {OpenFailure::None, device, 0, {}};
}

void SerialLineWindows::ApplyLineSettings() {
  (void)::SetupComm(handle_, kQueueBytes, kQueueBytes);
  DCB driver{};
  driver.DCBlength = sizeof driver;
  if (!::GetCommState(handle_, &driver)) {
    gone_ = true;
    return;
  }
  // Refused settings are not fatal: the port stays open and a later exchange
  // simply gets no valid reply.
  DCB unit = UnitCommState(driver);
  (void)::SetCommState(handle_, &unit);
  (void)ApplyTimeouts(ReadTimeouts(kReplyTimeout));
  // The block already raises DTR and RTS; saying so again covers drivers that
  // apply the block's line states only on a change. Adapters without modem
  // lines refuse, which is harmless.
  (void)::EscapeCommFunction(handle_, SETDTR);
  (void)::EscapeCommFunction(handle_, SETRTS);
  (void)::PurgeComm(handle_, PURGE_RXCLEAR);
}

bool SerialLineWindows::ApplyTimeouts(const COMMTIMEOUTS& timeouts) {
  if (applied_ && SameTimeouts(*applied_, timeouts)) return true;
  COMMTIMEOUTS copy = timeouts;
  if (!::SetCommTimeouts(handle_, &copy)) {
    applied_.reset();
    return false;
  }
  applied_ = timeouts;
  return true;
}

std::optional<DWORD> SerialLineWindows::BytesWaiting() {
  DWORD errors = 0;
  COMSTAT status{};
  if (!::ClearCommError(handle_, &errors, &status)) {
    gone_ = true;
    return std::nullopt;
  }
  return status.cbInQue;
}

void SerialLineWindows::Close() {
  if (handle_ == INVALID_HANDLE_VALUE) return;
  ::CloseHandle(handle_);
  handle_ = INVALID_HANDLE_VALUE;
  gone_ = false;
  applied_.reset();
}

void SerialLineWindows::DiscardInput() {
  if (!Usable() || !BytesWaiting()) return;
  (void)::PurgeComm(handle_, PURGE_RXCLEAR);
  // Bytes the driver moved in after the purge are read and thrown away too,
  // as many as wait now and no more: a device that never stops sending must
  // not hold the caller here. The reads take only what is already waiting.
  const std::optional<DWORD> waiting = BytesWaiting();
  if (!waiting || *waiting == 0 || !ApplyTimeouts(NoWaitTimeouts())) return;
  std::array<char, 256> scratch{};
  for (DWORD left = *waiting; left > 0;) {
    DWORD got = 0;
    if (!::ReadFile(handle_, scratch.data(), std::min<DWORD>(left, scratch.size()), &got, nullptr)) {
      gone_ = true;
      return;
    }
    if (got == 0) return;
    left -= std::min(got, left);
  }
}

void SerialLineWindows::Write(std::string_view bytes) {
  if (!Usable() || bytes.empty()) return;
  DWORD written = 0;
  // A write cut short by the write time-out leaves the line as it is; a write
  // that fails means the line is gone.
  if (!::WriteFile(handle_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr)) gone_ = true;
}

std::size_t SerialLineWindows::Read(std::span<char> buffer, std::chrono::milliseconds timeout) {
  if (!Usable()) return 0;
  const auto deadline = Clock::now() + timeout;
  std::size_t got = 0;
  while (got < buffer.size()) {
    // Whole milliseconds left, rounded down, so that no ReadFile outlasts the
    // deadline; under a millisecond left the read is over.
    const auto left = std::chrono::floor<std::chrono::milliseconds>(deadline - Clock::now());
    if (left < 1ms) break;
    // Without time-outs of its own a ReadFile could wait for ever: no read then.
    if (!ApplyTimeouts(ReadTimeouts(left))) break;
    DWORD count = 0;
    if (!::ReadFile(handle_, buffer.data() + got, static_cast<DWORD>(buffer.size() - got), &count, nullptr)) {
      gone_ = true;
      break;
    }
    // Nothing at all within the time left: the read's time-out has passed.
    if (count == 0) break;
    got += count;
  }
  return got;
}

}  // namespace rivo
