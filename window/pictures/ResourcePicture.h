#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QIcon>
#include <QImage>
#include <QString>
#include <QStringList>

namespace rivo {

// The path of a picture in the program's resources: ":/" and its name.
[[nodiscard]] QString ResourcePath(const QString& name);

// The image format that a picture's first bytes announce, "BMP" or "PNG", or
// empty when they announce neither.
[[nodiscard]] QByteArray PictureFormat(QByteArrayView header);

// Loads a picture by name from the program's resources; throws
// std::runtime_error naming the picture when it is missing or unreadable.
[[nodiscard]] QImage LoadResourcePicture(const QString& name);

// An icon made of the named pictures, one for each of its sizes; throws as
// LoadResourcePicture does.
[[nodiscard]] QIcon LoadResourceIcon(const QStringList& names);

}  // namespace rivo
