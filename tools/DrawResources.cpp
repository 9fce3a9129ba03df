// Draws the program's pictures: the seven lamps (12 x 12, 24-bit BMP with
// white corners), the connect button's two plug pictures (16 x 16 PNG) and the
// application icon (16, 32 and 48 pixels PNG). The results are committed in
// window/pictures/; run this again only to change a picture:
//   rivo-draw-resources window/pictures
// The build also draws the application icon for the desktop's menu, in the
// icon theme's layout (<size>x<size>/apps/rivo-utility.png):
//   rivo-draw-resources --hicolor <directory>
// and, for Windows, the same icon as one Windows icon file (rivo-utility.ico)
// and the picture beside the installer's first and last pages
// (installer-side.bmp):
//   rivo-draw-resources --windows <directory>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

#include "IconFile.h"

namespace {

constexpr int kLampSize = 12;
constexpr int kButtonPictureSize = 16;

const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kRimGrey(0x90, 0x90, 0x90);
const QColor kDarkLamp(0x40, 0x48, 0x40);
const QColor kGreenLamp(0x20, 0xF0, 0x20);
const QColor kRedLamp(0xFF, 0x30, 0x20);
const QColor kMagentaRing(0xFF, 0x00, 0xFF);

QImage WhiteLampCanvas() {
  QImage image(kLampSize, kLampSize, QImage::Format_RGB32);
  image.fill(kWhite);
  return image;
}

// A round lamp: a ring in `rim` around a face in `face`, with a small
// highlight on a lit lamp.
QImage RoundLamp(const QColor& face, const QColor& rim, bool lit) {
  QImage image = WhiteLampCanvas();
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(rim);
  painter.drawEllipse(QRectF(0.5, 0.5, 11.0, 11.0));
  painter.setBrush(face);
  painter.drawEllipse(QRectF(2.0, 2.0, 8.0, 8.0));
  if (lit) {
    painter.setBrush(face.lighter(160));
    painter.drawEllipse(QRectF(3.5, 3.0, 3.0, 2.5));
  }
  return image;
}

// A square lamp in a grey frame.
QImage SquareLamp(const QColor& face, bool lit) {
  QImage image = WhiteLampCanvas();
  QPainter painter(&image);
  painter.fillRect(QRect(1, 1, 10, 10), kRimGrey);
  painter.fillRect(QRect(3, 3, 6, 6), face);
  if (lit) painter.fillRect(QRect(4, 4, 2, 2), face.lighter(160));
  return image;
}

// The connect button's picture: a plug coming from the left and a socket on
// the right, joined or apart.
QImage PlugPicture(bool joined) {
  QImage image(kButtonPictureSize, kButtonPictureSize, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  const QColor cable(0x30, 0x30, 0x30);
  const QColor plugBody(0x20, 0x50, 0xB0);
  const QColor prong(0xC0, 0x90, 0x20);
  const QColor socketBody(0x70, 0x70, 0x70);

  // Apart: cable, plug body, prongs, a gap, then the socket with its two
  // holes. Joined: the plug body pushed against the socket, prongs inside.
  const int bodyLeft = joined ? 3 : 2;
  const int socketLeft = joined ? 8 : 11;
  painter.fillRect(QRect(0, 7, bodyLeft, 2), cable);
  painter.fillRect(QRect(bodyLeft, 4, 4, 8), plugBody);
  if (!joined) {
    painter.fillRect(QRect(bodyLeft + 4, 5, 3, 2), prong);
    painter.fillRect(QRect(bodyLeft + 4, 9, 3, 2), prong);
  }
  painter.fillRect(QRect(socketLeft, 3, 14 - socketLeft, 10), socketBody);
  if (!joined) {
    painter.fillRect(QRect(socketLeft, 5, 1, 2), Qt::black);
    painter.fillRect(QRect(socketLeft, 9, 1, 2), Qt::black);
  }
  painter.fillRect(QRect(14, 7, 2, 2), cable);
  return image;
}

// The application icon: the unit's cabinet with its four sales columns and a
// coin.
QImage MainIcon(int size) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(size / 48.0, size / 48.0);
  painter.setPen(QPen(QColor(0x20, 0x30, 0x60), 2.0));
  painter.setBrush(QColor(0x40, 0x70, 0xC0));
  painter.drawRoundedRect(QRectF(4, 2, 34, 44), 4, 4);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0xE8, 0xF0, 0xFF));
  for (int column = 0; column < 4; ++column) {
    painter.drawRect(QRectF(8 + column * 7.5, 7, 5, 22));
  }
  painter.setBrush(QColor(0x20, 0x30, 0x60));
  painter.drawRect(QRectF(10, 34, 22, 6));
  painter.setPen(QPen(QColor(0x90, 0x60, 0x00), 2.0));
  painter.setBrush(QColor(0xF0, 0xC0, 0x30));
  painter.drawEllipse(QRectF(28, 26, 18, 18));
  painter.setPen(QPen(QColor(0x90, 0x60, 0x00), 2.5));
  painter.drawLine(QPointF(37, 30), QPointF(37, 40));
  return image;
}

