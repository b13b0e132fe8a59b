/*
 * Loads eSpeak NG once per process on a background thread: StartLoadingEspeak starts Load through
 * std::async behind a once_flag, EspeakLoaded polls the shared future without blocking, and Espeak
 * starts loading if needed and then blocks on it. Load resolves the entry points, initialises the
 * library for synchronous output, registers Callback and copies the voice list; a failing step
 * returns early with sample_rate still 0. Callback passes each block of samples to
 * EspeakEngine::SynthCallback with the user data given to Synth.
 */
#include "speech/espeak/espeak_library.h"

#include <espeak-ng/espeak_ng.h>

#include <future>
#include <mutex>

#include "base/shared_library.h"
#include "base/timeline.h"
#include "speech/espeak/espeak_engine.h"

namespace speech {
namespace {

// Without events there is no user data, so the engine pointer is null and SynthCallback returns 0.
int Callback(short* samples, int count, espeak_EVENT* events) {
  return EspeakEngine::SynthCallback(samples, count,
                                     events != nullptr ? events->user_data : nullptr);
}

// Loads, starts and lists. Missing voice data is reported (sample rate 0), not
// printed, and never ends the process.
EspeakLibrary Load() {
  EspeakLibrary espeak;
  // Static, so the library stays open for the whole process and the function pointers copied out
  // of it stay valid after Load returns.
  static const base::SharedLibrary library("libespeak-ng.so.1");
  decltype(&espeak_ng_InitializePath) initialize_path = nullptr;
  decltype(&espeak_ng_Initialize) initialize = nullptr;
  decltype(&espeak_ng_ClearErrorContext) clear_error_context = nullptr;
  decltype(&espeak_ng_InitializeOutput) initialize_output = nullptr;
  decltype(&espeak_ng_GetSampleRate) sample_rate = nullptr;
  decltype(&espeak_SetSynthCallback) set_synth_callback = nullptr;
  decltype(&espeak_ListVoices) list_voices = nullptr;
  // The chain stops at the first missing symbol, leaving the later pointers null.
  const bool all = library.Load(initialize_path, "espeak_ng_InitializePath") &&
                   library.Load(initialize, "espeak_ng_Initialize") &&
                   library.Load(clear_error_context, "espeak_ng_ClearErrorContext") &&
                   library.Load(initialize_output, "espeak_ng_InitializeOutput") &&
                   library.Load(sample_rate, "espeak_ng_GetSampleRate") &&
                   library.Load(set_synth_callback, "espeak_SetSynthCallback") &&
                   library.Load(list_voices, "espeak_ListVoices") &&
                   library.Load(espeak.SetVoiceByName, "espeak_SetVoiceByName") &&
                   library.Load(espeak.SetParameter, "espeak_SetParameter") &&
                   library.Load(espeak.Synth, "espeak_Synth") &&
                   library.Load(espeak.Cancel, "espeak_Cancel");
  base::TimelineMark("espeak: library loaded");
  if (!all) return espeak;
  initialize_path(nullptr);
  espeak_ng_ERROR_CONTEXT context = nullptr;
  const espeak_ng_STATUS status = initialize(&context);
  clear_error_context(&context);
  if (status != ENS_OK) return espeak;
  if (initialize_output(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr) != ENS_OK) return espeak;
  set_synth_callback(&Callback);
  for (const espeak_VOICE** voice = list_voices(nullptr); voice && *voice; ++voice) {
    if ((*voice)->name == nullptr || (*voice)->identifier == nullptr) continue;
    std::string name = (*voice)->name;
    while (!name.empty() && name.back() == ' ') name.pop_back();
    // Each language in the list is preceded by a priority byte, so +1 skips it and the string ends
    // at the first language's terminator.
    const std::string language = (*voice)->languages != nullptr ? (*voice)->languages + 1 : "";
    espeak.voices.push_back({name, (*voice)->identifier, language});
  }
  espeak.sample_rate = sample_rate();
  base::TimelineMark("espeak: started and voices listed");
  return espeak;
}

std::once_flag started;
std::shared_future<EspeakLibrary> loaded;

}  // namespace

void StartLoadingEspeak() {
  std::call_once(started, [] { loaded = std::async(std::launch::async, Load).share(); });
}

bool EspeakLoaded() {
  return loaded.valid() && loaded.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

const EspeakLibrary& Espeak() {
  StartLoadingEspeak();
  return loaded.get();
}

}  // namespace speech
