// Prints what eSpeak NG would say for each line of standard input (UTF-8), as
// its phoneme mnemonics: phonemes VOICE < lines. A check of the texts the
// program hands to the engine (names of characters, numbers, messages).
#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
  const char* voice = argc > 1 ? argv[1] : "cs";
  espeak_ng_InitializePath(nullptr);
  espeak_ng_ERROR_CONTEXT context = nullptr;
  if (espeak_ng_Initialize(&context) != ENS_OK) {
    std::fprintf(stderr, "eSpeak NG cannot start\n");
    return 1;
  }
  espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr);
  if (espeak_SetVoiceByName(voice) != EE_OK) {
    std::fprintf(stderr, "no voice %s\n", voice);
    return 1;
  }
  std::string line;
  while (std::getline(std::cin, line)) {
    std::string phonemes;
    const void* text = line.c_str();
    while (text != nullptr) {
      const char* part = espeak_TextToPhonemes(&text, espeakCHARS_UTF8, 0 /* mnemonics */);
      if (part != nullptr) phonemes += std::string(phonemes.empty() ? "" : " ") + part;
    }
    std::printf("%s\t%s\n", line.c_str(), phonemes.c_str());
  }
  return 0;
}
