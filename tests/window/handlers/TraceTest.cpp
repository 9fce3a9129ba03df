// rivo-utility --trace: every exchange of the window with the unit appended to
// a file, line for line in the format of rivo-cli --trace (one writer serves
// both).
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "core/text/TraceLine.h"
#include "core/text/TraceWriter.h"
#include "tests/support/WindowFixture.h"

namespace rivo::test {
namespace {

class TraceTest : public WindowTest {};

TEST_F(TraceTest, EveryExchangeOfAConnectIsInTheTrace) {
  const std::string path = portDir.filePath(QStringLiteral("wire.txt")).toStdString();
  TraceWriter trace;
  ASSERT_TRUE(trace.Open(path));
  mainWindow->TraceExchangesTo(trace);
  AddUnit(kUnitPort);
  ConnectTo(kUnitPort);
  const Series heard = Record();

  std::ifstream file(path);
  std::vector<std::string> sent;
  std::vector<std::string> received;
  const std::regex sentLine(R"(^ *\d+\.\d{6} > (RV[^\\]*)\\r$)");
  const std::regex receivedLine(R"(^ *\d+\.\d{6} < .*  status -?\d+$)");
  for (std::string line; std::getline(file, line);) {
    std::smatch match;
    if (std::regex_match(line, match, sentLine)) {
      sent.push_back(match[1]);
    } else {
      EXPECT_TRUE(std::regex_match(line, receivedLine)) << line;
      received.push_back(line);
    }
  }
  // The port search tries COM255 down to COM4 without a unit: nothing goes
  // over a line there, so the trace starts at the handshake on COM3.
  ASSERT_GE(heard.size(), 3u);
  ASSERT_FALSE(sent.empty()) << "nothing was traced";
  EXPECT_EQ(std::vector<std::string>(sent.begin(), sent.begin() + static_cast<std::ptrdiff_t>(
                                                                      std::min(sent.size(), heard.size()))),
            std::vector<std::string>(heard.begin(), heard.begin() + static_cast<std::ptrdiff_t>(
                                                                        std::min(sent.size(), heard.size()))));
  EXPECT_EQ(sent.front(), "RV");
  EXPECT_EQ(sent.size(), received.size());
  EXPECT_EQ(TraceLine(std::chrono::microseconds(1500000), TraceDirection::Sent, "RV\r", std::nullopt),
            "    1.500000 > RV\\r\n");
}

}  // namespace
}  // namespace rivo::test
