// The BASIC interpreter's speed: a tight loop in statements per second (speech
// off); loading and checking a 5,000-line program; and the CPU of whole
// scripted calculator runs, the calculator in BASIC against the translated
// one, through the same run-time with a fake voice and input dialog.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "bench/cpu_time.h"
#include "program/basic.h"
#include "program/talvorprog.h"
#include "tests/support/fake_engines.h"
#include "tests/support/fake_input_dialog.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

struct World {
  testing_support::FakeHost host;
  settings::Settings settings;
  speech::SpeechDispatcher speech{host, nullptr, nullptr, nullptr};
  testing_support::FakeVoiceEngine engine{host, speech};
  testing_support::FakeInputDialog dialog;
  runtime::VirtualScreen screen;
  runtime::TalvorCommands commands{{screen, speech, host, host, ',', settings}};
  World(bool voice) {
    speech.SetVoiceEngine(&engine);
    speech.Flags().voice_allowed = speech.Flags().engine_ready = voice;
    commands.SetInputDialog(&dialog);
  }
};

std::string ReadProgram() {
  std::ifstream in(GEOMETRIE_SOURCE_DIR "/programs/geometrie.bas");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

int main(int argc, char** argv) {
  // A tight loop: two statements a round (the assignment and NEXT).
  {
    World world(false);
    const program::basic::Program loop = program::basic::Program::Compile(
        "FOR I = 1 TO 10000000: X = X + I * 2: NEXT\nPRINT X", 1000);
    program::basic::Machine machine{world.commands, nullptr, 1000, nullptr};
    const auto start = Clock::now();
    loop.Run(machine);
    const double seconds = Seconds(start);
    std::printf("tight loop: 20,000,000 statements in %.3f s: %.1f million statements a second\n",
                seconds, 20.0 / seconds);
  }
  // A 5,000-line program: the calculator's lines over and over, each copy's
  // labels given a number of their own.
  {
    const std::string calculator = ReadProgram();
    std::string big;
    int lines = 0;
    for (int copy = 0; lines < 5000; ++copy) {
      std::istringstream in(calculator);
      std::string line;
      while (std::getline(in, line) && lines < 5000) {
        // A label ("OBSAH2:") and the jumps to it ("THEN OBSAH2", "GOTO KONEC").
        std::string renamed;
        std::istringstream words(line);
        std::string word;
        bool first = true;
        while (words >> word) {
          const bool label = first && word.back() == ':' && word.find('"') == std::string::npos;
          const bool jump = renamed.size() >= 5 && (renamed.compare(renamed.size() - 5, 5, "THEN ") == 0 ||
                                                    renamed.compare(renamed.size() - 5, 5, "GOTO ") == 0);
          if (label) word.insert(word.size() - 1, "_" + std::to_string(copy));
          if (jump && word[0] >= 'A' && word[0] <= 'Z') word += "_" + std::to_string(copy);
          renamed += word + " ";
          first = false;
        }
        big += renamed + "\n";
        ++lines;
      }
    }
    const auto start = Clock::now();
    const program::basic::Program program = program::basic::Program::Compile(big, 1000);
    std::printf("load and check of a %d-line program: %.2f ms (%zu statements, %zu errors)\n",
                lines, Seconds(start) * 1000, program.Size(), program.Errors().size());
  }
  // Whole calculator runs, ten results each, interpreted and translated.
  {
    const int runs = argc > 1 ? std::atoi(argv[1]) : 200;
    const std::vector<const char*> answers = {
        "1", "1", "1", "5", "1", "1", "1", "6", "2", "1", "1", "2", "2", "3", "4", "1",
        "1", "2", "5", "1", "2", "3", "4", "1", "2", "1", "3", "3", "4", "10", "1", "2",
        "1", "8", "1", "1", "2", "2", "2", "2", "3", "4", "1", "2", "2", "6", "1", "1",
        "1", "1", "1", "5", "3", "5", "2", "1", "2", "1", "5", "3", "5", "2", "10", "0"};
    const program::basic::Program calculator = program::basic::Program::Compile(ReadProgram(), 1000);
    double cpu[2] = {0, 0};
    for (int which = 0; which < 2; ++which) {
      const double before = CpuSeconds();
      for (int run = 0; run < runs; ++run) {
        World world(true);
        for (const char* answer : answers) world.dialog.Answer(answer);
        world.commands.RunOnce([&](runtime::TalvorCommands& rt) {
          if (which == 0) {
            program::RunProgram(rt);
          } else {
            program::basic::Machine machine{rt, nullptr, 1000, nullptr};
            calculator.Run(machine);
          }
        });
      }
      cpu[which] = CpuSeconds() - before;
    }
    std::printf("%d scripted calculator runs of ten results: translated %.3f s CPU, in BASIC "
                "%.3f s CPU (%.2f times)\n",
                runs, cpu[0], cpu[1], cpu[1] / cpu[0]);
  }
  return 0;
}
