/*
 * Defers a control's announcement to the event loop with a zero-delay timer and drops it if the
 * control has lost focus or is gone.
 */
#include "base/qt/focus_speech.h"

#include <QPointer>
#include <QTimer>

#include "base/qt/error_boundary.h"

namespace base {

void SayAfterwards(QWidget* control, std::function<void()> say) {
  QTimer::singleShot(0, control, Guarded([control = QPointer<QWidget>(control), say] {
                       if (control && control->hasFocus()) say();
                     }));
}

}  // namespace base
