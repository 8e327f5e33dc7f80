#pragma once

#include <QObject>
#include <QString>
#include <atomic>
#include <thread>

#include "speech/SpeechEngine.h"

// Says a headword aloud with the voice of its language, away from the window's thread: the
// text is rendered, then played on the sound device. A voice that is missing leaves its
// language silent, and says why.
class Pronunciation : public QObject {
    Q_OBJECT

  public:
    enum class Language { Romanian, English };
    // The voices' names as eSpeak NG knows them.
    struct Voices {
        QString romanian = QStringLiteral("ro");
        QString english = QStringLiteral("en");
    };

    explicit Pronunciation(Voices voices, QObject* parent = nullptr);
    explicit Pronunciation(QObject* parent = nullptr) : Pronunciation(Voices(), parent) {}
    ~Pronunciation() override;

    // Empty when the language can be spoken; else, bilingual, why not.
    QString Unavailable(Language language) const;
    // The sound of the text, without playing it.
    RenderedSpeech Render(const QString& text, Language language) const;
    // Starts saying the text; a call while it speaks stops it instead. Returns at once.
    void SpeakOrStop(const QString& text, Language language);
    bool IsSpeaking() const { return m_speaking; }
    // Stops and waits until the sound has stopped.
    void Stop();

  Q_SIGNALS:
    // The speech ended, or stopped; error is empty when it played.
    void Finished(const QString& error);

  private:
    std::string VoiceOf(Language language) const;
    void Play(const QString& text, Language language, std::uint64_t generation);

    Voices m_voices;
    QString m_romanianProblem;
    QString m_englishProblem;
    std::thread m_worker;
    std::atomic<bool> m_stop{false};
    bool m_speaking = false;
    std::uint64_t m_generation = 0;
};
