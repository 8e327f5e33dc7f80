#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <vector>

#include "lookup/DiacriticSuggestions.h"

class QToolButton;

// The line under the input box that offers headwords with diacritics for a word typed
// without them. Each is a button: a click or Alt+1 ... Alt+5 takes it. The line keeps its
// height when empty, so the list above does not jump while the user types.
class SuggestionLine : public QWidget {
    Q_OBJECT

  public:
    explicit SuggestionLine(QWidget* parent = nullptr);

    void Show(const std::vector<DiacriticSuggestions::Suggestion>& suggestions);
    const std::vector<DiacriticSuggestions::Suggestion>& Shown() const { return m_shown; }

  Q_SIGNALS:
    void Taken(const DiacriticSuggestions::Suggestion& suggestion);

  private:
    std::array<QToolButton*, DiacriticSuggestions::kMost> m_buttons{};
    std::vector<DiacriticSuggestions::Suggestion> m_shown;
};
