/*
 * Sorts errno values into the reasons an open can fail; unlisted codes become Other.
 */
#include "core/link/OpenResult.h"

#include <cerrno>

namespace rivo {

OpenFailure OpenFailureFromErrno(int error) {
  switch (error) {
    case 0:
      return OpenFailure::None;
    case ENOENT:
    case ENODEV:
    case ENXIO:
    case ENOTDIR:
      return OpenFailure::Missing;
    case EACCES:
    case EPERM:
      return OpenFailure::Denied;
    case EBUSY:
    // flock() with LOCK_NB reports a conflicting lock this way.
    case EWOULDBLOCK:
      return OpenFailure::Held;
    default:
      return OpenFailure::Other;
  }
}

}  // namespace rivo
