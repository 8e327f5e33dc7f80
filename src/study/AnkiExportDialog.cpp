/*
 * Lets the user choose the deck, the note type and the field mapping for notes sent to Anki. The
 * constructor asks for the decks, then for the note types; filling the note type list triggers
 * AskFields, whose answer builds the mapping rows in FillFields. The Send button stays disabled
 * until that chain has succeeded, and Target then reads the choice from the boxes. Answers arrive
 * through callbacks, so each one first checks that the dialog still exists.
 */
#include "study/AnkiExportDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "anki/AnkiConnect.h"

namespace {

// Fills the box and selects the remembered item. When the item is no longer offered, the first one
// stays selected, as a combo box does when items are added to an empty list.
void Choose(QComboBox& box, const QStringList& items, const QString& remembered) {
    box.clear();
    box.addItems(items);
    if (const qsizetype at = items.indexOf(remembered); at >= 0) {
        box.setCurrentIndex(static_cast<int>(at));
    }
}

}  // namespace

AnkiExportDialog::AnkiExportDialog(AnkiConnect& anki, AnkiTarget remembered, QWidget* parent)
    : QDialog(parent),
      m_anki(anki),
      m_remembered(std::move(remembered)),
      m_decks(new QComboBox(this)),
      m_noteTypes(new QComboBox(this)),
      m_fields(new QFormLayout),
      m_status(new QLabel(QStringLiteral("Se întreabă Anki.../ Asking Anki..."), this)) {
    setObjectName(QStringLiteral("ankiExportDialog"));
    setWindowTitle(QStringLiteral("VELTA - Trimite în Anki/ Send to Anki"));
    m_decks->setObjectName(QStringLiteral("ankiDecks"));
    m_noteTypes->setObjectName(QStringLiteral("ankiNoteTypes"));
    m_status->setWordWrap(true);
    auto* choices = new QFormLayout;
    choices->addRow(QStringLiteral("Pachet/ Deck:"), m_decks);
    choices->addRow(QStringLiteral("Tip de notă/ Note type:"), m_noteTypes);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Owned by the button box; kept because the later steps enable and disable it.
    m_send = buttons->button(QDialogButtonBox::Ok);
    m_send->setText(QStringLiteral("Trimite/ Send"));
    m_send->setEnabled(false);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(choices);
    layout->addWidget(new QLabel(QStringLiteral("Cîmpurile/ Fields:"), this));
    layout->addLayout(m_fields);
    layout->addWidget(m_status);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Connected after m_send is set, because AskFields uses the button.
    connect(m_noteTypes, &QComboBox::currentTextChanged, this, &AnkiExportDialog::AskFields);

    // An answer after the dialog is gone is dropped.
    QPointer<AnkiExportDialog> self(this);
    m_anki.DeckNames([self](const QStringList& decks, const QString& error) {
        if (!self) return;
        if (!error.isEmpty()) return self->ShowError(error);
        self->FillDecks(decks);
        // Asked only once the decks are in, because FillFields looks at the chosen deck to decide
        // whether Send may be enabled.
        self->m_anki.NoteTypeNames([self](const QStringList& types, const QString& typeError) {
            if (!self) return;
            if (!typeError.isEmpty()) return self->ShowError(typeError);
            self->FillNoteTypes(types);
        });
    });
}

void AnkiExportDialog::ShowError(const QString& error) {
    m_status->setText(error);
    m_send->setEnabled(false);
}

void AnkiExportDialog::FillDecks(const QStringList& decks) {
    Choose(*m_decks, decks, m_remembered.deck);
}

void AnkiExportDialog::FillNoteTypes(const QStringList& noteTypes) {
    Choose(*m_noteTypes, noteTypes, m_remembered.noteType);
}

void AnkiExportDialog::AskFields() {
    // Until the new answer comes, the rows below still belong to the previous note type and must
    // not be accepted.
    m_send->setEnabled(false);
    const QString noteType = m_noteTypes->currentText();
    if (noteType.isEmpty()) return;
    QPointer<AnkiExportDialog> self(this);
    // Filling the list can change the selection twice, first to item 0 and then to the remembered
    // type, so two questions may be under way; comparing the names keeps only the answer that fits
    // the present choice.
    m_anki.NoteTypeFields(noteType,
                          [self, noteType](const QStringList& fields, const QString& error) {
                              // An answer for a note type no longer chosen is dropped.
                              if (!self || self->m_noteTypes->currentText() != noteType) return;
                              if (!error.isEmpty()) return self->ShowError(error);
                              self->FillFields(fields);
                          });
}

void AnkiExportDialog::FillFields(const QStringList& fields) {
    while (m_fields->rowCount() > 0) m_fields->removeRow(0);
    // Removing the rows deleted their combo boxes, so these pointers must go before anything reads
    // them.
    m_fieldChoices.clear();
    const bool sameType = m_noteTypes->currentText() == m_remembered.noteType;
    // The remembered mapping fits only the note type it was made for; for another type, or when it
    // is empty, a first mapping is worked out from the field names.
    const QMap<QString, QString> mapping = sameType && !m_remembered.fields.isEmpty()
                                               ? m_remembered.fields
                                               : AnkiTarget::FirstMapping(fields);
    for (const QString& field : fields) {
        auto* ours = new QComboBox(this);
        ours->addItem(QStringLiteral("(nimic/ nothing)"));
        ours->addItems(StudyNote::FieldNames());
        // A field without a mapping falls back to item 0, "nothing".
        ours->setCurrentText(mapping.value(field, ours->itemText(0)));
        m_fields->addRow(field + u':', ours);
        m_fieldChoices.append({field, ours});
    }
    m_status->setText(QStringLiteral("Duplicatele nu se adaugă/ Duplicates are not added."));
    // Sending needs a deck and at least one field; an empty deck list keeps the button disabled.
    m_send->setEnabled(!fields.isEmpty() && !m_decks->currentText().isEmpty());
}

AnkiTarget AnkiExportDialog::Target() const {
    AnkiTarget target{m_decks->currentText(), m_noteTypes->currentText(), {}};
    for (const auto& [field, ours] : m_fieldChoices) {
        // Index 0 is the "nothing" entry, so such a field is left out of the mapping altogether.
        // With Front set to one of our fields and Back to nothing, the mapping holds Front alone.
        if (ours->currentIndex() > 0) target.fields.insert(field, ours->currentText());
    }
    return target;
}
