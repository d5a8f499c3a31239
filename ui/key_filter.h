#pragma once

#include <QChar>
#include <QString>

class QKeyEvent;

// The character a key press types, as an edit box on Windows receives it:
// the key's text, Backspace as code 8, Enter (main or keypad) as 13, Escape
// as 27, and Ctrl with a letter as that letter's control code (Ctrl+C is 3,
// Ctrl+V is 22). Keys that type nothing (arrows, Home, End, Delete, Insert,
// Tab, function keys, modifiers, Ctrl with anything but a letter) give the
// empty text and keep their ordinary editing.
QString TypedText(const QKeyEvent& event);

// The coefficient boxes' key filter: what becomes of the character typed into
// a box whose whole current text is `text`. Gives the character to pass on,
// which is the typed one, or the decimal separator in place of "," or ".";
// or the empty text when the character is discarded. Enter passes: what it
// does besides is up to the window.
QString FilterKey(QChar typed, const QString& text, const QString& separator);

// What a paste into a coefficient box keeps of the clipboard's text: the
// text up to its first line break or tab, so that a line copied from a
// terminal comes without its line break and a spreadsheet row gives its
// first cell. Blanks stay; the conversion skips them.
QString PastedText(const QString& clipboard);
