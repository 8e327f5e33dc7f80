/*
 * Drives Pronunciation along two paths: Render hands back samples that can be measured, and
 * SpeakOrStop starts or stops speech and reports the end through Finished. Unavailable ties them
 * together: it is empty for a usable voice, and otherwise gives the reason why both paths yield
 * nothing. The tests need the default voices for both languages to be present.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cmath>

#include "speech/Pronunciation.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The sum is kept in double: -32768 squared is 2^30, so two such samples would already overflow an
// int. No samples count as silence, which avoids dividing zero by zero.
double Rms(const std::vector<std::int16_t>& samples) {
    double sum = 0;
    for (const std::int16_t s : samples) sum += double(s) * s;
    return samples.empty() ? 0 : std::sqrt(sum / double(samples.size()));
}

TEST(Pronunciation, RendersEachLanguageAsAudibleSpeechOfAWordsLength) {
    const Pronunciation speech;
    struct Case {
        QString text;
        Pronunciation::Language language;
    };
    for (const Case& c : {Case{u"pâine"_s, Pronunciation::Language::Romanian},
                          Case{u"house"_s, Pronunciation::Language::English}}) {
        SCOPED_TRACE(c.text.toStdString());
        ASSERT_TRUE(speech.Unavailable(c.language).isEmpty())
            << speech.Unavailable(c.language).toStdString();
        const RenderedSpeech sound = speech.Render(c.text, c.language);
        // ASSERT leaves the test here, so a rate of zero never reaches the division below.
        ASSERT_GT(sound.sampleRate, 8000);
        const double seconds = double(sound.samples.size()) / sound.sampleRate;
        EXPECT_GT(seconds, 0.2);
        EXPECT_LT(seconds, 3.0);
        EXPECT_GT(Rms(sound.samples), 300.0);
    }
    // A longer text takes longer to say.
    const auto sentence =
        speech.Render(u"casă, masă, fată, şcoală, ţară"_s, Pronunciation::Language::Romanian);
    EXPECT_GT(sentence.samples.size(),
              3 * speech.Render(u"casă"_s, Pronunciation::Language::Romanian).samples.size());
}

TEST(Pronunciation, AMissingVoiceSaysWhyAndSpeaksNothing) {
    // Only the Romanian voice is wrong, so English must stay available: one missing voice does not
    // disable the other.
    Pronunciation speech(Pronunciation::Voices{u"no-such-voice"_s, u"en"_s});
    const QString why = speech.Unavailable(Pronunciation::Language::Romanian);
    EXPECT_TRUE(why.contains(u"no-such-voice"_s)) << why.toStdString();
    EXPECT_TRUE(why.contains(u"Pronunciation is not available"_s));
    EXPECT_TRUE(speech.Unavailable(Pronunciation::Language::English).isEmpty());
    speech.SpeakOrStop(u"casă"_s, Pronunciation::Language::Romanian);
    EXPECT_FALSE(speech.IsSpeaking());
    EXPECT_TRUE(speech.Render(u"casă"_s, Pronunciation::Language::Romanian).samples.empty());
}

// Without a sound device the speech still ends, with a reason; a second press stops it.
TEST(Pronunciation, SpeakingEndsOrStopsWithoutBlockingTheCaller) {
    int argc = 0;
    QCoreApplication app(argc, nullptr);
    Pronunciation speech;
    int finished = 0;
    QObject::connect(&speech, &Pronunciation::Finished, [&finished] { ++finished; });
    QElapsedTimer timer;
    timer.start();
    speech.SpeakOrStop(u"house"_s, Pronunciation::Language::English);
    EXPECT_LT(timer.elapsed(), 100);
    EXPECT_TRUE(speech.IsSpeaking());
    speech.SpeakOrStop(u"house"_s, Pronunciation::Language::English);
    EXPECT_FALSE(speech.IsSpeaking());
    // No events have been processed in between, so the stopping call itself must have emitted
    // Finished.
    EXPECT_EQ(finished, 1);
    speech.SpeakOrStop(u"water"_s, Pronunciation::Language::English);
    // The 20 seconds count from timer.start(), so speech that never ends leaves the loop and fails
    // the check below.
    while (speech.IsSpeaking() && timer.elapsed() < 20000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    EXPECT_FALSE(speech.IsSpeaking());
    EXPECT_EQ(finished, 2);
}

}  // namespace
