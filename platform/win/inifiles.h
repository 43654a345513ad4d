// Profile (INI) files with the platform's rules: sections and keys match
// without regard to case, blanks around keys and values are dropped, a value
// is at most 255 characters, and a missing file, section or key gives the
// default.
#pragma once

#include <QString>

namespace vey {

class TIniFile {
public:
    // fileName may be a platform path ("C:\WINDOWS\VEY.INI").
    explicit TIniFile(const QString& fileName);
    const QString& FileName() const { return fileName_; }
    QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;

    static constexpr int MaxValueLength = 255;

private:
    QString fileName_;
    QString path_;
};

// The profile reader on bytes, for callers that hold the file's contents.
QString ReadProfileString(const QByteArray& contents, const QString& section, const QString& key,
                          const QString& defaultValue);

}  // namespace vey
