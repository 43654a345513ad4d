// Short strings: a length byte followed by room for N single-byte characters.
//
// Storing a longer text keeps its first N characters; storing never fails.
// The layout is exactly N + 1 bytes with no padding, so blocks built from
// short strings (the search parameter block) keep their byte layout.
#pragma once

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace vey {

// The platform's ordering of short strings: character codes compared one by
// one from the left; a text that is the beginning of a longer one sorts first.
// Returns <0, 0 or >0.
inline int CompareShort(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

// A text counts as blank when it sorts at or below a single blank: it is
// empty, a single blank, or begins with a control character.
inline bool IsBlank(std::string_view s) { return CompareShort(s, " ") <= 0; }

template <std::size_t N>
struct ShortString {
    static_assert(N >= 1 && N <= 255, "a short string holds 1 to 255 characters");
    static constexpr std::size_t Capacity = N;

    unsigned char len = 0;
    char data[N] = {};

    ShortString() = default;
    ShortString(std::string_view s) { assign(s); }          // NOLINT: implicit like the platform's
    ShortString(const char* s) { assign(std::string_view(s ? s : "")); }  // NOLINT
    ShortString(const std::string& s) { assign(std::string_view(s)); }     // NOLINT
    ShortString(const QString& s) { assign(s); }             // NOLINT
    template <std::size_t M>
    ShortString(const ShortString<M>& o) { assign(o.view()); }  // NOLINT

    ShortString& operator=(std::string_view s) { assign(s); return *this; }
    ShortString& operator=(const char* s) { assign(std::string_view(s ? s : "")); return *this; }
    ShortString& operator=(const std::string& s) { assign(std::string_view(s)); return *this; }
    ShortString& operator=(const QString& s) { assign(s); return *this; }
    template <std::size_t M>
    ShortString& operator=(const ShortString<M>& o) { assign(o.view()); return *this; }

    void assign(std::string_view s) {
        const std::size_t n = std::min(s.size(), N);
        std::memcpy(data, s.data(), n);
        std::memset(data + n, 0, N - n);
        len = static_cast<unsigned char>(n);
    }
    // Texts of the program are Latin-1, one byte a character.
    void assign(const QString& s) {
        const QByteArray b = s.left(static_cast<qsizetype>(N)).toLatin1();
        assign(std::string_view(b.constData(), static_cast<std::size_t>(b.size())));
    }

    // A block that came from outside may carry a length byte larger than its
    // room; it never reads past the room.
    std::size_t size() const { return std::min<std::size_t>(len, N); }
    bool empty() const { return size() == 0; }
    std::string_view view() const { return {data, size()}; }
    std::string str() const { return std::string(view()); }
    QString qstr() const { return QString::fromLatin1(data, static_cast<qsizetype>(size())); }
    operator QString() const { return qstr(); }  // NOLINT

    bool blank() const { return IsBlank(view()); }

    friend bool operator==(const ShortString& a, std::string_view b) { return a.view() == b; }
    friend bool operator==(const ShortString& a, const char* b) { return a.view() == std::string_view(b); }
    template <std::size_t M>
    friend bool operator==(const ShortString& a, const ShortString<M>& b) { return a.view() == b.view(); }
    template <std::size_t M>
    friend int Compare(const ShortString& a, const ShortString<M>& b) { return CompareShort(a.view(), b.view()); }
};

// The full-length string of the platform.
using String255 = ShortString<255>;

template <std::size_t N>
inline int CompareShort(const ShortString<N>& a, std::string_view b) { return CompareShort(a.view(), b); }

}  // namespace vey
