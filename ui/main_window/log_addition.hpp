// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QWidget>
#include <functional>
#include <span>

#include "session/session.hpp"

namespace tavro {

// Adds `measurement` to the session's log and tells the user how it went, as
// "Add to Logfile" does in the main window and the image window alike. Without
// a log the user is offered a new one through `newLog`; the measurement is
// added again once the log exists. Without a sunspot position there is nothing
// to add. True when the line was written.
bool AddToLogAndTell(QWidget* parent, TSession& session, const TObservation& measurement,
                     const std::function<void()>& newLog);

// Adds `measurements` to the session's log one line each, in order, as
// AddToLogAndTell adds one, and tells the user once: the first that is not
// written stops the rest. Returns how many were written (the first ones).
int AddAllToLogAndTell(QWidget* parent, TSession& session, std::span<const TObservation> measurements,
                       const std::function<void()>& newLog);

}  // namespace tavro
