/*
 * Gives the main window tests a ready dictionary, a settings file they can write and read, and a
 * started window. The constructor fills the dictionary through its writer and finishes it; after
 * that a test may write settings, and Start() then creates the window on that folder. PaneText()
 * reads the result from the translation pane, which is reached through a global accessor and not
 * through the window. The macro at the end builds a test program around one test class.
 */
#pragma once

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTest>
#include <QTextEdit>
#include <memory>

#include "FixtureDictionary.h"
#include "MainWindowControlsByName.h"
#include "MessageBoxCatcher.h"
#include "mainwindow/DictionaryPreload.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/TranslationPane.h"
#include "startup/VeltaApplication.h"

using namespace Qt::Literals::StringLiterals;

// A small dictionary in a scratch working folder that also holds the settings
// file, so each test starts from nothing.
class MainWindowFixture {
  public:
    // Romanian headwords in list order: paging and stepping tests count on it.
    static QStringList RomanianWords() {
        // Tests name rows by number, counted from 0: row 7 is "casă", row 9 "cîine". Adding,
        // removing or moving a word shifts those rows, and the list needs more than 15 words for a
        // full page step.
        return {u"abac"_s, u"acasă"_s, u"apă"_s,    u"bancă"_s, u"bun"_s,   u"cal"_s,
                u"cană"_s, u"casă"_s,  u"casnic"_s, u"cîine"_s, u"dar"_s,   u"deal"_s,
                u"fată"_s, u"fier"_s,  u"gară"_s,   u"gol"_s,   u"lac"_s,   u"lună"_s,
                u"masă"_s, u"merge"_s, u"munte"_s,  u"nor"_s,   u"pâine"_s, u"pom"_s,
                u"râu"_s,  u"soare"_s, u"şcoală"_s, u"ţară"_s,  u"vânt"_s,  u"zi"_s};
    }
    static QStringList EnglishWords() {
        // The headwords with "go" cover the phrase search: the word alone, first, last, in the
        // middle and before a hyphen.
        return {u"cash"_s,  u"dog"_s,    u"go"_s,        u"go on"_s, u"go-between"_s, u"horse"_s,
                u"house"_s, u"let go"_s, u"let go of"_s, u"table"_s, u"walk"_s,       u"water"_s};
    }

    MainWindowFixture() {
        DictionaryWriter& w = m_dictionary.Writer();
        AddStandardNames(w);
        // Part 2 is the number that the two senses of "merge" refer to below, so it is added for
        // both languages.
        w.AddPart(DictionaryWriter::Romanian, 2, u"verb"_s);
        w.AddPart(DictionaryWriter::English, 2, u"verb"_s);
        const QStringList romanian = RomanianWords();
        for (qsizetype i = 0; i < romanian.size(); ++i) {
            QString plain = romanian[i];
            QString withA = plain;
            // Each word is stored in three spellings: "cîine" as listed, "câine" with î turned
            // into â, and "ciine" without diacritics. withA is copied before plain loses its
            // marks.
            withA.replace(u'î', u'â');
            plain.replace(u'ă', u'a').replace(u'â', u'a').replace(u'î', u'i');
            plain.replace(u'ş', u's').replace(u'ţ', u't');
            w.AddRomanianWord(i + 1, romanian[i], withA, plain);
        }
        const QStringList english = EnglishWords();
        for (qsizetype i = 0; i < english.size(); ++i) w.AddEnglishWord(i + 1, english[i]);
        // A word's id is its list index plus 1, so "casă" at index 7 is 8 and "house" at index 6
        // is 7. indexOf gives -1 for an unknown word, which becomes 0, an id no word has; the
        // senses must therefore spell their words exactly as the lists do.
        const auto ro = [&](const QString& word) { return romanian.indexOf(word) + 1; };
        const auto en = [&](const QString& word) { return english.indexOf(word) + 1; };
        const struct {
            QString romanianWord, englishWord;
            int part;
        } senses[] = {{u"casă"_s, u"house"_s, 1}, {u"apă"_s, u"water"_s, 1},
                      {u"masă"_s, u"table"_s, 1}, {u"cal"_s, u"horse"_s, 1},
                      {u"cîine"_s, u"dog"_s, 1},  {u"merge"_s, u"go"_s, 2},
                      {u"merge"_s, u"walk"_s, 2}, {u"abac"_s, u"cash"_s, 1}};
        for (const auto& sense : senses) {
            w.AddSense(
                {ro(sense.romanianWord), en(sense.englishWord), sense.part, sense.part, 1, 0, 0});
        }
        // Lets the inflected "caselor" be traced back to "casă": "elor" is taken off and "ă" put
        // on.
        w.AddRule(DictionaryWriter::Romanian, u"r"_s, u"elor"_s, 4, u"ă"_s);
        m_dictionary.Finish();
    }

    QString Folder() const { return m_dictionary.Folder(); }
    QString SettingsPath() const { return QDir(Folder()).filePath(u"velta.ini"_s); }
    // Returns an empty string when the file cannot be opened, so a missing file and an empty one
    // look the same to the caller.
    QString ReadSettings() const {
        QFile file(SettingsPath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // Replaces the whole file. It is closed on return, so a window created next reads the new
    // text.
    void WriteSettings(const QByteArray& text) const {
        QFile file(SettingsPath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }
    // The pictures "Above all" loads, beside the dictionary.
    void AddAbovePictures() const {
        QDir(Folder()).mkpath(u"img"_s);
        for (const char* name : {"img/above_up.bmp", "img/above_down.bmp"}) {
            QImage picture(20, 20, QImage::Format_RGB32);
            picture.fill(Qt::gray);
            QVERIFY(picture.save(QDir(Folder()).filePath(QLatin1String(name)), "BMP"));
        }
    }

    // Shown and active, as the program leaves it after start-up.
    std::unique_ptr<MainWindow> Start() const {
        // The preload ends with this function while the window lives on, so the window may use it
        // only during its construction. Read() is not called, which leaves the reading to the
        // window.
        DictionaryPreload preload(SettingsPath(), Folder());
        auto window = std::make_unique<MainWindow>(SettingsPath(), Folder(), preload);
        window->show();
        window->activateWindow();
        // Failing to become active or to get the pane placed only warns; the window is returned
        // either way, and the test's own checks decide.
        if (!QTest::qWaitForWindowActive(window.get())) qWarning("main window not active");
        // A first start places the pane once the main window's frame is known.
        if (!QTest::qWaitFor([&] { return !PaneWindow().AwaitsPlace(); })) {
            qWarning("pane not placed");
        }
        return window;
    }

  private:
    // Owns the folder that holds the dictionary and the settings. Tests declare the fixture before
    // the window, so the window is destroyed first and can still write its settings there.
    FixtureDictionary m_dictionary;
};

// The text the translation pane shows.
inline QString PaneText() {
    return Named<QTextEdit>(PaneWindow(), "translationText")->toPlainText();
}

// QtTest's main with the program's application object, so errors that escape
// handlers reach its error box as they do in the program.
#define VELTA_GUI_TEST_MAIN(TestClass)                  \
    int main(int argc, char** argv) {                   \
        VeltaApplication app(argc, argv);               \
        QApplication::setQuitOnLastWindowClosed(false); \
        TestClass test;                                 \
        return QTest::qExec(&test, argc, argv);         \
    }
