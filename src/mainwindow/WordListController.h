#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include <optional>

#include "dictionary/WordList.h"
#include "lookup/DiacriticSuggestions.h"
#include "mainwindow/OneShotTimer.h"
#include "mainwindow/WordGrid.h"

class Database;
class InputBoxKeys;
class LookupSession;
class QAction;
class WordListModel;
struct LookupAnswer;
struct MainWindowControls;

// The input box and the word list as the user types, clicks and pastes: the list positioned on
// the typed prefix once a burst of keys is handled, the typed word resolved, the suggestions
// offered and taken; and the phrase search, which changes what the list holds. Connects the
// box, the list and the strip's controls, guarded; the translations are the window's.
class WordListController : public QObject {
  public:
    struct Window {
        // The open dictionary; both throw "The dictionary is not open." when it is not.
        std::function<Database&()> dictionary;
        std::function<void()> requireOpenDictionary;
        // The list's current entry, shown; also recorded as asked for.
        std::function<void()> translate;
        std::function<void()> translateAsked;
        // The box's text understood (Enter).
        std::function<void()> translateTyped;
        std::function<void(const LookupAnswer&)> showAnswer;
    };

    // The timers are the window's children, named for the tests.
    WordListController(QWidget& window, const MainWindowControls& ui, QAction& phraseSearchAction,
                       LookupSession& session, WordListModel& model, Window callbacks);
    ~WordListController() override;
    WordListController(const WordListController&) = delete;
    WordListController& operator=(const WordListController&) = delete;

    // The list read in advance for the query, when there is one, else the list read now.
    void RebuildWordList(const WordListQuery::Text& query,
                         std::optional<WordList> readInAdvance = std::nullopt);
    void FollowList(WordGrid::Scroll scroll = WordGrid::Scroll::Nearest);

    // The box's text is resolved once the events queued are handled.
    void ResolveSoon() { m_resolveTimer.Arm(); }
    void CancelResolution() { m_resolveTimer.stop(); }
    bool ResolutionPending() const { return m_resolveTimer.isActive(); }

    // The line under the box for an answer not plausible: the headwords it suggests instead.
    void OfferSuggestionsOf(const LookupAnswer& answer);
    bool InPhraseSearch() const { return m_listMode == ListMode::PhraseSearch; }
    void TogglePhraseSearchBox();
    void CopyFromBox();
    void PasteIntoBox();

  private:
    void ConnectControls();
    void CurrentHeadwordIntoBox();
    void PositionOnTypedPrefix();
    void ResolveTypedWord();
    void TakeClickedHeadword();
    // The line under the box: headwords with diacritics for a text typed without them.
    void OfferSuggestions();
    void TakeSuggestion(const DiacriticSuggestions::Suggestion& suggestion);
    void SwitchPhraseSearch();
    void SearchPhrases();

    QWidget& m_window;
    const MainWindowControls& m_ui;
    QAction& m_phraseSearchAction;
    LookupSession& m_session;
    WordListModel& m_model;
    Window m_callbacks;
    OneShotTimer m_positionTimer;
    OneShotTimer m_resolveTimer;
    std::unique_ptr<InputBoxKeys> m_boxKeys;

    // What the word list holds: every headword, or the entries a phrase search found.
    enum class ListMode { Headwords, PhraseSearch };
    ListMode m_listMode = ListMode::Headwords;
};
