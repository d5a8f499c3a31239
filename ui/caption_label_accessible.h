#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// What a screen reader gets from a CaptionLabel: its caption as a name (the
// lines joined by line breaks, as before) and, through the accessible text
// interface, the same text with its characters, lines, cursor and
// selection, so that the residual report is read line by line and its
// selection followed. Installed once, by the first CaptionLabel.
QAccessibleInterface* CaptionLabelAccessible(const QString& class_name, QObject* object);
