/*
 * Turns text into 16-bit samples through the process-wide eSpeak NG library. Both public functions
 * hold one mutex, start the library through Started on first use and then select the voice. Render
 * points a thread-local record at its own result and at the stop flag; while the synthesis call
 * runs, TakeSamples appends each block through that record and reports whether to stop.
 */
#include "speech/SpeechEngine.h"

#include <espeak-ng/espeak_ng.h>

#include <mutex>

namespace {

std::mutex& EngineMutex() {
    static std::mutex mutex;
    return mutex;
}

// What the callback fills; the engine calls it on the rendering thread.
struct Rendering {
    RenderedSpeech* speech = nullptr;
    const std::atomic<bool>* stop = nullptr;
};
thread_local Rendering current;

int TakeSamples(short* samples, int count, espeak_EVENT*) {
    if (samples != nullptr && count > 0) {
        current.speech->samples.insert(current.speech->samples.end(), samples, samples + count);
    }
    // 1 asks the engine to stop.
    return current.stop->load() ? 1 : 0;
}

// Empty once started; else why it did not start. Under the engine's mutex.
const std::string& Started() {
    // The initializer runs once for the process, so a failed start is remembered too: later calls
    // get the same text and nothing is tried again.
    static const std::string problem = [] {
        espeak_ng_InitializePath(nullptr);
        espeak_ng_ERROR_CONTEXT context = nullptr;
        if (espeak_ng_Initialize(&context) != ENS_OK) {
            espeak_ng_ClearErrorContext(&context);
            return std::string("the eSpeak NG data is missing");
        }
        if (espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr) != ENS_OK) {
            return std::string("eSpeak NG could not start");
        }
        espeak_SetSynthCallback(TakeSamples);
        return std::string();
    }();
    return problem;
}

}  // namespace

namespace SpeechEngine {

std::string VoiceProblem(const std::string& voice) {
    const std::lock_guard lock(EngineMutex());
    if (!Started().empty()) return Started();
    if (espeak_ng_SetVoiceByName(voice.c_str()) != ENS_OK) {
        return "eSpeak NG has no voice \"" + voice + '"';
    }
    return {};
}

RenderedSpeech Render(const std::string& utf8, const std::string& voice,
                      const std::atomic<bool>& stop) {
    const std::lock_guard lock(EngineMutex());
    RenderedSpeech speech;
    // On failure the result has no samples and a sample rate of 0.
    if (!Started().empty() || espeak_ng_SetVoiceByName(voice.c_str()) != ENS_OK) return speech;
    speech.sampleRate = espeak_ng_GetSampleRate();
    current = {&speech, &stop};
    // The size counts the terminating null: "abc" passes 4.
    espeak_ng_Synthesize(utf8.c_str(), utf8.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                         nullptr, nullptr);
    // The pointers lead to this call's local and argument, so they must not outlive it.
    current = {};
    return speech;
}

}  // namespace SpeechEngine
