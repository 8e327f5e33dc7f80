#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

// Sound as 16-bit mono samples.
struct RenderedSpeech {
    std::vector<std::int16_t> samples;
    int sampleRate = 0;
};

// The speech synthesizer, which is one per process: started at first use, one text at a time.
namespace SpeechEngine {

// Whether the synthesizer started and has the voice of that name; else why not, for the user.
std::string VoiceProblem(const std::string& voice);
// The text spoken by the voice; stops early, with what it has, once `stop` is set.
RenderedSpeech Render(const std::string& utf8, const std::string& voice,
                      const std::atomic<bool>& stop);

}  // namespace SpeechEngine
