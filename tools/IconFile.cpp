#include "IconFile.h"

#include <QBuffer>
#include <QtEndian>

namespace {

// A picture this wide or wider is stored as PNG; its entry's size byte is 0.
constexpr int kPngFromSize = 256;
constexpr int kIconDirectorySize = 6;
constexpr int kIconEntrySize = 16;
constexpr int kBitmapHeaderSize = 40;

void Append16(QByteArray& bytes, quint16 value) {
  const quint16 little = qToLittleEndian(value);
  bytes.append(reinterpret_cast<const char*>(&little), sizeof little);
}

void Append32(QByteArray& bytes, quint32 value) {
  const quint32 little = qToLittleEndian(value);
  bytes.append(reinterpret_cast<const char*>(&little), sizeof little);
}

[[nodiscard]] QByteArray Png(const QImage& picture) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  picture.save(&buffer, "PNG");
  return bytes;
}

// A device-independent bitmap as an icon stores it: the header gives twice
// the height (colours, then the mask), rows run from the bottom up, colours
// are blue, green, red, alpha, and the 1-bit mask, padded to whole 32-bit
// words per row, marks the fully transparent pixels for readers that ignore
// alpha.
[[nodiscard]] QByteArray Bitmap(const QImage& picture) {
  const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
  const int width = image.width();
  const int height = image.height();
  const int maskRowBytes = ((width + 31) / 32) * 4;
  QByteArray bytes;
  Append32(bytes, kBitmapHeaderSize);
  Append32(bytes, static_cast<quint32>(width));
  Append32(bytes, static_cast<quint32>(2 * height));
  Append16(bytes, 1);   // planes
  Append16(bytes, 32);  // bits per pixel
  Append32(bytes, 0);   // uncompressed
  Append32(bytes, static_cast<quint32>(height * (width * 4 + maskRowBytes)));
  for (int unused = 0; unused < 4; ++unused) Append32(bytes, 0);  // resolution and palette
  for (int y = height - 1; y >= 0; --y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < width; ++x) {
      const QRgb pixel = row[x];
      bytes.append(static_cast<char>(qBlue(pixel)));
      bytes.append(static_cast<char>(qGreen(pixel)));
      bytes.append(static_cast<char>(qRed(pixel)));
      bytes.append(static_cast<char>(qAlpha(pixel)));
    }
  }
  for (int y = height - 1; y >= 0; --y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    QByteArray mask(maskRowBytes, '\0');
    for (int x = 0; x < width; ++x) {
      if (qAlpha(row[x]) == 0) mask[x / 8] = static_cast<char>(mask[x / 8] | (0x80 >> (x % 8)));
    }
    bytes.append(mask);
  }
  return bytes;
}

}  // namespace

QByteArray IconFile(const QList<QImage>& pictures) {
  QList<QByteArray> images;
  for (const QImage& picture : pictures) {
    images.append(picture.width() >= kPngFromSize ? Png(picture) : Bitmap(picture));
  }
  QByteArray file;
  Append16(file, 0);  // reserved
  Append16(file, 1);  // an icon, not a cursor
  Append16(file, static_cast<quint16>(pictures.size()));
  quint32 offset = kIconDirectorySize + kIconEntrySize * static_cast<quint32>(pictures.size());
  for (qsizetype i = 0; i < pictures.size(); ++i) {
    const QImage& picture = pictures[i];
    // 256 does not fit the size bytes: 0 stands for it.
    file.append(static_cast<char>(picture.width() >= kPngFromSize ? 0 : picture.width()));
    file.append(static_cast<char>(picture.height() >= kPngFromSize ? 0 : picture.height()));
    file.append('\0');  // no palette
    file.append('\0');  // reserved
    Append16(file, 1);  // planes
    Append16(file, 32);
    Append32(file, static_cast<quint32>(images[i].size()));
    Append32(file, offset);
    offset += static_cast<quint32>(images[i].size());
  }
  for (const QByteArray& image : images) file.append(image);
  return file;
}
