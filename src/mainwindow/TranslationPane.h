#pragma once

#include <QByteArray>
#include <QColor>
#include <QMargins>
#include <QRect>
#include <QString>
#include <QWidget>

class QLabel;
class IniFile;
class QTextEdit;

// The translation pane: a window of its own showing the current translation in a read-only
// rich text view. It remembers its size and position in the settings file
// ("SizeT", "PositionT"): read when it is created, written when it is closed.
class TranslationPane : public QWidget {
    Q_OBJECT

  public:
    // Reads the geometry from the settings file.
    explicit TranslationPane(const QString& settingsPath, QWidget* parent = nullptr);

    // Replaces the whole content of the text view with an RTF document; the caret goes to the
    // start and the beginning is shown.
    void LoadDocument(const QByteArray& rtf);
    // The line above the translation that says how the text was understood; hidden when empty.
    void SetUnderstood(const QString& line);
    QString Understood() const;
    // The RTF document loaded last; empty before the first.
    const QByteArray& Document() const { return m_document; }

    // Shows the pane in its current place, size and state without activating it, also after
    // the user closed it, and raises it above the other windows. A pane waiting for its
    // first place is shown once it has it.
    void ShowWithoutActivating();

    // The settings file gave no position: the main window places the pane (PlaceAt) once
    // its own frame is known.
    bool AwaitsPlace() const { return m_awaitsPlace; }
    // Moves the pane's frame to the rectangle; the frame's margins are the window manager's.
    // True when a show came while the pane waited for its place.
    bool PlaceAt(const QRect& frame, const QMargins& margins);

    void SetBackground(const QColor& color);

    // Puts the pane into the always-on-top band or takes it out, without moving, sizing or
    // activating it; a hidden pane takes the band at its next show. The pane starts in the
    // band. Throws std::runtime_error when the window system has no such band.
    void SetStayOnTop(bool on);

    // Writes the size and place into the settings; throws IniWriteError.
    void WriteGeometryTo(IniFile& ini) const;

    // Hides the pane without writing its geometry (leaving through the tray's "Exit", which
    // saves every setting at once).
    void CloseWithoutSaving();

    // The pane becomes a part of the main window (TranslationLayout): it is placed, stacked
    // and sized there, and its own window's geometry is neither read again nor written.
    void Dock();
    bool IsDocked() const { return m_docked; }
    static constexpr int kDockedWidth = 320;

    static constexpr int kDefaultWidth = 200;
    static constexpr int kDefaultHeight = 100;
    static constexpr int kDefaultX = 99;
    static constexpr int kDefaultY = 95;
    // 15859692 as the system stores colours (0x00BBGGRR).
    static QColor DefaultBackground() { return QColor(236, 255, 241); }

  protected:
    // Writes the geometry, errors ignored; the pane hides and keeps its content.
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ReadGeometry();
    void WriteGeometry();
    void ApplyBand();

    QString m_settingsPath;
    QLabel* m_understood = nullptr;
    QTextEdit* m_text = nullptr;
    QByteArray m_document;
    bool m_stayOnTop = true;
    bool m_awaitsPlace = false;
    bool m_docked = false;
    bool m_showWhenPlaced = false;
    bool m_raiseWhenExposed = false;
};
