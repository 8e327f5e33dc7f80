/*
 * Offers suggested words on a row of buttons that are made once, hidden, and then only refilled.
 * Show stores the list in m_shown and updates the buttons; a click or an Alt+digit key emits Taken
 * with the entry at the same index.
 */
#include "mainwindow/SuggestionLine.h"

#include <QHBoxLayout>
#include <QShortcut>
#include <QToolButton>

#include "mainwindow/ProgramFont.h"

SuggestionLine::SuggestionLine(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("suggestionLine"));
    setAccessibleName(QStringLiteral("Words with diacritics"));
    setAccessibleDescription(
        QStringLiteral("Words written with Romanian letters that begin as the typed text does. "
                       "Alt+1 to Alt+5 takes one and translates it."));
    setFixedHeight(22);
    setFont(ProgramFont::OfPixelSize(13));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 0, 2, 0);
    row->setSpacing(4);
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        auto* button = new QToolButton;
        button->setObjectName(QStringLiteral("suggestion%1").arg(i + 1));
        button->setAutoRaise(true);
        button->setAccessibleName(QStringLiteral("Suggestion %1").arg(i + 1));
        button->setAccessibleDescription(
            QStringLiteral("Takes this word into the box and translates it. Alt+%1.").arg(i + 1));
        // A click leaves the focus in the box, which takes the word.
        button->setFocusPolicy(Qt::NoFocus);
        button->hide();
        const auto take = [this, i] {
            // The shortcuts work even when their button is hidden, so the index is checked on use:
            // with two suggestions, Alt+4 has i = 3 and emits nothing. Taken passes a reference
            // into m_shown, which holds only until Show replaces the list.
            if (i < m_shown.size()) Q_EMIT Taken(m_shown[i]);
        };
        connect(button, &QToolButton::clicked, this, take);
        // The keys are the line's also while it is empty: Alt+1 then types nothing.
        auto* key = new QShortcut(QKeySequence(Qt::ALT | Qt::Key(Qt::Key_1 + i)), this);
        connect(key, &QShortcut::activated, this, take);
        row->addWidget(button);
        m_buttons[i] = button;
    }
    row->addStretch(1);
}

void SuggestionLine::Show(const std::vector<DiacriticSuggestions::Suggestion>& suggestions) {
    // An unchanged list leaves the buttons alone, which spares a new layout.
    if (suggestions == m_shown) return;
    m_shown = suggestions;
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        QToolButton* button = m_buttons[i];
        if (i >= m_shown.size()) {
            button->hide();
            continue;
        }
        // A headword's own "&" is shown as it is, not taken for a mnemonic.
        QString headword = m_shown[i].headword;
        headword.replace(u'&', QStringLiteral("&&"));
        button->setText(QStringLiteral("%1 ").arg(i + 1) + headword);
        button->setToolTip(QStringLiteral("Alt+%1").arg(i + 1));
        // Accessible names know no mnemonics, so this takes the headword without the doubled "&".
        button->setAccessibleName(m_shown[i].headword);
        button->show();
    }
}
