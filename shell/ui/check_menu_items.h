// Menu items that can be checked, as assistive technology should know them.
// Qt shows them to the screen reader as plain menu items, so a user hears
// "checked" when one is on and nothing at all when it is off; here they are
// shown as check boxes, with their state, and each change of state is reported.
#pragma once

class QAction;

namespace shell {

// Makes every checkable item of a menu known as a check box from now on.
void ExposeCheckMenuItems();

// From now on tells assistive technology when the item's checked state has
// changed: once per turn of the event loop, and only when it differs from what
// was told last (a command that sets the mark back and forth is one change).
void ReportCheckedChanges(QAction* item);

}  // namespace shell
