/*
 * Builds the text of the unit's replies: headers, fixed-width payload fields and the frame around
 * them. The payload builders return bare text, and Frame adds the header and the CR. Widths must
 * hold exactly, since the host waits for a known length.
 */
#include "sim/ReplyText.h"

#include "core/link/NumberText.h"

namespace rivo::sim {

std::string ErrorHeader(int errorNumber) {
  // The second modulo brings negative numbers into 0-99: 112 gives 12, -5 gives 95.
  const int nn = ((errorNumber % 100) + 100) % 100;
  std::string header = "ERR";
  header += static_cast<char>('0' + nn / 10);
  header += static_cast<char>('0' + nn % 10);
  header += ':';
  return header;
}

std::string Frame(std::string_view header, std::string_view payload) {
  std::string reply;
  reply.reserve(header.size() + payload.size() + 1);
  reply.append(header).append(payload).push_back('\r');
  return reply;
}

std::string Filler(int length) { return std::string(static_cast<std::size_t>(length > 0 ? length : 0), '0'); }

std::string HexField(std::uint32_t value, int width) {
  // Width 8 is handled apart because shifting a 32-bit value by 32 is undefined; width 2 gives the
  // mask 0xFF.
  const std::uint32_t mask = width >= 8 ? 0xFFFFFFFFu : (1u << (4 * width)) - 1;
  return ToHex(static_cast<std::int32_t>(value & mask), width);
}

std::string TubeLayout(const std::array<int, kTubes>& values) {
  std::string text;
  for (int tube = 0; tube < kTubes; ++tube) {
    if (tube > 0) text += kFieldSeparator;
    text += HexField(static_cast<std::uint32_t>(values[tube]), tube < kAutoTubes ? 2 : 4);
  }
  return text;
}

// The short form is 4 + 1 + 8 characters, then 8 separators and 24 tube digits: 45. The long form
// adds 1 + 8 for 54.
std::string ReportText(const ChangeReport& report, bool longForm) {
  std::string text = HexField(static_cast<std::uint32_t>(report.counter), 4);
  text += kFieldSeparator;
  text += HexField(report.totalSales, 8);
  for (int tube = 0; tube < kTubes; ++tube) {
    text += kFieldSeparator;
    text += HexField(static_cast<std::uint32_t>(report.shortage[tube]), tube < kAutoTubes ? 2 : 4);
  }
  if (longForm) {
    text += kFieldSeparator;
    text += HexField(report.totalRefunds, 8);
  }
  return text;
}

std::string VersionText(std::string_view modelName, int firmwareVersion) {
  const int version = ((firmwareVersion % 1000) + 1000) % 1000;
  // The name never pushes the version out of the 100 characters.
  std::string text(modelName.substr(0, kVersionTextLength - 10));
  if (!text.empty()) text += ' ';
  text += "ver";
  text += static_cast<char>('0' + version / 100);
  text += '.';
  text += static_cast<char>('0' + version / 10 % 10);
  text += static_cast<char>('0' + version % 10);
  // At most 90 + 1 + 7 = 98 characters stand here, so this only pads and never cuts.
  text.resize(kVersionTextLength, ' ');
  return text;
}

std::string SignalText(std::uint8_t inputs, std::uint8_t outputs) {
  return HexField(inputs, 2) + HexField(outputs, 2);
}

std::string LampText(bool lowerLamp, bool upperLamp) {
  return std::string{lowerLamp ? '1' : '0', upperLamp ? '1' : '0'};
}

}  // namespace rivo::sim
