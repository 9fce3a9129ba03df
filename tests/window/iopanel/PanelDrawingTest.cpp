/*
 * Paints the panel's face and lamps into an offscreen image and checks the pixels. Solid colours
 * stand in for the lamp pictures, one for each kind, so that a lamp can be recognised by its
 * colour. The fixture paints the face onto a fresh surface before each test, which then probes
 * lines, boxes and names or draws the lamps again on top. The font tests only measure text and
 * need no surface.
 */
#include "window/iopanel/PanelDrawing.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QRegion>

#include "window/iopanel/PanelFont.h"
#include "window/iopanel/PanelGeometry.h"
#include "window/iopanel/SignalNames.h"

namespace rivo {
namespace {

// The fixed pixel coordinates in the tests below hold for this width; another one moves the lamps
// and bus lines.
inline constexpr int kWidth = 251;
inline constexpr int kHeight = 290;

// Each picture a solid colour of its own, so a pixel tells which was drawn.
[[nodiscard]] QColor ColourOf(Lamp lamp) { return QColor::fromHsv(static_cast<int>(lamp) * 50, 255, 200); }

// Counts on the lamp values running from 0 without gaps. Their hues are 50 apart, so 7 is the
// highest value that stays below the full circle of 360 (7 * 50 = 350).
[[nodiscard]] LampPictures SolidLamps() {
  LampPictures lamps;
  for (int i = 0; i < kLampKinds; ++i) {
    // The same format as the surface, so the colours arrive there unchanged and can be compared
    // exactly.
    QImage picture(LampSize, LampSize, QImage::Format_RGB32);
    picture.fill(ColourOf(static_cast<Lamp>(i)));
    lamps.picture[static_cast<std::size_t>(i)] = picture;
  }
  return lamps;
}

// Which lamp picture covers the whole 12 x 12 square at `place`; nullopt when
// the square is not one solid lamp colour.
[[nodiscard]] std::optional<Lamp> LampAt(const QImage& surface, QPoint place) {
  for (int i = 0; i < kLampKinds; ++i) {
    const QRgb colour = ColourOf(static_cast<Lamp>(i)).rgb();
    // All 144 pixels have to match, so a lamp drawn one pixel off is not recognised. Both loops
    // stop at the first pixel that differs.
    bool all = true;
    for (int dy = 0; dy < LampSize && all; ++dy)
      for (int dx = 0; dx < LampSize && all; ++dx) all = surface.pixel(place.x() + dx, place.y() + dy) == colour;
    if (all) return static_cast<Lamp>(i);
  }
  return std::nullopt;
}

// Anything dark counts as text, so the ink checks need panel and box colours with a grey value of
// 128 or more.
[[nodiscard]] bool IsInk(QRgb pixel) { return qGray(pixel) < 128; }

class PanelFaceTest : public testing::Test {
 protected:
  void SetUp() override {
    // A spot the face failed to paint stays black, which is no lamp's colour and counts as ink.
    surface.fill(Qt::black);
    DrawPanelFace(surface, PanelFont(), lamps);
  }

