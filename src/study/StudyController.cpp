/*
 * Connects the dictionary window with the history, the favourites, pronunciation and export. The
 * actions exist from construction, but the database and speech come with Open; until then, and
 * after a failed start, UpdateActions keeps the ones that depend on them disabled. The host
 * reports lookups through Showed and Asked, which set the current headword and direction that the
 * star and speech actions work on. Changes go to the database first, then UpdateActions and
 * RefreshWindow bring the actions and the study window in line with it. Export takes the selected
 * rows, or all favourites when none are selected.
 */
#include "study/StudyController.h"

#include <QAction>
#include <QDateTime>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QToolBar>

#include "anki/AnkiConnect.h"
#include "export/NoteFiles.h"
#include "export/NoteSource.h"
#include "history/Favourites.h"
#include "history/History.h"
#include "history/HistoryLocation.h"
#include "history/StudyDatabase.h"
#include "settings/IniFile.h"
#include "speech/Pronunciation.h"
#include "study/AnkiExportDialog.h"
#include "study/StudyIcons.h"
#include "study/StudyWindow.h"
#include "widgets/UserMessages.h"

namespace {

// Section and keys of the remembered Anki choice. SendToAnki both reads and writes them, so a
// renamed key loses what users have saved.
const QString kAnkiSection = QStringLiteral("Anki");
const QString kDeck = QStringLiteral("Deck");
const QString kNoteType = QStringLiteral("Note type");
const QString kFields = QStringLiteral("Fields");

std::int64_t Now() { return QDateTime::currentMSecsSinceEpoch(); }

// Also serves as a state mark: while m_unavailable equals this text, Open has not run yet.
QString NotYetOpen() {
    return QStringLiteral("Istoricul nu e deschis încă/ The history is not open yet.");
}

}  // namespace

StudyController::StudyController(QString settingsPath, StudyHost host, QObject* parent)
    : QObject(parent),
      m_settingsPath(std::move(settingsPath)),
      m_host(std::move(host)),
      m_settings(HistorySettings::Read(IniFile(m_settingsPath))),
      m_anki(new AnkiConnect(AnkiConnect::DefaultEndpoint(), AnkiConnect::kDefaultTimeoutMs, this)),
      m_unavailable(NotYetOpen()),
      m_starOn(StudyIcons::Star(true)),
      m_starOff(StudyIcons::Star(false)) {
    // Must come before UpdateActions, which uses the actions made here.
    BuildActions();
    UpdateActions();
}

// The study window is created without a parent, so no other widget deletes it.
StudyController::~StudyController() { delete m_window; }

void StudyController::Open() {
    // Works once. After a success m_file is set; after a failure m_unavailable holds the reason
    // and no longer equals NotYetOpen, so the warning box is not shown again.
    if (m_file || m_unavailable != NotYetOpen()) return;
    m_speech = std::make_unique<Pronunciation>();
    connect(m_speech.get(), &Pronunciation::Finished, this, [this](const QString& error) {
        UpdateActions();
        if (!error.isEmpty()) {
            // Set after UpdateActions, which writes its own tip; the error stays until the next
            // UpdateActions.
            m_speak->setToolTip(
                QStringLiteral("Sunetul nu a putut fi redat/ The sound could not be played: %1")
                    .arg(error));
        }
    });
    const QString path = StudyFilePathFor(m_settingsPath);
    QString problem;
    if (path.isEmpty()) {
        problem = QStringLiteral("no private folder for it in $XDG_DATA_HOME");
    } else {
        m_file = StudyDatabase::Open(path, &problem);
    }
    // Either all three of m_file, m_history and m_favourites are set afterwards, or none. Other
    // methods rely on this and check just one of them.
    try {
        if (m_file) {
            m_history = std::make_unique<History>(m_file->Db(), m_settings.mostWords);
            m_favourites = std::make_unique<Favourites>(m_file->Db());
            m_unavailable.clear();
        }
    } catch (const std::exception& error) {
        problem = QString::fromUtf8(error.what());
        // The two objects that work on the database go before the file that owns it.
        m_history.reset();
        m_favourites.reset();
        m_file.reset();
    }
    if (!m_file) {
        m_unavailable = QStringLiteral(
                            "Istoricul şi favoritele nu pot fi folosite/ The history and the "
                            "favourites cannot be used: %1")
                            .arg(problem);
        // Not modal: the window is usable meanwhile, and the star's tip keeps saying it.
        auto* box = new QMessageBox(
            QMessageBox::Warning, QStringLiteral("VELTA"),
            m_unavailable +
                QStringLiteral("\nVELTA merge mai departe fără ele/ VELTA goes on without them."),
            QMessageBox::Ok, m_host.window);
        box->setObjectName(QStringLiteral("historyProblemBox"));
        // The box is never waited for, so it has to delete itself when closed.
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowModality(Qt::NonModal);
        box->show();
    }
    UpdateActions();
}

