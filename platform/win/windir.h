// The Windows directory of the stand-in platform and the mapping of the
// platform's fixed paths onto it.
#pragma once

#include <QString>

namespace vey {

// $VEY_WINDOWS_DIR when set, else $XDG_CONFIG_HOME/vey, else ~/.config/vey.
// Never ends with '/'.
QString WindowsDirectory();

// Maps a path of the platform onto this machine: a leading "C:\WINDOWS\"
// (any case) becomes the Windows directory; backslashes become '/'. Other
// paths are returned as they are.
QString MapPlatformPath(const QString& path);

}  // namespace vey
