/*
 * Checks how the simulator is operated: typed console lines, their effect on a running server, the
 * demonstration script, command line options and escaped bytes. Tables of rows drive the parsers
 * on their own, without a server. The ConsoleOnServer tests go the whole way: a line is parsed,
 * carried out on a live server, and its effect mostly read back over a DeviceLink, as a host would
 * see it. The demonstration tests work on a UnitModel directly and hand it made-up time points
 * instead of reading a clock.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "core/link/DeviceLink.h"
#include "sim/ByteEscapes.h"
#include "sim/Console.h"
#include "sim/Demo.h"
#include "sim/SimOptions.h"
#include "sim/SimServer.h"
#include "tests/support/PtyPeer.h"
#include "tests/support/RowName.h"

namespace rivo::sim {
namespace {

using namespace std::chrono_literals;

// ---------------------------------------------------------------------------
// Console lines.

struct LineRow {
  // Not read by the test body but meant for the name generator RowName; gtest takes only letters,
  // digits and underscores there, and each name once in a suite.
  const char* name;
  const char* line;
  ConsoleVerb verb;
  // Stays empty for an Invalid line, even where a number could be read before the error: "sell 1
  // 2" must not leave {1} behind.
  std::vector<int> numbers;
};

class ConsoleLine : public testing::TestWithParam<LineRow> {};

TEST_P(ConsoleLine, ParsesToVerbAndNumbers) {
  const ConsoleCommand command = ParseConsoleLine(GetParam().line);
  EXPECT_EQ(command.verb, GetParam().verb) << command.error;
  EXPECT_EQ(command.numbers, GetParam().numbers);
  // An error text is there exactly when the verb is Invalid. A blank line is Empty, not an error,
  // so the console can pass over it without a message.
  EXPECT_EQ(command.error.empty(), command.verb != ConsoleVerb::Invalid);
}

// Many rows come in pairs around a limit. An amount need not be a single coin, so 380 passes while
// 105 does not. Column 5, input 8 and lamp value 2 are refused by the parser, before a server is
// involved. "flags 0x02" shows that hexadecimal is read there. 65537 stray bytes is one more than
// the 65536 that the ConsoleFaultLine rows accept, and error 150 has a digit too many for a header
// such as "ERR42:".
INSTANTIATE_TEST_SUITE_P(
    Lines, ConsoleLine,
    testing::Values(LineRow{"Blank", "   ", ConsoleVerb::Empty, {}},
                    LineRow{"Help", "help", ConsoleVerb::Help, {}},
                    LineRow{"InsertOneCoin", "insert 100", ConsoleVerb::Insert, {100}},
                    LineRow{"InsertSeveral", "insert 500 10 380", ConsoleVerb::Insert, {500, 10, 380}},
                    LineRow{"InsertNoCoinAmount", "insert 105", ConsoleVerb::Invalid, {}},
                    LineRow{"InsertNothing", "insert", ConsoleVerb::Invalid, {}},
                    LineRow{"InsertWord", "insert lots", ConsoleVerb::Invalid, {}},
                    LineRow{"Sell", "sell 2", ConsoleVerb::Sell, {2}},
                    LineRow{"SellNoSuchColumn", "sell 5", ConsoleVerb::Invalid, {}},
                    LineRow{"SellTwoColumns", "sell 1 2", ConsoleVerb::Invalid, {}},
                    LineRow{"Refund", "refund", ConsoleVerb::Refund, {}},
                    LineRow{"RefundWithArgument", "refund 100", ConsoleVerb::Invalid, {}},
                    LineRow{"State", "state", ConsoleVerb::State, {}},
                    LineRow{"Unplug", "unplug", ConsoleVerb::Unplug, {}},
                    LineRow{"Replug", "replug", ConsoleVerb::Replug, {}},
                    LineRow{"Restart", "restart", ConsoleVerb::Restart, {}},
                    LineRow{"Lamps", "lamps 1 0", ConsoleVerb::Lamps, {1, 0}},
                    LineRow{"LampsOutOfRange", "lamps 2 0", ConsoleVerb::Invalid, {}},
                    LineRow{"InputOn", "input 5 on", ConsoleVerb::Input, {5}},
                    LineRow{"InputEight", "input 8 on", ConsoleVerb::Invalid, {}},
                    LineRow{"Firmware", "firmware 123", ConsoleVerb::Firmware, {123}},
                    LineRow{"FlagsHex", "flags 0x02", ConsoleVerb::Flags, {2}},
                    LineRow{"VersionText", "version-text RIVO", ConsoleVerb::VersionText, {}},
                    LineRow{"VersionTextBadEscape", "version-text RIVO\\x8", ConsoleVerb::Invalid, {}},
                    LineRow{"PaceOn", "pace on", ConsoleVerb::Pace, {}},
                    LineRow{"TraceMaybe", "trace maybe", ConsoleVerb::Invalid, {}},
                    LineRow{"FaultClear", "fault clear", ConsoleVerb::FaultClear, {}},
                    LineRow{"FaultUnknownKind", "fault gremlins", ConsoleVerb::Invalid, {}},
                    LineRow{"FaultBadScope", "fault silence sometimes", ConsoleVerb::Invalid, {}},
                    LineRow{"FaultStrayBeyondLimit", "fault stray 65537", ConsoleVerb::Invalid, {}},
                    LineRow{"FaultStrayOfGigabytes", "fault stray 2000000000 next 1", ConsoleVerb::Invalid, {}},
                    LineRow{"FaultErrorThreeDigits", "fault error 150", ConsoleVerb::Invalid, {}},
                    LineRow{"Quit", "quit", ConsoleVerb::Quit, {}},
                    LineRow{"Unknown", "dance", ConsoleVerb::Invalid, {}}),
    rivo::test::RowName());

// One "fault" line and the parts it must be split into: the fault with its value, the scope that
// picks replies, how many replies it takes, and the command or prefix it waits for.
struct FaultLineRow {
  const char* name;
  const char* line;
  Fault fault;
  FaultScope scope;
  // Not compared when the scope is Always, as such a rule has no count; the 1 in that row is only
  // a filler.
  int times;
  // Empty for the scopes Next and Always, which name no command.
  const char* commandText;
};

class ConsoleFaultLine : public testing::TestWithParam<FaultLineRow> {};

TEST_P(ConsoleFaultLine, ParsesKindValueAndScope) {
  const ConsoleCommand command = ParseConsoleLine(GetParam().line);
  // Fatal, because the fields below mean nothing if the line was not taken as a fault.
  ASSERT_EQ(command.verb, ConsoleVerb::Fault) << command.error;
  // Compared field by field, so that a failure names the part that differs. The expected fault
  // leaves the fields it does not name at their defaults, which also shows that a value landed in
  // its own field and no other. A field added to Fault needs a line here too.
  const Fault& expected = GetParam().fault;
  EXPECT_EQ(command.fault.kind, expected.kind);
  EXPECT_EQ(command.fault.delay, expected.delay);
  EXPECT_EQ(command.fault.keepBytes, expected.keepBytes);
  EXPECT_EQ(command.fault.errorNumber, expected.errorNumber);
  EXPECT_EQ(command.fault.strayBytes, expected.strayBytes);
  EXPECT_EQ(command.fault.replugAfter, expected.replugAfter);
  EXPECT_EQ(command.fault.keepChars, expected.keepChars);
  EXPECT_EQ(command.scope, GetParam().scope);
  if (command.scope != FaultScope::Always) {
    EXPECT_EQ(command.times, GetParam().times);
  }
  EXPECT_EQ(command.commandText, GetParam().commandText);
}

// After the kind comes its value, if it takes one, then the scope and its count; with no scope the
// fault is for the next reply, once. So in "fault delay 900 next 3" the 900 is milliseconds and
// the 3 is replies, while in "fault garble prefix RVRP 4" the 4 is the count, as garbling takes no
// value. In "fault unplug 2000 on RVP" the 2000 is the time until the replug.
INSTANTIATE_TEST_SUITE_P(
    Lines, ConsoleFaultLine,
    testing::Values(
        FaultLineRow{"NextReplyByDefault", "fault silence", Fault{FaultKind::Silence}, FaultScope::Next, 1, ""},
        FaultLineRow{"ShortPayloadOnACommand", "fault short 1 on RVRC1", Fault{.kind = FaultKind::ShortPayload,
                     .keepChars = 1}, FaultScope::Command, 1, "RVRC1"},
        FaultLineRow{"GarbledPrices", "fault garble prefix RVRP 4", Fault{FaultKind::Garbled}, FaultScope::Prefix, 4,
                     "RVRP"},
        FaultLineRow{"DelayWithMilliseconds", "fault delay 900 next 3",
                     Fault{.kind = FaultKind::Delay, .delay = 900ms}, FaultScope::Next, 3, ""},
        FaultLineRow{"CutOnOneCommand", "fault cut 5 on RVP", Fault{.kind = FaultKind::CutShort, .keepBytes = 5},
                     FaultScope::Command, 1, "RVP"},
        FaultLineRow{"ErrorOnCommandTwice", "fault error 42 on RVRC1 2",
                     Fault{.kind = FaultKind::DeviceError, .errorNumber = 42}, FaultScope::Command, 2, "RVRC1"},
        FaultLineRow{"PrefixFamily", "fault nocr prefix RVRP 4", Fault{FaultKind::NoFinalCr}, FaultScope::Prefix, 4,
                     "RVRP"},
        FaultLineRow{"ForeignDevice", "fault header always", Fault{FaultKind::UnknownHeader}, FaultScope::Always, 1,
                     ""},
        FaultLineRow{"StrayBytes", "fault stray 400", Fault{.kind = FaultKind::StrayBurst, .strayBytes = 400},
                     FaultScope::Next, 1, ""},
        FaultLineRow{"StrayBytesAtLimit", "fault stray 65536",
                     Fault{.kind = FaultKind::StrayBurst, .strayBytes = 65536}, FaultScope::Next, 1, ""},
        FaultLineRow{"HighestErrorNumber", "fault error 99", Fault{.kind = FaultKind::DeviceError, .errorNumber = 99},
                     FaultScope::Next, 1, ""},
        FaultLineRow{"UnplugAndReplug", "fault unplug 2000 on RVP",
                     Fault{.kind = FaultKind::Unplug, .replugAfter = 2000ms}, FaultScope::Command, 1, "RVP"},
        FaultLineRow{"BusyHeaderTakesNoValue", "fault ebusy next 2", Fault{FaultKind::ChangeMatching},
                     FaultScope::Next, 2, ""}),
    rivo::test::RowName());

// ---------------------------------------------------------------------------
// Console commands carried out on a running server, seen from the host.

class ConsoleOnServer : public testing::Test {
 protected:
  // The server is started before the link opens port 3, since the port is looked up in the
  // directory the server works in. A fatal failure here makes gtest skip the test body, so the
  // tests can rely on an open link.
  void SetUp() override {
    ASSERT_TRUE(sim.Start());
    link.OpenPort(3);
    ASSERT_TRUE(link.IsOpen());
  }
  // Parses and carries out a line in one go, and returns the text the console would print.
  std::string Run(const char* line) { return RunConsoleCommand(ParseConsoleLine(line), sim); }

  // The order of these members matters: the server and the link are both built from the
  // directory's path. They are destroyed in reverse, so the link goes before its server and the
  // directory goes last.
  test::TempDir dir;
  SimServer sim{dir.Path(), 3};
  DeviceLink link{PortMap(dir.Path(), false)};
};

TEST_F(ConsoleOnServer, InsertedMoneyShowsInRvc) {
  EXPECT_EQ(Run("insert 380"), "inserted: 380 yen\n");
  // The amount comes back as four hexadecimal digits: 0x017C is 256 + 7 * 16 + 12 = 380.
  EXPECT_EQ(link.Transact({"RVC", 4}), (Reply{"017C", kAccepted}));
}

TEST_F(ConsoleOnServer, SaleCountsAndTheHostSeesItSettle) {
  (void)Run("insert 500");
  // Column 3 costs 500 at the starting prices, so the money inserted covers it exactly.
  EXPECT_EQ(Run("sell 3"), "column 3: sold\n");
  EXPECT_EQ(link.Transact({"RVP", 4}).status, kSettling);
  // Only the payload is compared, so the count has to be right whichever status comes with it.
  EXPECT_EQ(link.Transact({"RVRC3", 4}).payload, "0004");
}

TEST_F(ConsoleOnServer, FaultLineArmsThePlan) {
  (void)Run("fault error 33 on RVP");
  // RVY neither gets the fault nor uses it up. The first RVP takes it, and as the line gave no
  // count it is spent by then, so the second RVP is answered normally.
  EXPECT_EQ(link.Transact({"RVY", 2}).status, kAccepted);
  EXPECT_EQ(link.Transact({"RVP", 4}).status, 33);
  EXPECT_EQ(link.Transact({"RVP", 4}).status, kAccepted);
}

TEST_F(ConsoleOnServer, LampsShowInRvy) {
  (void)Run("lamps 1 0");
  // One character for each argument, in the order typed.
  EXPECT_EQ(link.Transact({"RVY", 2}).payload, "10");
}

TEST_F(ConsoleOnServer, UnplugAndReplugMoveTheLink) {
  (void)Run("unplug");
  EXPECT_FALSE(sim.Plugged());
  (void)Run("replug");
  EXPECT_TRUE(sim.Plugged());
}

// Blanks inside the text are kept, those around it are not; escapes give
// the bytes a terminal cannot type.
TEST_F(ConsoleOnServer, VersionTextGoesOutAsItsBytes) {
  // Ten bytes: four from the escapes, the two blanks inside and the four letters of TEST. The
  // blanks before the first escape and after TEST are dropped.
  EXPECT_EQ(Run("version-text   \\x83\\x8A\\x83\\x7B  TEST  "), "version text: 10 bytes before the version number\n");
  // The unit puts a blank and its version after the text, so 10 + 8 = 18 bytes are compared and
  // the rest of the reply is left out.
  EXPECT_EQ(link.Transact({"RVV", 100}).payload.substr(0, 18), "\x83\x8A\x83\x7B  TEST ver2.00");
}

TEST_F(ConsoleOnServer, StateNamesThePhaseAndFigures) {
  const std::string state = Run("state");
  // The whole text is printed on a failure, since `find` alone would not tell what stood there
  // instead.
  EXPECT_NE(state.find("phase: ready"), std::string::npos) << state;
  EXPECT_NE(state.find("prices:   120 150 500 1500"), std::string::npos) << state;
}

// ---------------------------------------------------------------------------
// The demonstration sells.

TEST(Demo, CustomersBuyAndTheFiguresAddUp) {
  UnitModel unit;
  // A copy, so the steps below cannot change it; `after` is read from the same unit once they are
  // done.
  const UnitState before = unit.State();
  DemoScript demo(7);
  UnitModel::Clock::time_point now = UnitModel::Clock::time_point{} + 1h;
  // The script says how long to pause, and the test adds that to its own time point instead of
  // sleeping. That lets 400 steps run without waiting for the pauses.
  for (int step = 0; step < 400; ++step) now += demo.Next(unit, now).pause;

  const UnitState& after = unit.State();
  std::uint32_t soldFor = 0;
  int columnsSold = 0;
  for (int column = 0; column < kColumns; ++column) {
    const int sold = after.salesCounter[column] - before.salesCounter[column];
    // Multiplies the sales of a column by the price it has after the run, which gives the right
    // sum only while the script leaves prices alone. One sale at 120 and two at 150 would make
    // 420.
    soldFor += static_cast<std::uint32_t>(sold * after.columnPrice[column]);
    columnsSold += sold > 0 ? 1 : 0;
  }
  EXPECT_GT(soldFor, 0u);
  EXPECT_GE(columnsSold, 3) << "customers choose among the columns";
  // The total is kept apart from the column counters in the state, so this compares two separate
  // records of the same sales.
  EXPECT_EQ(after.totalSales - before.totalSales, soldFor);
  EXPECT_GT(after.totalRefunds, before.totalRefunds) << "some change their mind";
}

TEST(Demo, CustomerWaitsWhileTheUnitIsBusy) {
  UnitModel unit;
  unit.Restart(UnitModel::Clock::time_point{} + 1h);
  DemoScript demo;
  // Only 100 ms after the restart began the unit is still busy. The script must then say nothing
  // and insert nothing, rather than lose a customer's money to a unit that cannot take it.
  const DemoStep step = demo.Next(unit, UnitModel::Clock::time_point{} + 1h + 100ms);
  EXPECT_EQ(step.said, "");
  EXPECT_EQ(InsertedAmount(unit.State()), 0);
}

// ---------------------------------------------------------------------------
// The command line.

struct OptionRow {
  const char* name;
  std::vector<std::string> args;
  // Whether the arguments are accepted, which the parser shows by an empty error text.
  bool valid;
};

class CommandLine : public testing::TestWithParam<OptionRow> {};

TEST_P(CommandLine, AcceptsOrNamesTheError) {
  const ParsedOptions parsed = ParseOptions(GetParam().args);
  EXPECT_EQ(parsed.error.empty(), GetParam().valid) << parsed.error;
}

// Ports 0 and 256 are both refused. An empty version text is a value and is accepted, while the
// option with nothing after it is an error; the same holds for a port or directory left out at the
// end. "--version" is no error either: it only sets a flag.
INSTANTIATE_TEST_SUITE_P(
    Options, CommandLine,
    testing::Values(OptionRow{"Nothing", {}, true}, OptionRow{"Port", {"--port", "12"}, true},
                    OptionRow{"PortZero", {"--port", "0"}, false}, OptionRow{"Port256", {"--port", "256"}, false},
                    OptionRow{"PortMissing", {"--port"}, false}, OptionRow{"PortWord", {"--port", "three"}, false},
                    OptionRow{"Dir", {"--dir", "/tmp/x"}, true}, OptionRow{"DirMissing", {"--dir"}, false},
                    OptionRow{"Firmware", {"--firmware", "123"}, true},
                    OptionRow{"VersionText", {"--version-text", "\\x83\\x8A RIVO"}, true},
                    OptionRow{"VersionTextEmpty", {"--version-text", ""}, true},
                    OptionRow{"VersionTextBadEscape", {"--version-text", "\\q"}, false},
                    OptionRow{"VersionTextMissing", {"--version-text"}, false},
                    OptionRow{"Everything",
                              {"--port", "4", "--demo", "--paced", "--trace", "--restart-ms", "100", "--settle-ms",
                               "50", "--record", "/tmp/r"},
                              true},
                    OptionRow{"Version", {"--version"}, true}, OptionRow{"Unknown", {"--turbo"}, false}),
    rivo::test::RowName());

// A plain TEST can share the fixture's name, because gtest registers the rows above under
// "Options/CommandLine".
TEST(CommandLine, ValuesLandInTheirFields) {
  const ParsedOptions parsed =
      ParseOptions({"--port", "7", "--dir", "/tmp/ports", "--firmware", "123", "--restart-ms", "250", "--demo"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.options.port, 7);
  EXPECT_EQ(parsed.options.directory, "/tmp/ports");
  EXPECT_EQ(parsed.options.firmwareVersion, 123);
  EXPECT_EQ(parsed.options.restart, 250ms);
  EXPECT_TRUE(parsed.options.demo);
  EXPECT_FALSE(parsed.options.paced);
  EXPECT_FALSE(parsed.options.version);
  EXPECT_TRUE(ParseOptions({"--version"}).options.version);
  // No value at all when the option was not given, which is not the same as an empty text.
  EXPECT_FALSE(parsed.options.versionText.has_value());
}

TEST(CommandLine, VersionTextTakesItsBytes) {
  // The doubled backslashes are for the C++ compiler; the parser gets one before each x. The
  // digits may be in either case.
  const ParsedOptions parsed = ParseOptions({"--version-text", "\\xb1\\xB2 ver"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.options.versionText, "\xB1\xB2 ver");
}

// ---------------------------------------------------------------------------
// Bytes typed as text.

struct EscapeRow {
  const char* name;
  const char* typed;
  // Holds no value when the text must be refused as a whole. An empty string is a good result, the
  // one for empty input.
  std::optional<std::string> bytes;
};

class ByteEscapes : public testing::TestWithParam<EscapeRow> {};

TEST_P(ByteEscapes, GiveTheBytesOrNothing) { EXPECT_EQ(BytesFromEscapedText(GetParam().typed), GetParam().bytes); }

// An escape takes exactly two digits, so "\x812" is the byte 0x81 and the character 2. The
// expected literal is split there because a C++ hexadecimal escape would run on into the 2. The
// row with a NUL byte gives its length of 3, as a string made from a bare literal would end at the
// NUL.
INSTANTIATE_TEST_SUITE_P(
    Texts, ByteEscapes,
    testing::Values(EscapeRow{"Empty", "", std::string()}, EscapeRow{"Plain", "RIVO-COLUMN", "RIVO-COLUMN"},
                    EscapeRow{"ShiftJisPairs", "\\x83\\x8A\\x83\\x7B", "\x83\x8A\x83\x7B"},
                    EscapeRow{"EitherCase", "\\xfC\\xFc", "\xFC\xFC"},
                    EscapeRow{"NulByte", "A\\x00B", std::string("A\0B", 3)},
                    EscapeRow{"EscapeBesideText", "ver\\x812", "ver\x81" "2"},
                    EscapeRow{"Backslash", "a\\\\b", "a\\b"},
                    EscapeRow{"OneHexDigit", "\\x8", std::nullopt},
                    EscapeRow{"NotHex", "\\xG0", std::nullopt},
                    EscapeRow{"OtherEscape", "\\n", std::nullopt},
                    EscapeRow{"BackslashAtTheEnd", "abc\\", std::nullopt}),
    rivo::test::RowName());

}  // namespace
}  // namespace rivo::sim
