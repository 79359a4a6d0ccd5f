#pragma once

class QAction;

namespace tessaly {

class TMainForm;

// Shows the history's next step to undo or redo in the item's caption line, the item
// enabled while there is one, and keeps it so as the history changes.
void FollowHistory(TMainForm& form, QAction& item, bool undo);
void ShowHistoryStep(TMainForm& form, QAction& item, bool undo);

} // namespace tessaly