bool Save(const QImage& image, const QDir& dir, const QString& file) {
  const QString path = dir.filePath(file);
  // Lamps are 24-bit bitmaps; the BMP writer writes 24 bits for RGB888.
  const bool bitmap = file.endsWith(QStringLiteral(".bmp"));
  const QImage out = bitmap ? image.convertToFormat(QImage::Format_RGB888) : image;
  if (!out.save(path)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  std::printf("%s\n", qPrintable(path));
  return true;
}

// The application icon at the sizes a desktop menu and a software centre ask
// the icon theme for.
bool SaveThemeIcons(const QDir& dir) {
  bool ok = true;
  for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
    const QString folder = QStringLiteral("%1x%1/apps").arg(size);
    if (!dir.mkpath(folder)) {
      std::fprintf(stderr, "cannot create %s\n", qPrintable(dir.filePath(folder)));
      return false;
    }
    ok &= Save(MainIcon(size), QDir(dir.filePath(folder)), QStringLiteral("rivo-utility.png"));
  }
  return ok;
}

// The installer's welcome and finish pages show a picture at their left,
// 164 x 314 pixels: the icon large on a pale blue that deepens downwards.
QImage InstallerSidePicture() {
  constexpr int kWidth = 164;
  constexpr int kHeight = 314;
  constexpr int kIconSize = 112;
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  QPainter painter(&image);
  QLinearGradient fade(0, 0, 0, kHeight);
  fade.setColorAt(0.0, QColor(0xF4, 0xF8, 0xFF));
  fade.setColorAt(1.0, QColor(0xA8, 0xC0, 0xE8));
  painter.fillRect(image.rect(), fade);
  painter.drawImage(QPoint((kWidth - kIconSize) / 2, 40), MainIcon(kIconSize));
  return image;
}

// The application icon at the sizes Windows shows it at in Explorer, the
// taskbar and the Start menu, in one icon file; and the installer's picture.
bool SaveWindowsPictures(const QDir& dir) {
  QList<QImage> pictures;
  for (const int size : {16, 24, 32, 48, 64, 256}) pictures.append(MainIcon(size));
  const QString path = dir.filePath(QStringLiteral("rivo-utility.ico"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(IconFile(pictures)) < 0 || !file.flush()) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  std::printf("%s\n", qPrintable(path));
  return Save(InstallerSidePicture(), dir, QStringLiteral("installer-side.bmp"));
}

}  // namespace

int main(int argc, char** argv) {
  // Pictures need no screen: the build runs this without a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const bool themeIcons = argc > 2 && QString::fromLocal8Bit(argv[1]) == QStringLiteral("--hicolor");
  if (argc > 2 && QString::fromLocal8Bit(argv[1]) == QStringLiteral("--windows")) {
    const QString windows = QString::fromLocal8Bit(argv[2]);
    return QDir().mkpath(windows) && SaveWindowsPictures(QDir(windows)) ? 0 : 1;
  }
  const QString path = themeIcons ? QString::fromLocal8Bit(argv[2])
                       : argc > 1 ? QString::fromLocal8Bit(argv[1])
                                  : QStringLiteral("window/pictures");
  if (themeIcons) return QDir().mkpath(path) && SaveThemeIcons(QDir(path)) ? 0 : 1;

  const QDir dir(path);
  if (!dir.exists()) {
    std::fprintf(stderr, "no such directory: %s\n", qPrintable(dir.path()));
    return 1;
  }
  bool ok = true;
  ok &= Save(RoundLamp(kDarkLamp, kRimGrey, false), dir, QStringLiteral("LampDark.bmp"));
  ok &= Save(RoundLamp(kGreenLamp, kRimGrey, true), dir, QStringLiteral("LampGreen.bmp"));
  ok &= Save(RoundLamp(kGreenLamp, kMagentaRing, true), dir, QStringLiteral("LampGreenRinged.bmp"));
  ok &= Save(RoundLamp(kRedLamp, kRimGrey, true), dir, QStringLiteral("LampRed.bmp"));
  ok &= Save(RoundLamp(kDarkLamp, kMagentaRing, false), dir, QStringLiteral("LampDarkRinged.bmp"));
  ok &= Save(SquareLamp(kDarkLamp, false), dir, QStringLiteral("LampSquareDark.bmp"));
  ok &= Save(SquareLamp(kGreenLamp, true), dir, QStringLiteral("LampSquareGreen.bmp"));
  ok &= Save(PlugPicture(false), dir, QStringLiteral("PlugApart.png"));
  ok &= Save(PlugPicture(true), dir, QStringLiteral("PlugJoined.png"));
  for (const int size : {16, 32, 48}) {
    ok &= Save(MainIcon(size), dir, QStringLiteral("MainIcon%1.png").arg(size));
  }
  return ok ? 0 : 1;
}
