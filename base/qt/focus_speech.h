// What a control says when it gets the focus, or when its state changes, is
// said only after Qt has finished the change. Qt tells assistive technology of
// a focus move once the FocusIn event has been handled (and of a toggle once
// the signal has been handled), and our speech waits until it has been heard:
// speaking inside the handler would hold the screen reader's news back for the
// length of the announcement, and announcements of quick Tabs would reach it in
// reverse order.
#pragma once

#include <QWidget>
#include <functional>

namespace base {

// Runs say from the event loop, unless the control has lost the focus meanwhile
// (the user has moved on and hears of the next control instead). Errors are
// shown as every handler's errors are.
void SayAfterwards(QWidget* control, std::function<void()> say);

}  // namespace base
