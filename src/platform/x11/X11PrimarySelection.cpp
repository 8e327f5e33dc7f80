/*
 * Passes each read to x11::ReadSelectionText() with the stored display name.
 */
#include "platform/x11/X11PrimarySelection.h"

#include "platform/x11/SelectionText.h"

SelectionSource::Selection X11PrimarySelection::Read(std::chrono::milliseconds limit) {
    return x11::ReadSelectionText(m_displayName, "PRIMARY", limit);
}
