// A Linux program keeps the terminal it was started from.
#include "lifecycle/console_answer.h"

#include <cstdio>

namespace klw {

void printCommandLineAnswer(const QString& out, const QString& err)
{
    std::fputs(out.toLocal8Bit().constData(), stdout);
    std::fputs(err.toLocal8Bit().constData(), stderr);
    std::fflush(stdout);
}

void printCommandLineData(const QByteArray& out, const QString& err)
{
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    std::fputs(err.toUtf8().constData(), stderr);
    std::fflush(stdout);
}

}  // namespace klw