void StudyController::BuildActions() {
    // The actions are children of the controller; menus and toolbars only show them and do not own
    // them.
    const auto make = [this](const char* name, const QString& caption, const QKeySequence& key) {
        auto* action = new QAction(caption, this);
        action->setObjectName(QLatin1String(name));
        if (!key.isEmpty()) action->setShortcut(key);
        return action;
    };
    m_star = make("favouriteAction", QStringLiteral("&Favorit/ Favourite"),
                  QKeySequence(Qt::CTRL | Qt::Key_D));
    m_star->setCheckable(true);
    m_speak = make("speakAction", QStringLiteral("&Pronunţă/ Pronounce"),
                   QKeySequence(Qt::CTRL | Qt::Key_P));
    m_speak->setIcon(StudyIcons::Speaker());
    m_showWindow =
        make("studyWindowAction", QStringLiteral("&Istoric şi favorite/ History and favourites"),
             QKeySequence(Qt::CTRL | Qt::Key_H));
    m_record =
        make("recordHistoryAction", QStringLiteral("Păs&trează istoricul/ Keep a history"), {});
    m_record->setCheckable(true);
    // Set before toggled is connected below, so that restoring the saved state does not write the
    // settings file.
    m_record->setChecked(m_settings.record);
    m_recordCaptured = make("recordCapturedAction",
                            QStringLiteral("Şi textul captu&rat/ Record captured text"), {});
    m_recordCaptured->setCheckable(true);
    m_recordCaptured->setChecked(m_settings.recordCaptured);
    m_clear = make("clearHistoryAction", QStringLiteral("&Goleşte istoricul/ Clear history"), {});

    // Uses triggered, which only the user's action emits. UpdateActions calls setChecked, which
    // emits toggled; connected to that, a mere refresh would flip the favourite in the database.
    connect(m_star, &QAction::triggered, this,
            [this] { RunGuarded([this] { ToggleFavourite(); }); });
    connect(m_speak, &QAction::triggered, this, [this] { RunGuarded([this] { SpeakOrStop(); }); });
    connect(m_showWindow, &QAction::triggered, this,
            [this] { RunGuarded([this] { ShowWindow(); }); });
    connect(m_clear, &QAction::triggered, this, [this] { RunGuarded([this] { ClearHistory(); }); });
    // These two options do use toggled, since their checked state is itself the setting; each
    // change is saved at once.
    connect(m_record, &QAction::toggled, this, [this](bool on) {
        m_settings.record = on;
        WriteSettings();
    });
    connect(m_recordCaptured, &QAction::toggled, this, [this](bool on) {
        m_settings.recordCaptured = on;
        WriteSettings();
    });
}

void StudyController::AddToMenuBar(QMenuBar& bar, QAction* before) {
    m_menu = new QMenu(QStringLiteral("&Cuvinte/ Words"), &bar);
    m_menu->setObjectName(QStringLiteral("wordsMenu"));
    // Menus hide tool tips by default, and the tips here carry the reasons why an action is
    // disabled.
    m_menu->setToolTipsVisible(true);
    m_menu->addActions({m_showWindow, m_star, m_speak});
    m_menu->addSeparator();
    m_menu->addActions({m_record, m_recordCaptured, m_clear});
    bar.insertMenu(before, m_menu);
}

void StudyController::AddToToolBar(QToolBar& bar) {
    bar.addSeparator();
    // The same action objects as in the menu, so one UpdateActions call changes both places.
    bar.addAction(m_star);
    bar.addAction(m_speak);
}

QList<QAction*> StudyController::KeyActions() const { return {m_star, m_speak, m_showWindow}; }

void StudyController::WriteSettings() {
    IniFile ini(m_settingsPath);
    try {
        m_settings.Write(ini);
    } catch (const std::exception&) {
        // A failed save is only reported: the changed setting still holds in memory for this run.
        ShowPlainMessage(QStringLiteral("Unable to save changes in .ini file!"));
    }
}

