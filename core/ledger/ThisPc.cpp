#include "core/ledger/ThisPc.h"

#include <chrono>
#include <ctime>

#ifdef _WIN32
#include <windows.h>

#include "core/text/Utf16Text.h"
#else
#include <unistd.h>
#endif

namespace rivo::ledger {
namespace {

constexpr int kSecondsPerDay = 24 * 60 * 60;

// Local time minus UTC for the same moment, from the two broken-down times:
// they differ by less than a day, so by the day of the year at most one.
[[nodiscard]] std::int32_t OffsetBetween(const std::tm& local, const std::tm& utc) {
  int days = local.tm_yday - utc.tm_yday;
  if (local.tm_year != utc.tm_year) days = local.tm_year > utc.tm_year ? 1 : -1;
  return days * kSecondsPerDay + (local.tm_hour - utc.tm_hour) * 3600 + (local.tm_min - utc.tm_min) * 60 +
         (local.tm_sec - utc.tm_sec);
}

}  // namespace

std::string ThisHostName() {
#ifdef _WIN32
  // As UTF-16: the ANSI call would store a name outside the code page with
  // question marks in every reading's unit name.
  wchar_t name[MAX_COMPUTERNAME_LENGTH + 1] = L"";
  DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
  if (!GetComputerNameW(name, &size) || size == 0) return "localhost";
  return Utf8FromUtf16(std::u16string_view(reinterpret_cast<const char16_t*>(name), size));
#else
  char name[256] = "";
  if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return "localhost";
  return name;
#endif
}

std::string DefaultUnitName(const std::string& hostName, const std::string& port) { return hostName + "/" + port; }

StampedTime NowStamped() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  std::tm utc{};
#ifdef _WIN32
  localtime_s(&local, &seconds);
  gmtime_s(&utc, &seconds);
#else
  localtime_r(&seconds, &local);
  gmtime_r(&seconds, &utc);
#endif
  return {std::chrono::time_point_cast<std::chrono::milliseconds>(now).time_since_epoch().count(),
          OffsetBetween(local, utc)};
}

}  // namespace rivo::ledger
