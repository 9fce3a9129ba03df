/*
 * Loads pictures from the Qt resources built into the program, throwing when one cannot be loaded.
 */
#include "resources/ResourcePicture.h"

#include <stdexcept>

namespace rivo {

QString ResourcePath(const QString& name) { return QStringLiteral(":/") + name; }

QImage LoadResourcePicture(const QString& name) {
  QImage picture(ResourcePath(name));
  // QImage reports a failed load only by being null.
  if (picture.isNull()) {
    throw std::runtime_error("The picture " + name.toStdString() + " is missing from the program's resources.");
  }
  return picture;
}

}  // namespace rivo
