// The program's resources: the string table (texts by number) and bitmaps
// (pictures by name), as a module of the program carries them.
//
// Both live in Qt resources that each module compiles in with its .qrc:
//
//   :/vey/strings/<any file name>   string-table files. Every file in that
//       folder belongs to the one string table of the program, so each
//       module adds its own file (the navigator its veynav.strings) and
//       never touches another's. A file is UTF-8 text, one entry a line:
//       the number, one or more blanks or tabs, then the text to the end of
//       the line. "\n", "\t" and "\\" in a text stand for a line break, a tab
//       and a backslash. Blank lines and lines starting with '#' are skipped.
//       A number given twice keeps the entry read first; files are read in
//       name order.
//
//   :/vey/bitmaps/<NAME>.png        one bitmap per file; NAME is the
//       resource name in capitals (resource names ignore case, as they do
//       on the platform), e.g. ":/vey/bitmaps/VEY_INSERT.png".
//
// The string table is read on first use; a module whose resources register
// later (a library loaded afterwards) is picked up by ReloadStringTable.
#pragma once

#include <QPixmap>
#include <QString>

namespace vey {

// The text of string-table entry id, or an empty text when there is none
// (as the platform's LoadString gives 0 characters).
QString LoadStr(int id);

// The bitmap of the given resource name, or a null pixmap when the program
// has none of that name. Callers that do not test the result get a null
// picture and carry on.
QPixmap LoadBitmap(const QString& name);

// Forgets the string table read so far; the next LoadStr reads it again.
void ReloadStringTable();

}  // namespace vey
