#pragma once

class QWidget;

// Escape anywhere in the window closes it, as in any dialog.
void CloseOnEscape(QWidget& window);