// Derives the state of the actions from the members and the database, without remembering anything
// itself. Call it after a change to the headword, the favourites, the speech state or the open
// file.
void StudyController::UpdateActions() {
    const bool usable = m_favourites != nullptr && !m_headword.isEmpty();
    // The check of usable comes first and keeps a null m_favourites from being used.
    const bool favourite =
        usable && m_favourites->Contains(m_headword, DirectionName(m_romanianSource));
    m_star->setEnabled(usable);
    // A click has already flipped the check mark by itself; this sets it to what the database
    // says.
    m_star->setChecked(favourite);
    // The same two icons every time: a new one per lookup would fill the pixmap cache.
    m_star->setIcon(favourite ? m_starOn : m_starOff);
    m_star->setToolTip(m_favourites == nullptr ? m_unavailable
                       : favourite ? QStringLiteral("Scoate din favorite/ Remove from favourites")
                                   : QStringLiteral("Adaugă la favorite/ Add to favourites"));
    m_clear->setEnabled(m_history != nullptr);
    m_showWindow->setEnabled(m_file != nullptr);
    const auto language =
        m_romanianSource ? Pronunciation::Language::Romanian : Pronunciation::Language::English;
    // An empty text means that the language can be spoken.
    const QString why = m_speech ? m_speech->Unavailable(language) : NotYetOpen();
    m_speak->setEnabled(why.isEmpty() && !m_headword.isEmpty());
    // m_speech is used only when the reason is empty. Without m_speech the reason is the
    // NotYetOpen text, so the pointer is not null here.
    m_speak->setToolTip(!why.isEmpty() ? why
                        : m_speech->IsSpeaking()
                            ? QStringLiteral("Opreşte/ Stop")
                            : QStringLiteral("Pronunţă cuvîntul/ Say the word aloud"));
}

void StudyController::Showed(const QString& headword, bool romanianSource) {
    m_headword = headword;
    m_romanianSource = romanianSource;
    UpdateActions();
}

// Marks the next lookup as coming from captured text. Asked uses the mark up, so call this before
// each such lookup.
void StudyController::ExpectCapture(bool secret) {
    m_captureExpected = true;
    m_captureSecret = secret;
}

// Takes in one lookup: `asked` is what was looked up, `headword` what was found, empty when
// nothing was. It updates the current word and then records the lookup if the settings allow it.
void StudyController::Asked(const QString& asked, const QString& headword, bool romanianSource) {
    const LookupOrigin origin =
        std::exchange(m_captureExpected, false) ? LookupOrigin::Captured : LookupOrigin::Asked;
    // Both marks are read and cleared before any return, so a lookup that is not recorded still
    // uses them up and they cannot leak into the next one.
    const bool secret = std::exchange(m_captureSecret, false);
    // A lookup without a result leaves the previous headword in place, so the star and speech stay
    // with that word. The question itself can still be recorded, with an empty headword.
    if (!headword.isEmpty()) Showed(headword, romanianSource);
    if (!m_history || !MayRecord(m_settings, origin, secret) || asked.isEmpty()) return;
    m_history->Record(asked, headword, DirectionName(romanianSource), Now());
    RefreshWindow();
}

void StudyController::ToggleFavourite() {
    if (!m_favourites || m_headword.isEmpty()) return;
    // Headword and direction together name a favourite, the same pair that UpdateActions asks
    // about.
    m_favourites->Toggle(m_headword, DirectionName(m_romanianSource), Now());
    UpdateActions();
    RefreshWindow();
}

void StudyController::SpeakOrStop() {
    if (!m_speech) return;
    m_speech->SpeakOrStop(m_headword, m_romanianSource ? Pronunciation::Language::Romanian
                                                       : Pronunciation::Language::English);
    // Speech may just have started or stopped, which changes the tip between "Stop" and "Say the
    // word aloud".
    UpdateActions();
}

