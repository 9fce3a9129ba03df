#pragma once

#include <QImage>
#include <QString>

namespace rivo {

// The path of a picture in the program's resources: ":/" and its name.
[[nodiscard]] QString ResourcePath(const QString& name);

// Loads a picture by name from the program's resources; throws
// std::runtime_error naming the picture when it is missing or unreadable.
[[nodiscard]] QImage LoadResourcePicture(const QString& name);

}  // namespace rivo
