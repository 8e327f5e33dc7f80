#include "widgets/WindowActivation.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

#include "platform/WindowSystem.h"

namespace {

struct TokenState {
    QString offered;
    bool used = false;
};

TokenState& Token() {
    static TokenState state;
    return state;
}

// Qt's Wayland shell asks the compositor with the token of XDG_ACTIVATION_TOKEN and clears it;
// it is cleared here too, so that no program started later inherits it.
void RequestActivationWithToken(QWidget& window, const QString& token) {
    qputenv("XDG_ACTIVATION_TOKEN", token.toUtf8());
    window.activateWindow();
    qunsetenv("XDG_ACTIVATION_TOKEN");
}

}  // namespace

void OfferActivationToken(const QString& token) {
    Token().offered = token;
    Token().used = false;
}

bool ActivatedWithToken() { return Token().used; }

void ActivateShownWindow(QWidget& window) {
    window.raise();
    TokenState& token = Token();
    if (!token.offered.isEmpty() && CurrentWindowSystem() == WindowSystem::Wayland &&
        window.windowHandle() != nullptr) {
        RequestActivationWithToken(window, std::exchange(token.offered, QString()));
        token.used = true;
    } else {
        window.activateWindow();
    }
    const QWindow* handle = window.windowHandle();
    if (handle != nullptr && handle->isActive() && !window.isActiveWindow()) {
        QApplication::setActiveWindow(&window);
    }
}
