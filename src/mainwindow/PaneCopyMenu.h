#pragma once

class QTextEdit;

// What the translation pane offers to take its text out: Copy (the selection), Copy the whole
// translation and Select all, on its context menu. Ctrl+C and Ctrl+A are the text view's own.
// Both copies put the text on the clipboard as plain text and as HTML.
namespace PaneCopyMenu {

// Gives the view its context menu.
void Attach(QTextEdit& text);

// The whole document onto the clipboard, whatever is selected.
void CopyWhole(const QTextEdit& text);

}  // namespace PaneCopyMenu
