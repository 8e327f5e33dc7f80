/*
 * Turns a text into samples and plays them on a worker thread, one speech at a time. SpeakOrStop
 * starts the worker on Play, which renders, writes the sound to the device in pieces and posts its
 * end to the object's own thread. There the worker is joined and Finished is emitted. The atomic
 * m_stop tells the worker to quit; m_speaking and m_generation have no lock, so SpeakOrStop and
 * Stop belong on the object's thread.
 */
#include "speech/Pronunciation.h"

#include <pcaudiolib/audio.h>

#include <algorithm>

namespace {

QString Problem(const std::string& voice) {
    const std::string why = SpeechEngine::VoiceProblem(voice);
    if (why.empty()) return {};
    return QStringLiteral("Pronunţia nu e disponibilă/ Pronunciation is not available: %1")
        .arg(QString::fromStdString(why));
}

// Plays the sound on the default device, a little at a time so that a stop is heard at once;
// empty when it played.
QString PlayOnDevice(const RenderedSpeech& speech, const std::atomic<bool>& stop) {
    audio_object* device = create_audio_device_object(nullptr, "velta", "Pronunciation");
    if (device == nullptr) return QStringLiteral("no sound device");
    QString error;
    if (const int rc = audio_object_open(device, AUDIO_OBJECT_FORMAT_S16LE,
                                         static_cast<std::uint32_t>(speech.sampleRate), 1);
        rc != 0) {
        error = QString::fromLocal8Bit(audio_object_strerror(device, rc));
    } else {
        // A tenth of a second at a time.
        const std::size_t chunk = static_cast<std::size_t>(speech.sampleRate) / 10 + 1;
        // At a rate of 22050 a chunk is 2206 samples. The added 1 keeps the step above zero for a
        // rate under 10, where the loop would otherwise not advance.
        for (std::size_t at = 0; at < speech.samples.size() && !stop; at += chunk) {
            const std::size_t count = std::min(chunk, speech.samples.size() - at);
            if (const int rc = audio_object_write(device, speech.samples.data() + at,
                                                  count * sizeof(std::int16_t));
                rc != 0) {
                error = QString::fromLocal8Bit(audio_object_strerror(device, rc));
                break;
            }
        }
        // Flushing drops the sound still queued in the device, while draining waits until it has
        // been heard.
        if (stop) {
            audio_object_flush(device);
        } else {
            audio_object_drain(device);
        }
        audio_object_close(device);
    }
    audio_object_destroy(device);
    return error;
}

}  // namespace

// The voices are checked once, here, and the answers kept. m_voices must stay declared ahead of
// the two problem strings, because members are initialised in declaration order and both read it.
Pronunciation::Pronunciation(Voices voices, QObject* parent)
    : QObject(parent),
      m_voices(std::move(voices)),
      m_romanianProblem(Problem(m_voices.romanian.toStdString())),
      m_englishProblem(Problem(m_voices.english.toStdString())) {}

// The worker uses this object until it returns, and destroying a std::thread that is still
// joinable ends the program.
Pronunciation::~Pronunciation() { Stop(); }

QString Pronunciation::Unavailable(Language language) const {
    return language == Language::Romanian ? m_romanianProblem : m_englishProblem;
}

std::string Pronunciation::VoiceOf(Language language) const {
    return (language == Language::Romanian ? m_voices.romanian : m_voices.english).toStdString();
}

RenderedSpeech Pronunciation::Render(const QString& text, Language language) const {
    // This flag stays false, so Stop does not cut this render short; it runs to its end on the
    // calling thread.
    const std::atomic<bool> never{false};
    return SpeechEngine::Render(text.toStdString(), VoiceOf(language), never);
}

void Pronunciation::SpeakOrStop(const QString& text, Language language) {
    if (m_speaking) {
        Stop();
        Q_EMIT Finished(QString());
        return;
    }
    if (!Unavailable(language).isEmpty() || text.isEmpty()) return;
    // Assigning over a joinable std::thread would end the program, so a former worker is joined
    // first. m_stop is cleared only after that, or the former worker could miss its stop.
    Stop();
    m_stop = false;
    m_speaking = true;
    const std::uint64_t generation = ++m_generation;
    m_worker =
        std::thread([this, text, language, generation] { Play(text, language, generation); });
}

void Pronunciation::Play(const QString& text, Language language, std::uint64_t generation) {
    const RenderedSpeech speech =
        SpeechEngine::Render(text.toStdString(), VoiceOf(language), m_stop);
    const QString error =
        speech.samples.empty() || m_stop ? QString() : PlayOnDevice(speech, m_stop);
    // The end must run on the object's thread: Stop joins the worker, and a thread cannot join
    // itself.
    QMetaObject::invokeMethod(
        this,
        [this, error, generation] {
            // A speech stopped and followed by another: its end is not the other's.
            if (!m_speaking || generation != m_generation) return;
            // The worker has only to return by now, so the join is short. m_speaking is false
            // before the signal, so a slot may start the next speech at once.
            Stop();
            Q_EMIT Finished(error);
        },
        Qt::QueuedConnection);
}

// The flag is set before the join, which would otherwise last until the speech had played out. A
// repeated call finds nothing to join and does no harm.
void Pronunciation::Stop() {
    m_stop = true;
    if (m_worker.joinable()) m_worker.join();
    m_speaking = false;
}
