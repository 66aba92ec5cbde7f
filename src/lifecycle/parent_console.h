#pragma once
// Where the command line's answers (--help, --version, an unknown option) are printed.
// On Windows klw.exe is a program without a console of its own, so that no console window
// opens beside the sheet; typed into a console, it still answers there.

namespace klw {

// Leads standard output and standard error into the console of the process that started
// the program, where they lead nowhere else. Output redirected into a file or a pipe stays
// there. Does nothing where a program always has them (Linux).
void useParentConsole();

}  // namespace klw
