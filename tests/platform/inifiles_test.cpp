/*
 * Checks how a value is found in INI text and how paths under C:\WINDOWS are carried over to a
 * real directory. The first tests hand the text straight to ReadProfileString; the later ones go
 * through TIniFile and a temporary Windows directory. A missing file, section or key gives the
 * caller's default instead of an error.
 */
#include "testsupport.h"
#include "win/inifiles.h"
#include "win/windir.h"

#include <QDir>
#include <gtest/gtest.h>

using vey::ReadProfileString;

TEST(IniFile, ProfileRules) {
    // DLLDir also stands under Other with a wrong value, so a lookup that ignored sections would
    // be caught. "[ path ]" and the later "[Path]" count as one section, and quotes keep the
    // blanks inside them.
    const QByteArray ini =
        "; comment\r\n"
        "[Other]\r\nDLLDir=/wrong/\r\n"
        "[ path ]\r\n"
        "  dlldir =  /opt/vey/lib/  \r\n"
        "Quoted=\"  spaced  \"\r\n"
        "Empty=\r\n"
        "[Path]\r\nLater=x\r\n";
    struct Case {
        const char* section;
        const char* key;
        const char* expected;
    };
    // A key with nothing after the equals sign gives an empty text; the default is for keys that
    // are absent.
    const Case cases[] = {
        {"Path", "DLLDir", "/opt/vey/lib/"},   // case and blanks do not matter
        {"PATH", "DLLDIR", "/opt/vey/lib/"},
        {"Path", "Quoted", "  spaced  "},
        {"Path", "Empty", ""},
        {"Path", "Missing", "default"},
        {"Nowhere", "DLLDir", "default"},
        {"Path", "Later", "x"},              // a section may come twice
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadProfileString(ini, c.section, c.key, "default"), QString::fromLatin1(c.expected))
            << c.section << "/" << c.key;
}

TEST(IniFile, ValuesAreCutTo255Characters) {
    const QByteArray ini = "[Path]\nDLLDir=" + QByteArray(400, 'd') + "\n";
    EXPECT_EQ(ReadProfileString(ini, "Path", "DLLDir", "").size(), 255);
}

TEST(IniFile, WindowsPathMapsToTheWindowsDirectory) {
    veytest::WindowsDir win;
    win.write("VEY.INI", "[Path]\nDLLDir=/somewhere/\n");
    EXPECT_EQ(vey::MapPlatformPath("C:\\WINDOWS\\VEY.INI"), win.path() + "/VEY.INI");
    // The directory prefix matches in any case, and the rest keeps its own case while its
    // backslash becomes a slash.
    EXPECT_EQ(vey::MapPlatformPath("c:\\windows\\sub\\A.INI"), win.path() + "/sub/A.INI");
    EXPECT_EQ(vey::TIniFile("C:\\WINDOWS\\VEY.INI").ReadString("Path", "DLLDir", ""), "/somewhere/");
    EXPECT_EQ(vey::TIniFile("C:\\WINDOWS\\MISSING.INI").ReadString("Path", "DLLDir", "dflt"), "dflt");
}

TEST(IniFile, UnreadableFileGivesTheDefault) {
    veytest::WindowsDir win;
    QDir(win.path()).mkdir("VEY.INI");  // a directory where the file should be
    EXPECT_EQ(vey::TIniFile("C:\\WINDOWS\\VEY.INI").ReadString("Path", "DLLDir", "dflt"), "dflt");
}
