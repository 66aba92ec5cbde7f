#pragma once
// What every fuzz target shares: a broken promise of the code under test stops the run
// like a crash, with the promise and the input that broke it.

#include <QByteArray>
#include <QList>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace klw::fuzz {

[[noreturn]] inline void broken(const char* promise, const char* file, int line, const QString& detail)
{
    std::fprintf(stderr, "%s:%d: broken: %s\n  %s\n", file, line, promise, detail.toUtf8().constData());
    std::abort();
}

// The lines of the input: the first `count - 1` up to their line feed, the last one the
// rest (it may hold line feeds of its own); missing lines are empty.
inline QList<QByteArray> inputLines(const uint8_t* data, size_t size, int count)
{
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    QList<QByteArray> lines;
    qsizetype from = 0;
    while (lines.size() < count - 1) {
        const qsizetype end = input.indexOf('\n', from);
        if (end < 0)
            break;
        lines << input.mid(from, end - from);
        from = end + 1;
    }
    lines << input.mid(from);
    while (lines.size() < count)
        lines << QByteArray();
    return lines;
}

}  // namespace klw::fuzz

#define FUZZ_CHECK(promise, detail)                                                                                    \
    do {                                                                                                               \
        if (!(promise))                                                                                                \
            ::klw::fuzz::broken(#promise, __FILE__, __LINE__, (detail));                                               \
    } while (false)
