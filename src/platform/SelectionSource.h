#pragma once

#include <QString>
#include <chrono>

// The text the user has selected in another program, as that program publishes it (on X11 the
// PRIMARY selection). Reading it sends no key and leaves the clipboard alone.
class SelectionSource {
  public:
    enum class Outcome {
        Text,     // the selected text, not empty
        Nothing,  // no program publishes a selection, or its text is empty
        Refused,  // a selection is there but gave no text within the limit
    };
    struct Selection {
        Selection() = default;
        Selection(Outcome outcome, QString text, QString problem = {})
            : outcome(outcome), text(std::move(text)), problem(std::move(problem)) {}

        Outcome outcome = Outcome::Nothing;
        QString text;
        // Why a refused selection gave nothing, for the user; empty when there is no more to say.
        QString problem;
    };

    virtual ~SelectionSource() = default;
    // Waits at most `limit`, this program's events flowing.
    virtual Selection Read(std::chrono::milliseconds limit) = 0;
};
