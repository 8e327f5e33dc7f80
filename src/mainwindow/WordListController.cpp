#include "mainwindow/WordListController.h"

#include <QAction>
#include <QCheckBox>
#include <QToolButton>
#include <utility>
#include <vector>

#include "lookup/LookupAnswer.h"
#include "lookup/LookupSession.h"
#include "mainwindow/InputBox.h"
#include "mainwindow/InputBoxKeys.h"
#include "mainwindow/MainWindowControls.h"
#include "mainwindow/SuggestionLine.h"
#include "mainwindow/WordListModel.h"
#include "text/Blanks.h"
#include "widgets/UserMessages.h"

namespace {

// A busy cursor on a window for the length of a scope, also when it ends by an error.
class BusyCursor {
  public:
    explicit BusyCursor(QWidget& window) : m_window(window) { m_window.setCursor(Qt::WaitCursor); }
    ~BusyCursor() { m_window.unsetCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

  private:
    QWidget& m_window;
};

}  // namespace

WordListController::WordListController(QWidget& window, const MainWindowControls& ui,
                                       QAction& phraseSearchAction, LookupSession& session,
                                       WordListModel& model, Window callbacks)
    : m_window(window),
      m_ui(ui),
      m_phraseSearchAction(phraseSearchAction),
      m_session(session),
      m_model(model),
      m_callbacks(std::move(callbacks)),
      m_positionTimer(&window),
      m_resolveTimer(&window) {
    m_positionTimer.setObjectName(QStringLiteral("positionTimer"));
    m_resolveTimer.setObjectName(QStringLiteral("resolveTimer"));
    m_boxKeys = std::make_unique<InputBoxKeys>(
        *m_ui.inputBox, m_session, m_positionTimer, m_resolveTimer,
        InputBoxKeys::Window{m_callbacks.translateTyped, [this] { CurrentHeadwordIntoBox(); }});
    ConnectControls();
}

WordListController::~WordListController() = default;

void WordListController::ConnectControls() {
    connect(m_ui.inputBox, &QLineEdit::textChanged, this, [this] { OfferSuggestions(); });
    connect(m_ui.suggestionLine, &SuggestionLine::Taken, this,
            [this](const DiacriticSuggestions::Suggestion& suggestion) {
                RunGuarded([this, suggestion] { TakeSuggestion(suggestion); });
            });
    connect(&m_positionTimer, &QTimer::timeout, this,
            GuardedSlot([this] { PositionOnTypedPrefix(); }));
    connect(&m_resolveTimer, &QTimer::timeout, this, GuardedSlot([this] { ResolveTypedWord(); }));
    for (QToolButton* button : m_ui.letterButtons) {
        const int tag = button->property("Tag").toInt();
        connect(button, &QToolButton::clicked, this,
                GuardedSlot([this, tag] { m_boxKeys->InsertLetter(tag); }));
    }
    connect(m_ui.wordGrid, &WordGrid::RowPicked, this,
            [this](int row) { m_session.List().SetCurrentRow(row); });
    connect(m_ui.wordGrid, &QAbstractItemView::clicked, this,
            GuardedSlot([this] { TakeClickedHeadword(); }));
    // The click's work first (box filled, selected, focused), so that the keys after a
    // double-click go to the box, and a paste replaces the headword.
    connect(m_ui.wordGrid, &QAbstractItemView::doubleClicked, this, GuardedSlot([this] {
                TakeClickedHeadword();
                m_callbacks.translateAsked();
            }));
    connect(m_ui.copyButton, &QToolButton::clicked, this, GuardedSlot([this] { CopyFromBox(); }));
    connect(m_ui.pasteButton, &QToolButton::clicked, this, GuardedSlot([this] { PasteIntoBox(); }));
    connect(m_ui.phraseSearchBox, &QCheckBox::toggled, this,
            GuardedSlot([this] { SwitchPhraseSearch(); }));
    connect(m_ui.searchButton, &QToolButton::clicked, this,
            GuardedSlot([this] { SearchPhrases(); }));
}

void WordListController::RebuildWordList(const WordListQuery::Text& query,
                                         std::optional<WordList> readInAdvance) {
    if (readInAdvance) {
        m_model.Replace(std::move(*readInAdvance));
    } else {
        m_model.Rebuild(m_callbacks.dictionary(), query);
    }
    FollowList();
    OfferSuggestions();  // their rows were the old list's
}

void WordListController::FollowList(WordGrid::Scroll scroll) {
    m_ui.wordGrid->FollowRow(m_session.List().CurrentRow(), scroll);
}

// The phrase search.

void WordListController::SwitchPhraseSearch() {
    if (m_listMode == ListMode::Headwords) {
        m_listMode = ListMode::PhraseSearch;
        m_phraseSearchAction.setText(QStringLiteral("&Selection"));
        m_ui.searchButton->show();
        return;
    }
    m_listMode = ListMode::Headwords;
    m_phraseSearchAction.setText(QStringLiteral("&No Selection"));
    m_ui.searchButton->hide();
    RebuildWordList(WordListQuery::Build(m_session.CurrentLanguages().source, Spelling::WithI,
                                         false, WordListQuery::Order::Plain));
    m_positionTimer.Arm();
}

void WordListController::TogglePhraseSearchBox() {
    m_ui.phraseSearchBox->setChecked(!m_ui.phraseSearchBox->isChecked());
}

void WordListController::SearchPhrases() {
    if (m_listMode != ListMode::PhraseSearch) {
        m_callbacks.translate();
        return;
    }
    {
        const BusyCursor busy(m_window);
        RebuildWordList(WordListQuery::PhraseSearch(m_session.CurrentLanguages().source,
                                                    m_ui.inputBox->text()));
    }
    m_positionTimer.Arm();
    if (m_session.List().Eof()) {
        ShowPlainMessage(
            QStringLiteral("Nu exista asa cuvint in baza de date/ Sorry, no such a word in our "
                           "database"),
            &m_window);
    }
}

// The input box and the list.

void WordListController::CurrentHeadwordIntoBox() {
    FollowList();
    m_ui.inputBox->setText(m_session.List().CurrentHeadword());
    m_ui.inputBox->selectAll();
}

void WordListController::PositionOnTypedPrefix() {
    m_positionTimer.stop();
    m_session.PositionListOn(TrimBlanks(m_ui.inputBox->text()));
    FollowList(WordGrid::Scroll::ShowFollowing);
}

void WordListController::ResolveTypedWord() {
    m_resolveTimer.stop();
    m_callbacks.requireOpenDictionary();
    const QString word = TrimBlanks(m_ui.inputBox->text());
    if (word.isEmpty()) {
        // The empty text stands for the list's first entry.
        m_session.List().PositionOnPrefix(word);
        FollowList();
        m_callbacks.translate();
    } else {
        const LookupAnswer answer = m_session.Understand(word);
        FollowList(WordGrid::Scroll::ShowFollowing);
        m_callbacks.showAnswer(answer);
    }
    m_ui.inputBox->setText(word);
    m_ui.inputBox->setFocus();
    m_ui.inputBox->selectAll();
}

void WordListController::TakeClickedHeadword() {
    m_ui.inputBox->setText(m_session.List().CurrentHeadword());
    m_ui.inputBox->selectAll();
    m_ui.inputBox->setFocus();
}

void WordListController::OfferSuggestions() {
    // Only the Romanian list has a spelling without diacritics; the phrase search's list
    // holds only the entries of one word.
    if (m_listMode != ListMode::Headwords) {
        m_ui.suggestionLine->Show({});
        return;
    }
    m_ui.suggestionLine->Show(m_session.WhileTyping(TrimBlanks(m_ui.inputBox->text())));
}

void WordListController::OfferSuggestionsOf(const LookupAnswer& answer) {
    if (answer.Plausible()) return;
    std::vector<DiacriticSuggestions::Suggestion> offered;
    for (const QString& headword : answer.suggestions) offered.push_back({-1, headword});
    m_ui.suggestionLine->Show(offered);
}

void WordListController::TakeSuggestion(const DiacriticSuggestions::Suggestion& suggestion) {
    WordList& list = m_session.List();
    if (suggestion.row >= 0 && suggestion.row < list.Count() &&
        list.HeadwordAt(suggestion.row) == suggestion.headword) {
        list.SetCurrentRow(suggestion.row);
    } else {
        m_session.PositionListOn(suggestion.headword);
    }
    FollowList();
    TakeClickedHeadword();
    m_callbacks.translateAsked();
}

void WordListController::CopyFromBox() {
    if (m_ui.inputBox->hasFocus()) m_ui.inputBox->copy();
}

void WordListController::PasteIntoBox() {
    m_ui.inputBox->paste();
    m_ui.inputBox->setText(TrimBlanks(m_ui.inputBox->text()));
    m_resolveTimer.Arm();
}
