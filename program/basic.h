// Talvor BASIC from a text file: a small line-oriented BASIC, compiled once
// into statements whose every PRINT item, INPUT variable and sound is one
// call of the same run-time the translated calculator uses. The language is
// described in docs/basic.md.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/talvor_commands.h"

namespace program::basic {

// An error of a program, with the line it is on (from 1) and its text in the
// interface's language (cp1250), "chyba na řádku 20: chybí výraz".
struct Diagnostic {
  int line = 0;
  std::string message;  // without the line: "chybí výraz"
  std::string text;     // with it
};

// A run-time error: the run ends and the error is told.
class RunError : public std::runtime_error {
 public:
  RunError(Diagnostic diagnostic)
      : std::runtime_error(diagnostic.text), diagnostic_(std::move(diagnostic)) {}
  const Diagnostic& diagnostic() const { return diagnostic_; }

 private:
  Diagnostic diagnostic_;
};

// What a run needs besides the run-time.
struct Machine {
  runtime::TalvorCommands& rt;
  std::function<std::uint8_t(double address)> peek;  // PEEK; may be empty (then 0)
  int language_base = 1000;                         // the interface's, for errors
  // Asked every few milliseconds of a long computation: lets the window system
  // deliver what waits (Exit, Alt+F4). May be empty.
  std::function<void()> process_events;
};

struct Compiled;

class Program {
 public:
  // Compiles a program's text (UTF-8, or else cp1250; LF, CR LF or CR). Every
  // error is listed; a program with errors does not run.
  static Program Compile(std::string_view source, int language_base);
  Program(Program&&) noexcept;
  Program& operator=(Program&&) noexcept;
  ~Program();

  const std::vector<Diagnostic>& Errors() const { return errors_; }
  bool Runnable() const { return errors_.empty(); }
  // Runs the program once from its first line; throws RunError.
  void Run(Machine& machine) const;
  // Statements compiled (for the benchmarks).
  std::size_t Size() const;

 private:
  Program();
  std::unique_ptr<Compiled> compiled_;
  std::vector<Diagnostic> errors_;
};

// Limits that keep any program within bounds.
constexpr std::size_t kMaxLineLength = 1000;
constexpr std::size_t kMaxLines = 100000;
constexpr std::size_t kMaxArrayElements = 1000000;
constexpr std::size_t kMaxNesting = 10000;  // GOSUB and FOR
constexpr std::size_t kMaxTextLength = 65536;

}  // namespace program::basic