void StudyController::ShowWindow() {
    if (!m_file) return;
    // Made on the first request and kept when closed, so the connections below are made once and
    // later calls only refresh and show it.
    if (!m_window) {
        m_window = new StudyWindow;
        m_window->setAttribute(Qt::WA_DeleteOnClose, false);
        // An edited note is written by row id; the tables are not reloaded for it.
        m_window->FavouritesModel().noteEdited = [this](std::int64_t id, const QString& note) {
            m_favourites->SetNote(id, note);
        };
        connect(
            m_window, &StudyWindow::WordChosen, this,
            [this](const QString& word, const QString& direction) {
                // The second argument says whether the source is Romanian: "en-ro" gives false,
                // and every other direction text gives true.
                RunGuarded([&] { m_host.translate(word, direction != QLatin1String("en-ro")); });
            });
        connect(m_window, &StudyWindow::DeleteRequested, this,
                [this](bool favourites, const std::vector<std::int64_t>& ids) {
                    RunGuarded([&] { DeleteRows(favourites, ids); });
                });
        connect(m_window, &StudyWindow::ClearHistoryRequested, this,
                [this] { RunGuarded([this] { ClearHistory(); }); });
        connect(m_window, &StudyWindow::ExportToFileRequested, this,
                [this] { RunGuarded([this] { ChooseExportFile(); }); });
        connect(m_window, &StudyWindow::ExportToAnkiRequested, this,
                [this] { RunGuarded([this] { SendToAnki(); }); });
    }
    RefreshWindow();
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

// Reloads both tables in full from the database. Does nothing until the window has been made, so
// callers need not check.
void StudyController::RefreshWindow() {
    if (!m_window || !m_file) return;
    std::vector<StudyRow> history;
    for (const HistoryWord& word : m_history->Words()) {
        history.push_back({word.id, word.word, word.direction, {}, word.time, word.found, {}});
    }
    std::vector<StudyRow> favourites;
    for (const FavouriteWord& word : m_favourites->Words()) {
        // Favourites are entered as found, which matters in NotesOf: rows that are not found are
        // left out of an export.
        favourites.push_back(
            {word.id, word.headword, word.direction, word.note, word.time, true, {}});
    }
    m_window->HistoryModel().Replace(std::move(history));
    m_window->FavouritesModel().Replace(std::move(favourites));
}

void StudyController::DeleteRows(bool favourites, const std::vector<std::int64_t>& ids) {
    if (favourites) {
        m_favourites->Remove(ids);
    } else {
        m_history->Remove(ids);
    }
    // The current headword may be among the removed favourites, and then the star has to go out.
    UpdateActions();
    RefreshWindow();
}

void StudyController::ClearHistory() {
    // m_history is set only together with m_file, so this check covers the use of both below.
    if (!m_history) return;
    m_history->Clear();
    m_file->Compact();
    RefreshWindow();
}

// Returns the selected rows. An empty result stands for the whole list of favourites, and
// `favourites` is then true; it is also true when the selection comes from the favourites table.
// Without a window the rows are empty, so the window is not asked which table it shows.
std::vector<StudyRow> StudyController::RowsToExport(bool* favourites) const {
    std::vector<StudyRow> rows = m_window ? m_window->SelectedRows() : std::vector<StudyRow>();
    *favourites = rows.empty() || m_window->ShowsFavourites();
    return rows;
}

// Turns rows into notes for export. Empty `rows` means all favourites, which needs an opened
// database. History rows without a result are skipped: of two selected rows, one found and one
// not, a single note comes out. If none was found the result is empty, with no fall back to the
// favourites. A personal note is carried over for favourites only.
std::vector<StudyNote> StudyController::NotesOf(const std::vector<StudyRow>& rows,
                                                bool favourites) const {
    std::vector<ExportedWord> words;
    if (rows.empty()) {
        for (const FavouriteWord& word : m_favourites->Words()) {
            words.push_back({word.headword, word.direction, word.note});
        }
    }
    for (const StudyRow& row : rows) {
        if (row.found)
            words.push_back({row.word, row.direction, favourites ? row.note : QString()});
    }
    // The host may provide no dictionary function, or the function may return null. The notes then
    // carry just the word, the direction and the personal note.
    Database* db = m_host.dictionary ? m_host.dictionary() : nullptr;
    if (db == nullptr) {
        std::vector<StudyNote> notes;
        notes.reserve(words.size());
        for (const ExportedWord& word : words) {
            notes.push_back({word.headword, {}, {}, word.direction, word.note});
        }
        return notes;
    }
    return NotesFromDictionary(*db, words);
}

// The ending of the path decides the format: ".csv" in either case gives CSV, everything else the
// Anki text. A failure has already been reported to the user when this returns false.
bool StudyController::ExportToFile(const QString& path, const std::vector<StudyRow>& rows,
                                   bool favourites) {
    const std::vector<StudyNote> notes = NotesOf(rows, favourites);
    const bool csv = path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive);
    QString error;
    if (!NoteFiles::Save(path, csv ? NoteFiles::Csv(notes) : NoteFiles::AnkiText(notes), &error)) {
        Report(QStringLiteral("Fişierul nu a putut fi scris/ The file could not be written: %1: %2")
                   .arg(path, error));
        return false;
    }
    return true;
}