  LampPictures lamps = SolidLamps();
  QImage surface{kWidth, kHeight, QImage::Format_RGB32};
};

TEST(PanelFontTest, LongestOutputNameFitsLeftOfTheOutputLamps) {
  const QFontMetrics metrics(PanelFont());
  for (int row = 0; row < kSignalCount; ++row) {
    // The names end at this x, so a longer one would start left of the panel's edge and be cut
    // off.
    EXPECT_LE(metrics.horizontalAdvance(OutputSignalName(row)), OutputNameRight(kWidth)) << row;
  }
}

TEST(PanelFontTest, HasEveryCharacterOfTheNames) {
  const QFontMetrics metrics(PanelFont());
  for (int row = 0; row < kSignalCount; ++row) {
    for (const QChar c : OutputSignalName(row) + InputSignalName(row)) EXPECT_TRUE(metrics.inFont(c)) << row;
  }
  const QFont font = PanelFont();
  // QFontInfo tells which font was really picked; the QFont alone would only repeat the family
  // asked for.
  const QFontInfo info(font);
  EXPECT_TRUE(info.family().contains(QStringLiteral("Gothic"))) << info.family().toStdString();
}

TEST_F(PanelFaceTest, EveryLampStartsDark) {
  for (int row = 0; row < kSignalCount; ++row) {
    EXPECT_EQ(LampAt(surface, OutputLampPlace(row, kWidth)), Lamp::Dark) << row;
    EXPECT_EQ(LampAt(surface, InputLampPlace(row, kWidth)), Lamp::Dark) << row;
  }
  EXPECT_EQ(LampAt(surface, UpperSquareLampPlace(kWidth)), Lamp::SquareDark);
  EXPECT_EQ(LampAt(surface, LowerSquareLampPlace(kWidth)), Lamp::SquareDark);
}

TEST_F(PanelFaceTest, BusLinesAreThreePixelsWideAndRunToTheBottom) {
  // The top line, a line between the header boxes (down to 39) and the first lamps (from 50), and
  // the bottom line, 290 - 1.
  for (const int y : {0, 45, 289}) {
    // The lines are centred on x 111 and 131; background on both sides proves that they are
    // exactly three pixels wide.
    EXPECT_EQ(surface.pixelColor(109, y), kPanelBackground) << y;
    for (int x = 110; x <= 112; ++x) EXPECT_EQ(surface.pixelColor(x, y), kOutputColour) << x << "," << y;
    EXPECT_EQ(surface.pixelColor(113, y), kPanelBackground) << y;
    EXPECT_EQ(surface.pixelColor(129, y), kPanelBackground) << y;
    for (int x = 130; x <= 132; ++x) EXPECT_EQ(surface.pixelColor(x, y), kInputColour) << x << "," << y;
    EXPECT_EQ(surface.pixelColor(133, y), kPanelBackground) << y;
  }
}

TEST_F(PanelFaceTest, HeaderBoxesKeepTheirEdges) {
  // Output box: x 0 to 110, y 10 to 39; input box: x 131 to the right edge.
  EXPECT_EQ(surface.pixelColor(0, 10), kOutputColour);
  EXPECT_EQ(surface.pixelColor(0, 39), kOutputColour);
  EXPECT_EQ(surface.pixelColor(0, 9), kPanelBackground);
  EXPECT_EQ(surface.pixelColor(0, 40), kPanelBackground);
  EXPECT_EQ(surface.pixelColor(110, 25), kOutputColour);
  EXPECT_EQ(surface.pixelColor(131, 12), kInputColour);
  EXPECT_EQ(surface.pixelColor(250, 39), kInputColour);
  EXPECT_EQ(surface.pixelColor(250, 40), kPanelBackground);
}

TEST_F(PanelFaceTest, HeadersAreWrittenOnTheirBoxes) {
  auto inkIn = [&](QRect area) {
    int ink = 0;
    // bottom() and right() of a QRect are the last line and column inside it, hence the <=.
    for (int y = area.top(); y <= area.bottom(); ++y)
      for (int x = area.left(); x <= area.right(); ++x) ink += IsInk(surface.pixel(x, y)) ? 1 : 0;
    return ink;
  };
  // More than ten dark pixels show that something is written there, not which text it is.
  EXPECT_GT(inkIn(QRect(70, 20, 36, 13)), 10);
  EXPECT_GT(inkIn(QRect(150, 20, 24, 13)), 10);
  EXPECT_EQ(inkIn(QRect(0, 10, 60, 30)), 0);  // nothing left of "ＯＵＴ"
}

TEST_F(PanelFaceTest, OutputNamesEndAtTheLampsAndInputNamesStartAfterThem) {
  for (int row = 0; row < kSignalCount; ++row) {
    const int y = LampRowY(row);
    // Both start values fail the checks below if no ink is found: -1 is too far left, and 251 is
    // beyond the limit of 140 + 4.
    int rightmostInk = -1;
    int leftmostInputInk = kWidth;
    for (int dy = 0; dy < LampSize + 2; ++dy) {
      // Stops before the output lamps at x 105, and the second scan starts behind the input lamps
      // at 125 + 12 = 137. Both bus lines, 110 to 112 and 130 to 132, are thus left out.
      for (int x = 0; x < OutputLampX(kWidth); ++x)
        if (IsInk(surface.pixel(x, y + dy))) rightmostInk = std::max(rightmostInk, x);
      for (int x = InputLampX(kWidth) + LampSize; x < kWidth; ++x)
        if (IsInk(surface.pixel(x, y + dy))) leftmostInputInk = std::min(leftmostInputInk, x);
    }
    // Every output name ends in "信号", whose last stroke comes close to the end.
    EXPECT_GE(rightmostInk, OutputNameRight(kWidth) - 4) << row;
    EXPECT_GE(leftmostInputInk, InputNameLeft(kWidth)) << row;
    EXPECT_LE(leftmostInputInk, InputNameLeft(kWidth) + 4) << row;
  }
}

TEST_F(PanelFaceTest, RedrawReplacesOnlyTheEighteenLampPictures) {
  // A deep copy, taken before the redraw so that it keeps the untouched face.
  const QImage face = surface.copy();
  PortImage states;
  states.inputs[0] = true;  // hovered and on
  states.inputs[2] = true;  // on
  states.outputs[7] = true;
  states.hovered = 0;
  DrawSignalLamps(surface, states, /*upperFlag=*/false, /*lowerFlag=*/true, lamps);

  EXPECT_EQ(LampAt(surface, InputLampPlace(0, kWidth)), Lamp::GreenRinged);
  EXPECT_EQ(LampAt(surface, InputLampPlace(1, kWidth)), Lamp::Dark);
  EXPECT_EQ(LampAt(surface, InputLampPlace(2, kWidth)), Lamp::Green);
  EXPECT_EQ(LampAt(surface, OutputLampPlace(7, kWidth)), Lamp::Red);
  EXPECT_EQ(LampAt(surface, OutputLampPlace(0, kWidth)), Lamp::Dark);
  EXPECT_EQ(LampAt(surface, UpperSquareLampPlace(kWidth)), Lamp::SquareDark);
  EXPECT_EQ(LampAt(surface, LowerSquareLampPlace(kWidth)), Lamp::SquareGreen);

  // The union of the eighteen lamp squares, eight outputs, eight inputs and two square lamps;
  // outside it no pixel may change.
  QRegion lampAreas;
  for (int row = 0; row < kSignalCount; ++row) {
    lampAreas += QRect(OutputLampPlace(row, kWidth), QSize(LampSize, LampSize));
    lampAreas += QRect(InputLampPlace(row, kWidth), QSize(LampSize, LampSize));
  }
  lampAreas += QRect(UpperSquareLampPlace(kWidth), QSize(LampSize, LampSize));
  lampAreas += QRect(LowerSquareLampPlace(kWidth), QSize(LampSize, LampSize));
  // One total, so a stray redraw fails once and not once for each pixel.
  int changedOutside = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (!lampAreas.contains(QPoint(x, y)) && surface.pixel(x, y) != face.pixel(x, y)) ++changedOutside;
  EXPECT_EQ(changedOutside, 0);
}

TEST_F(PanelFaceTest, HoveredInputOffShowsTheRingedDarkLamp) {
  PortImage states;
  states.hovered = 6;
  // The flags are the other way round than in the test above, so swapped square lamps could not
  // pass both.
  DrawSignalLamps(surface, states, true, false, lamps);
  EXPECT_EQ(LampAt(surface, InputLampPlace(6, kWidth)), Lamp::DarkRinged);
  EXPECT_EQ(LampAt(surface, UpperSquareLampPlace(kWidth)), Lamp::SquareGreen);
  EXPECT_EQ(LampAt(surface, LowerSquareLampPlace(kWidth)), Lamp::SquareDark);
}

}  // namespace
}  // namespace rivo
