/*
 * Checks the pictures built into the program: the lamp set, the plug and icon pictures, and how a
 * picture's format is told from its first bytes. Lamps are judged by a few sampled pixels, so a
 * redrawn one passes as long as its size, corners, face and ring keep to the rules. The stored
 * lamp files are also read directly for their colour depth. The last test loads the pictures in a
 * process of its own and looks at what that process has mapped.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QImageReader>
#include <QtEndian>
#include <cstdlib>
#include <fstream>
#include <string>

#include "window/iopanel/LampSet.h"
#include "window/pictures/ResourcePicture.h"
#include "tests/support/RowName.h"

namespace rivo {
namespace {

enum class Face { Dark, Green, Red };

struct LampCase {
  const char* name;
  Lamp lamp;
  Face face;
  bool magentaRing;
};

// Ranges leave room for shades of a colour. Pure green (0, 255, 0) counts as Green, while white
// (255, 255, 255) is none of the three: its red, green and blue break the limits of 128 and its
// grey the limit of 96.
bool Looks(QRgb pixel, Face face) {
  const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
  switch (face) {
    case Face::Dark:
      return qGray(pixel) < 96;
    case Face::Green:
      return g > 200 && r < 128 && b < 128;
    case Face::Red:
      return r > 200 && g < 128 && b < 128;
  }
  return false;
}

// White has as much red and blue as magenta, so the green part decides: (255, 0, 255) passes and
// (255, 255, 255) does not.
bool Magenta(QRgb pixel) { return qRed(pixel) > 200 && qBlue(pixel) > 200 && qGreen(pixel) < 100; }

class LampSetTest : public testing::TestWithParam<LampCase> {
 protected:
  // Loaded once for all cases of the suite, which only read it.
  static void SetUpTestSuite() { lamps = LoadLampSet(); }
  static inline LampPictures lamps;
};

TEST_P(LampSetTest, TwelveSquareWhiteCornersAndItsLook) {
  const QImage& picture = lamps[GetParam().lamp];
  // The pixels read below go up to (11, 11), which needs a picture of this size, so a wrong size
  // ends the test here.
  ASSERT_EQ(picture.size(), QSize(12, 12));
  EXPECT_FALSE(picture.hasAlphaChannel());
  for (const QPoint corner : {QPoint(0, 0), QPoint(11, 0), QPoint(0, 11), QPoint(11, 11)}) {
    EXPECT_EQ(picture.pixel(corner), qRgb(0xFF, 0xFF, 0xFF)) << corner.x() << "," << corner.y();
  }
  EXPECT_TRUE(Looks(picture.pixel(6, 6), GetParam().face)) << std::hex << picture.pixel(6, 6);
  // The ring sits at the lamp's edge, left of the centre.
  EXPECT_EQ(Magenta(picture.pixel(1, 6)), GetParam().magentaRing) << std::hex << picture.pixel(1, 6);
}

INSTANTIATE_TEST_SUITE_P(Pictures, LampSetTest,
                         testing::Values(LampCase{"Dark", Lamp::Dark, Face::Dark, false},
                                         LampCase{"Green", Lamp::Green, Face::Green, false},
                                         LampCase{"GreenRinged", Lamp::GreenRinged, Face::Green, true},
                                         LampCase{"Red", Lamp::Red, Face::Red, false},
                                         LampCase{"DarkRinged", Lamp::DarkRinged, Face::Dark, true},
                                         LampCase{"SquareDark", Lamp::SquareDark, Face::Dark, false},
                                         LampCase{"SquareGreen", Lamp::SquareGreen, Face::Green, false}),
                         rivo::test::RowName());

TEST(LampSet, SquareLampsHaveSquareCornersRoundOnesDoNot) {
  const LampPictures lamps = LoadLampSet();
  // A grey frame reaches the square lamps' corners (1, 1); the round ones
  // leave them white.
  EXPECT_NE(lamps[Lamp::SquareDark].pixel(1, 1), qRgb(0xFF, 0xFF, 0xFF));
  EXPECT_NE(lamps[Lamp::SquareGreen].pixel(1, 1), qRgb(0xFF, 0xFF, 0xFF));
  EXPECT_EQ(lamps[Lamp::Dark].pixel(1, 1), qRgb(0xFF, 0xFF, 0xFF));
}

// Bits per pixel as the bitmap's own header states them: a little-endian
// 16-bit field 28 bytes into the file. 0 when the header is not there.
[[nodiscard]] int BitmapBitsPerPixel(const QString& path) {
  constexpr qint64 kBitsPerPixelOffset = 28;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return 0;
  // Reads just to the end of the field, 30 bytes. A shorter file is caught by the size check
  // before the field is touched.
  const QByteArray header = file.read(kBitsPerPixelOffset + 2);
  if (header.size() < kBitsPerPixelOffset + 2 || !header.startsWith("BM")) return 0;
  return qFromLittleEndian<quint16>(header.constData() + kBitsPerPixelOffset);
}

TEST(LampSet, StoredAsTwentyFourBitBitmaps) {
  for (const char* name : {"LampDark", "LampGreen", "LampGreenRinged", "LampRed", "LampDarkRinged", "LampSquareDark",
                           "LampSquareGreen"}) {
    const QString path = ResourcePath(QString::fromLatin1(name));
    QImageReader reader(path);
    EXPECT_EQ(reader.format(), QByteArray("bmp")) << name;
    EXPECT_EQ(reader.read().depth(), 32) << name;  // 24 bits of colour read as RGB32
    // The depth after reading cannot tell a 24-bit file from a 32-bit one, as both can arrive as
    // 32-bit pixels, so the file's own header is asked.
    EXPECT_EQ(BitmapBitsPerPixel(path), 24) << name;
  }
}

struct PictureCase {
  const char* name;
  int size;
};

class ResourcePictureTest : public testing::TestWithParam<PictureCase> {};

TEST_P(ResourcePictureTest, LoadsByNameAtItsSize) {
  const QImage picture = LoadResourcePicture(QString::fromLatin1(GetParam().name));
  EXPECT_EQ(picture.size(), QSize(GetParam().size, GetParam().size));
}

INSTANTIATE_TEST_SUITE_P(Pictures, ResourcePictureTest,
                         testing::Values(PictureCase{"PlugApart", 16}, PictureCase{"PlugJoined", 16},
                                         PictureCase{"MainIcon16", 16}, PictureCase{"MainIcon32", 32},
                                         PictureCase{"MainIcon48", 48}),
                         rivo::test::RowName());

TEST(ResourcePicture, PlugApartDiffersFromPlugJoined) {
  EXPECT_NE(LoadResourcePicture(QStringLiteral("PlugApart")), LoadResourcePicture(QStringLiteral("PlugJoined")));
}

TEST(ResourcePicture, MissingPictureThrowsNamingIt) {
  try {
    (void)LoadResourcePicture(QStringLiteral("NoSuchPicture"));
    // Reached only when the call returns. An exception of another type is not caught here, and the
    // test framework reports it as a failure.
    FAIL() << "no exception";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("NoSuchPicture"), std::string::npos) << error.what();
  }
}

struct FormatCase {
  const char* name;
  QByteArray header;
  QByteArray format;
};

class PictureFormatTest : public testing::TestWithParam<FormatCase> {};

TEST_P(PictureFormatTest, NamesTheFormatItsFirstBytesAnnounce) {
  EXPECT_EQ(PictureFormat(GetParam().header), GetParam().format);
}

// The length is given where the data holds zero bytes, since a QByteArray made from a bare literal
// ends at the first one. The PNG signature has 8 bytes: PngCutShort stops after 6, and
// PngWithLineEndsTurnedUnix has lost its carriage return and so has 7.
INSTANTIATE_TEST_SUITE_P(
    Headers, PictureFormatTest,
    testing::Values(FormatCase{"Png", QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), "PNG"},
                    FormatCase{"PngSignatureAlone", QByteArray("\x89PNG\r\n\x1A\n"), "PNG"},
                    FormatCase{"PngCutShort", QByteArray("\x89PNG\r\n"), ""},
                    FormatCase{"PngWithLineEndsTurnedUnix", QByteArray("\x89PNG\n\x1A\n"), ""},
                    FormatCase{"Bitmap", QByteArray("BM6\x03\0\0", 6), "BMP"},
                    FormatCase{"LowerCaseBm", QByteArray("bm6\x03"), ""},
                    FormatCase{"Gif", QByteArray("GIF89a"), ""},
                    FormatCase{"Empty", QByteArray(), ""}),
    rivo::test::RowName());

// Whether this process has loaded any of Qt's image format plug-ins.
[[nodiscard]] bool ImageFormatPluginLoaded() {
  // Linux lists here the files mapped into the process, shared libraries among them. If the list
  // cannot be opened, the loop does not run and the answer is false.
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    if (line.find("/imageformats/") != std::string::npos) return true;
  }
  return false;
}

// Every picture the window loads at its start is read by Qt's own readers:
// finding the format by itself, Qt would load every image format plug-in of
// the system first, which cost the start more than all the pictures. Run in a
// process of its own, so that nothing else in this program loaded one before.
TEST(ResourcePictureDeathTest, LoadsEveryPictureWithoutAnImageFormatPlugin) {
  // In this style the child starts the test program afresh and runs only this test, instead of
  // being a fork that inherits what the parent had loaded.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The block runs in the child and has to end it: exit code 0 passes, 1 means that a plug-in was
  // mapped, and an escaping exception fails the test too.
  EXPECT_EXIT(
      {
        (void)LoadLampSet();
        (void)LoadResourceIcon({QStringLiteral("PlugApart"), QStringLiteral("PlugJoined"), QStringLiteral("MainIcon16"),
                                QStringLiteral("MainIcon32"), QStringLiteral("MainIcon48")})
            .pixmap(16);
        std::exit(ImageFormatPluginLoaded() ? 1 : 0);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace rivo
