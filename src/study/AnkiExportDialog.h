#pragma once

#include <QDialog>
#include <QList>

#include "anki/AnkiNotes.h"

class AnkiConnect;
class QComboBox;
class QFormLayout;
class QLabel;
class QPushButton;

// Where in Anki the notes go: the deck, the note type, and which of our fields fills each of
// the note type's fields. Everything is asked of Anki while the dialog is open, without
// waiting: what Anki answers fills the lists, an error shows in the dialog's line.
class AnkiExportDialog : public QDialog {
    Q_OBJECT

  public:
    // The last choice comes first when Anki still has it.
    AnkiExportDialog(AnkiConnect& anki, AnkiTarget remembered, QWidget* parent = nullptr);

    AnkiTarget Target() const;

  private:
    void ShowError(const QString& error);
    void FillDecks(const QStringList& decks);
    void FillNoteTypes(const QStringList& noteTypes);
    void AskFields();
    void FillFields(const QStringList& fields);

    AnkiConnect& m_anki;
    AnkiTarget m_remembered;
    QComboBox* m_decks;
    QComboBox* m_noteTypes;
    QFormLayout* m_fields;
    QList<QPair<QString, QComboBox*>> m_fieldChoices;
    QLabel* m_status;
    QPushButton* m_send;
};
