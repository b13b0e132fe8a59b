// eSpeak NG, loaded and started once per process: the library is opened with
// dlopen (it brings some thirty libraries with it), initialised and asked for
// its voices on a thread of its own, begun early so that it overlaps the
// creation of the windows. Its state is global to the process.
#pragma once

#include <espeak-ng/speak_lib.h>

#include <string>
#include <vector>

namespace speech {

struct EspeakVoice {
  std::string name;        // as the library lists it (UTF-8, trailing blanks removed)
  std::string identifier;  // what it is selected by
  std::string language;    // the first language it speaks
};

struct EspeakLibrary {
  int sample_rate = 0;  // 0: eSpeak NG cannot speak (missing, or no voice data)
  std::vector<EspeakVoice> voices;
  // The functions used once it has started.
  decltype(&espeak_SetVoiceByName) SetVoiceByName = nullptr;
  decltype(&espeak_SetParameter) SetParameter = nullptr;
  decltype(&espeak_Synth) Synth = nullptr;
  decltype(&espeak_Cancel) Cancel = nullptr;
};

// Starts loading eSpeak NG on its own thread, once (later calls do nothing).
// Call after the locale has been prepared: it starts a thread.
void StartLoadingEspeak();

// True once loading has finished (never waits).
bool EspeakLoaded();

// The loaded library, once loading has finished (it waits for that, starting
// it if nobody has). Its synthesis callback hands samples to
// EspeakEngine::SynthCallback with the synthesis's user data.
const EspeakLibrary& Espeak();

}  // namespace speech
