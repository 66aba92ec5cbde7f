#pragma once
// Prints the command line's answer (--help, --version, an unknown option) where the command
// was typed. On Windows klw.exe is a program without a console of its own, so that no
// console window opens beside the sheet; typed into a console, it still answers there.

#include <QByteArray>
#include <QString>

namespace klw {

// Writes out to standard output and err to standard error. A program without a console
// writes into the console of the process that started it, where the two lead nowhere else;
// an answer redirected into a file or a pipe goes there.
void printCommandLineAnswer(const QString& out, const QString& err);

// The same for a program whose answer is data another program reads (a CSV, an HTML page):
// out is UTF-8 and goes into a file or a pipe byte for byte, err as UTF-8 too; a console
// shows both as text.
void printCommandLineData(const QByteArray& out, const QString& err);

}  // namespace klw
