#pragma once

class QMessageBox;

// Shows a modal message box and waits until it is closed, then makes the
// window it belongs to active again. Without a window manager nobody else
// does: the keyboard focus would stay on the desktop and typing would go
// nowhere. The widget that had the focus in that window, or the one a
// handler gives it next, gets the keys again.
int ExecMessageBox(QMessageBox& box);
