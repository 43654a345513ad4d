// Starting programs: WinExec.
//
// WinExec starts a program and returns at once, without waiting for it.
// The command line is split into words at blanks (a word in double quotes
// may hold blanks); the first word names the program, the rest are its
// arguments. Nothing goes through a shell: each word reaches the program
// as one argument, as it is.
//
// The program table. The platform's own programs map onto this machine's:
//   "write.exe" (or "write"), the word processor, is, in this order,
//     - the command in $VEY_WORD_PROCESSOR,
//     - the value of WordProcessor in section [Programs] of
//       C:\WINDOWS\VEY.INI (the Windows directory's VEY.INI),
//     - "libreoffice --writer".
//   The command may carry its own arguments ("libreoffice --writer");
//   they come before those of the command line.
// Any other program is looked up as it is named (a path, or a name on
// PATH); a trailing ".exe" is dropped when only the name without it exists.
//
// Documents. An argument that is a plain file name (no '/' or '\', not
// starting with '-') names a document of the program's documents folder
// when a file of that name (without regard to case) is there; it is then
// passed as the full path of that file. The documents folder is
//   $VEY_DOCUMENTS_DIR, else
//   <folder of the executable>/../share/vey/documents when it exists, else
//   resources/documents of the source tree the layer was built from.
//
// Returns a number above 31 when the program started, else the platform's
// error code: 2 (file not found) when the program does not exist or could
// not be started. The show mode is accepted for the platform's sake; the
// started program's window is its own business.
#pragma once

#include <QString>

namespace vey {

enum : int {
    SW_HIDE = 0,
    SW_SHOWNORMAL = 1,
    SW_NORMAL = 1,
    SW_SHOWMINIMIZED = 2,
    SW_SHOWMAXIMIZED = 3,
    SW_MAXIMIZE = 3,
    SW_SHOWNOACTIVATE = 4,
    SW_SHOW = 5,
    SW_MINIMIZE = 6,
    SW_SHOWMINNOACTIVE = 7,
    SW_SHOWNA = 8,
    SW_RESTORE = 9,
};

unsigned WinExec(const QString& cmdLine, int showCmd);

// The documents folder as described above.
QString DocumentsDirectory();

}  // namespace vey
