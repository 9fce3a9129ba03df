#include "window/pictures/ResourcePicture.h"

#include <QFile>
#include <QImageReader>
#include <QPixmap>
#include <stdexcept>

namespace rivo {

namespace {

constexpr QByteArrayView kBmpSignature("BM");
constexpr QByteArrayView kPngSignature("\x89PNG\r\n\x1A\n");

[[noreturn]] void ThrowMissing(const QString& name) {
  throw std::runtime_error("The picture " + name.toStdString() + " is missing from the program's resources.");
}

}  // namespace

QString ResourcePath(const QString& name) { return QStringLiteral(":/") + name; }

QByteArray PictureFormat(QByteArrayView header) {
  if (header.startsWith(kPngSignature)) return QByteArrayLiteral("PNG");
  if (header.startsWith(kBmpSignature)) return QByteArrayLiteral("BMP");
  return {};
}

QImage LoadResourcePicture(const QString& name) {
  QFile file(ResourcePath(name));
  if (!file.open(QIODevice::ReadOnly)) ThrowMissing(name);
  const QByteArray format = PictureFormat(file.peek(kPngSignature.size()));
  QImageReader reader(&file, format);
  // With detection on, Qt first loads every image format plug-in on the
  // system (and the libraries behind them) to ask each whether it reads the
  // format, even one it was told; the pictures are plain BMP and PNG, which
  // Qt reads itself.
  reader.setAutoDetectImageFormat(format.isEmpty());
  const QImage picture = reader.read();
  if (picture.isNull()) ThrowMissing(name);
  return picture;
}

// Made of pixmaps rather than of the pictures' paths: given a path without a
// suffix, QIcon would first load the system's MIME database to learn the type.
QIcon LoadResourceIcon(const QStringList& names) {
  QIcon icon;
  for (const QString& name : names) icon.addPixmap(QPixmap::fromImage(LoadResourcePicture(name)));
  return icon;
}

}  // namespace rivo
