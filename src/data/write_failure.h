#pragma once
// A write to the database that failed, told to the user: what was not stored and why, in
// words a home team understands, with the engine's own text in brackets.

#include <QString>
#include <exception>
#include <stdexcept>

namespace klw {

// A failed write, its message ready for the error box.
class DatabaseWriteFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "<what>\n\r<why> (<engine text>)"; `what` says what was not stored, e.g. "Die Sicherung
// wurde nicht gespeichert."
QString writeFailureText(const QString& what, const std::exception& failure);
// The same with a reason of the caller's own, for a failure it knows better (a date).
QString writeFailureText(const QString& what, const QString& why, const std::exception& failure);

}  // namespace klw