void StudyController::ChooseExportFile() {
    bool favourites = true;
    // Taken before the file dialog opens, so the export holds what was selected when it was asked
    // for.
    const std::vector<StudyRow> rows = RowsToExport(&favourites);
    QString filter;
    const QString path = QFileDialog::getSaveFileName(
        m_window, QStringLiteral("Exportă/ Export"), QStringLiteral("velta-favourites.txt"),
        QStringLiteral("Anki (*.txt);;CSV (*.csv)"), &filter);
    if (path.isEmpty()) return;
    // The filter serves only to complete a path without a dot: "/tmp/words" under CSV becomes
    // "/tmp/words.csv", from which ExportToFile then picks the format.
    const bool csv = filter.startsWith(QLatin1String("CSV"));
    QString named = path;
    if (!named.contains(u'.')) named += csv ? QStringLiteral(".csv") : QStringLiteral(".txt");
    if (ExportToFile(named, rows, favourites)) {
        Report(QStringLiteral("Exportat/ Exported: %1").arg(named));
    }
}

// Asks for the target in a modal dialog that starts from the last choice, saves the new choice,
// then sends the notes. The result comes later, through the callback.
void StudyController::SendToAnki() {
    bool favourites = true;
    const std::vector<StudyRow> rows = RowsToExport(&favourites);
    const IniFile ini(m_settingsPath);
    AnkiTarget remembered{ini.ReadString(kAnkiSection, kDeck, {}),
                          ini.ReadString(kAnkiSection, kNoteType, {}),
                          AnkiTarget::FieldsFromLine(ini.ReadString(kAnkiSection, kFields, {}))};
    AnkiExportDialog dialog(*m_anki, remembered, m_window);
    if (dialog.exec() != QDialog::Accepted) return;
    const AnkiTarget target = dialog.Target();
    // Saved before sending, so the choice is remembered even if Anki then refuses the notes. A
    // failed save is reported and does not stop the sending.
    IniFile writable(m_settingsPath);
    try {
        writable.WriteString(kAnkiSection, kDeck, target.deck);
        writable.WriteString(kAnkiSection, kNoteType, target.noteType);
        writable.WriteString(kAnkiSection, kFields, target.FieldsLine());
    } catch (const std::exception&) {
        ShowPlainMessage(QStringLiteral("Unable to save changes in .ini file!"));
    }
    const std::vector<StudyNote> notes = NotesOf(rows, favourites);
    QStringList words;
    // One word for each note, in the same order as the notes in the JSON.
    for (const StudyNote& note : notes) words.append(note.word);
    m_anki->AddNotes(
        AnkiNotesJson(notes, target), words, [this](const AnkiConnect::Outcome& outcome) {
            // The count of added notes is always shown, the other lines only when they have
            // content: three added and one duplicate give two lines.
            QStringList lines;
            lines.append(QStringLiteral("Adăugate/ Added: %1").arg(outcome.added.size()));
            if (!outcome.duplicates.isEmpty()) {
                lines.append(QStringLiteral("Erau deja în Anki/ Already in Anki: %1")
                                 .arg(outcome.duplicates.join(QStringLiteral(", "))));
            }
            if (!outcome.refused.isEmpty()) {
                lines.append(QStringLiteral("Refuzate de Anki/ Refused by Anki: %1")
                                 .arg(outcome.refused.join(QStringLiteral(", "))));
            }
            if (!outcome.error.isEmpty()) lines.append(outcome.error);
            Report(lines.join(u'\n'));
        });
}

void StudyController::Report(const QString& text) const {
    // The study window is the parent once it has been made, otherwise the host's window. The cast
    // gives both branches one pointer type.
    ShowPlainMessage(text, m_window ? static_cast<QWidget*>(m_window) : m_host.window);
}
