/*
 * Maps the error numbers met when opening or saving a file, plus TFileCalls::NotARegularFile, to
 * the language-file keys of their reasons. The table is built once on first call and returned by
 * reference.
 */
#include "reasonkeys.h"
#include <cerrno>
#include "TFileCalls.h"

const std::vector<TReasonKey>& ReasonKeys() {
  // ENOTSUP is EOPNOTSUPP on Linux.
  static const std::vector<TReasonKey> keys = {
      {TFileCalls::NotARegularFile, "Msg-Keine gewöhnliche Datei"},
      {EACCES, "Grund-Keine Berechtigung"},
      {EPERM, "Grund-Nicht erlaubt"},
      {ENOENT, "Grund-Nicht vorhanden"},
      {EISDIR, "Grund-Ist ein Ordner"},
      {ENOTDIR, "Grund-Kein Ordner"},
      {EROFS, "Grund-Nur lesbar"},
      {ENOSPC, "Grund-Kein Platz"},
      {EDQUOT, "Grund-Kontingent erschöpft"},
      {EIO, "Grund-Ein-Ausgabefehler"},
      {ENAMETOOLONG, "Grund-Name zu lang"},
      {EEXIST, "Grund-Schon vorhanden"},
      {EMLINK, "Grund-Zu viele Verweise"},
      {EBUSY, "Grund-Belegt"},
      {ENOTSUP, "Grund-Nicht unterstützt"},
  };
  return keys;
}
