#include "startup/Unit5.h"

#include "startup/Unit2.h"

TForm5::TForm5(std::function<void()> createMainWindow, TickSource* ticks) {
    // The splash frees itself once the event loop runs.
    new TZastavka(std::move(createMainWindow), ticks);
}
