/*
 * Gives out small numbers for libraries opened with dlopen, and keeps one map from each number to
 * its dl pointer and load count. LoadLibrary settles on a file, opens it, then reuses or creates
 * an entry; the other calls start from the number and look it up in that map. A number that is not
 * in the map yields null, 0 or no action.
 */
#include "win/libloader.h"

#include "win/windir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <dlfcn.h>

#include <map>

namespace vey {

namespace {

// The count equals the dlopen calls on dl not yet matched by a dlclose, so the two must change
// together.
struct Module {
    void* dl = nullptr;
    int count = 0;
};

// Handles start at 32 so that every handle is told apart from an error code.
constexpr HINSTANCE FirstHandle = 32;

std::map<HINSTANCE, Module>& modules() {
    static std::map<HINSTANCE, Module> m;
    return m;
}

HINSTANCE nextFreeHandle() {
    auto& m = modules();
    // The counter is wider than HINSTANCE on purpose: a 16-bit one would wrap after 0xFFFF and the
    // loop could not end. The lowest gap is taken, so with 32 and 34 in use the next handle is 33,
    // and a freed number can come back for another library.
    for (unsigned h = FirstHandle; h <= 0xFFFFu; ++h)
        if (m.find(static_cast<HINSTANCE>(h)) == m.end()) return static_cast<HINSTANCE>(h);
    return 0;
}

QString findOnSearchPath(const QString& name) {
    // The search for a bare name: the current directory, the Windows
    // directory, then the directories of LD_LIBRARY_PATH.
    QStringList dirs{QDir::currentPath(), WindowsDirectory()};
    // Empty entries are dropped because one would turn into "/" + name below, a lookup in the root
    // directory.
    dirs += qEnvironmentVariable("LD_LIBRARY_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    for (const QString& d : std::as_const(dirs)) {
        const QFileInfo candidate(d + QLatin1Char('/') + name);
        if (candidate.exists() && !candidate.isDir()) return candidate.absoluteFilePath();
    }
    return {};
}

}  // namespace

HINSTANCE LoadLibrary(const QString& path) {
    if (path.isEmpty()) return 2;
    QString file = path;
    // dlopen reports any failure as null, so the checks here are what tells codes 3 and 2 apart
    // from 11.
    if (path.contains(QLatin1Char('/'))) {
        const QFileInfo info(path);
        if (!info.absoluteDir().exists()) return 3;
        if (!info.exists() || info.isDir()) return 2;
        file = info.absoluteFilePath();
    } else {
        file = findOnSearchPath(path);
        if (file.isEmpty()) return 2;
    }
    // RTLD_NOW makes an unresolved function fail here, as code 11, rather than at its first call.
    // RTLD_LOCAL keeps the library's symbols from serving libraries loaded later.
    void* dl = dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!dl) return 11;
    auto& m = modules();
    // dlopen returns the same pointer for a library that is still open, so comparing pointers
    // finds the earlier entry.
    for (auto& [handle, mod] : m) {
        if (mod.dl == dl) {
            // dlopen counted this load too; FreeLibrary pairs it with a dlclose.
            ++mod.count;
            return handle;
        }
    }
    const HINSTANCE handle = nextFreeHandle();
    if (handle == 0) {
        // No entry will hold this load, so it is given back at once.
        dlclose(dl);
        return 8;
    }
    m[handle] = Module{dl, 1};
    return handle;
}

FARPROC GetProcAddress(HINSTANCE module, const char* name) {
    auto& m = modules();
    const auto it = m.find(module);
    if (it == m.end() || !name) return nullptr;
    return dlsym(it->second.dl, name);
}

void FreeLibrary(HINSTANCE module) {
    auto& m = modules();
    const auto it = m.find(module);
    if (it == m.end()) return;
    // Runs at each call, not just the last, to match the dlopen of each load. With a count of 2
    // the first call leaves the entry at 1; the second erases it and frees the number.
    dlclose(it->second.dl);
    if (--it->second.count <= 0) m.erase(it);
}

int ModuleUsage(HINSTANCE module) {
    const auto it = modules().find(module);
    return it == modules().end() ? 0 : it->second.count;
}

}  // namespace vey
