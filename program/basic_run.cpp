// Running a compiled program: a loop over its statements. Each expression
// is worked out in the machine's widest floating point and stored as a
// 64-bit number, as the translated calculator does, so both give the same
// numbers. A long computation lets the window system in every few
// milliseconds, so that Exit and Alt+F4 always answer.
#include <chrono>
#include <cmath>
#include <random>

#include "program/basic.h"
#include "program/basic_compiled.h"
#include "runtime/number_text.h"
#include "settings/string_table.h"

namespace program::basic {

// Builds the diagnostic that Fail wraps in a RunError. It receives the machine's language base,
// the BASIC line of the statement being run, a message number, and an optional argument such as an
// array or function name.
Diagnostic MakeRunError(int language, int line, int message, const std::string& argument);

namespace {

using Real = long double;
// Pi is given to long double precision, so PI keeps the full Real width until a store narrows it
// to double.
constexpr Real kPi = 3.14159265358979323846264338327950288L;

// An array's elements sit row-major in one flat vector. Only numbers or only texts is filled,
// chosen by the matching ArrayInfo::text. An empty sizes vector means the array is not created
// yet, and both Dimension and Element test for that.
struct Array {
  std::vector<int> sizes;  // each dimension's upper bound + 1
  std::vector<double> numbers;
  std::vector<std::string> texts;
};

// Each entry is one open FOR loop, and fors_ is a stack of them matched to NEXT by slot. The limit
// and step are worked out once, at FOR, so changing their variables inside the body does not
// change the loop.
struct ForFrame {
  int slot;
  int body;  // the statement after FOR
  double limit;
  double step;
};

class Runner {
 public:
  // Every scalar number starts at 0 and every text starts empty. Arrays start with empty sizes, so
  // they are created only by DIM or on first use.
  Runner(const Compiled& program, Machine& machine)
      : p_(program),
        m_(machine),
        numbers_(program.number_names.size(), 0.0),
        texts_(program.text_names.size()),
        arrays_(program.arrays.size()) {}

  // pc is advanced before the statement runs, so GOSUB saves the statement after itself and FOR
  // records its body as pc. The loop ends when pc passes the last statement or at END; run errors
  // leave by exception.
  void Run() {
    const std::vector<Statement>& statements = p_.statements;
    std::size_t pc = 0;
    // The clock is read only once every kCheckEvery statements, and events are handled only when
    // more than 20 ms have passed since the last time.
    int countdown = kCheckEvery;
    auto last_events = std::chrono::steady_clock::now();
    while (pc < statements.size()) {
      const Statement& s = statements[pc++];
      // This is set before the statement runs, so any Fail inside it reports this BASIC line.
      line_ = s.line;
      if (--countdown == 0) {
        countdown = kCheckEvery;
        const auto now = std::chrono::steady_clock::now();
        if (m_.process_events && now - last_events > std::chrono::milliseconds(20)) {
          last_events = now;
          m_.process_events();
        }
      }
      switch (s.kind) {
        case Kind::kLetNumber:
          // Number yields long double, and this cast is where the value narrows to the 64-bit
          // double that is stored.
          StoreNumber(s.target, static_cast<double>(Number(s.a)));
          break;
        case Kind::kLetText:
          StoreText(s.target, Text(s.a));
          break;
        case Kind::kPrintText: {
          // A literal or a variable is printed as it stands, without a copy.
          const Node& node = p_.nodes[s.a];
          if (node.op == Op::kText) {
            m_.rt.PrintText(p_.texts[node.a], s.mode);
          } else if (node.op == Op::kTextVar) {
            m_.rt.PrintText(texts_[node.a], s.mode);
          } else {
            m_.rt.PrintText(Text(s.a), s.mode);
          }
          break;
        }
        case Kind::kPrintNumber:
          m_.rt.PrintNumber(s.mode, static_cast<double>(Number(s.a)));
          break;
        case Kind::kInput: {
          // NumberAt returns a reference, so InputNumber writes straight into the scalar or the
          // array element. The element's indices are checked, and the array is created if needed,
          // before any input is read.
          double& variable = NumberAt(s.target);
          m_.rt.InputNumber(variable, s.mode);
          break;
        }
        case Kind::kGoto:
          pc = s.jump;
          break;
        case Kind::kGosub:
          // Each GOSUB not yet returned from adds one entry. The depth is checked before the push,
          // so at most kMaxNesting returns can be pending.
          if (returns_.size() >= kMaxNesting) Fail(settings::kBasicTooDeep);
          returns_.push_back(pc);
          pc = s.jump;
          break;
        case Kind::kReturn:
          if (returns_.empty()) Fail(settings::kBasicReturnWithoutGosub);
          pc = returns_.back();
          returns_.pop_back();
          break;
        case Kind::kJumpUnless:
          // Any nonzero value counts as true. Comparisons give -1 for true and 0 for false.
          if (Number(s.a) == 0) pc = s.jump;
          break;
        case Kind::kFor: {
          const double from = static_cast<double>(Number(s.b));
          const double limit = static_cast<double>(Number(s.c));
          const double step = s.d < 0 ? 1.0 : static_cast<double>(Number(s.d));
          numbers_[s.a] = from;
          // The same loop entered again (a jump out of it and back) starts afresh.
          for (std::size_t i = fors_.size(); i-- > 0;) {
            // The search runs down from the top of the stack. Cutting the stack at this frame also
            // drops any loops opened inside it.
            if (fors_[i].slot == s.a) {
              fors_.resize(i);
              break;
            }
          }
          // A negative step reverses the test: FOR I=1 TO 5 STEP -1 has 1 < 5, so the body is
          // skipped.
          if (step >= 0 ? from > limit : from < limit) {
            pc = s.jump;  // not even once
            break;
          }
          if (fors_.size() >= kMaxNesting) Fail(settings::kBasicTooDeep);
          fors_.push_back({s.a, static_cast<int>(pc), limit, step});
          break;
        }
        case Kind::kNext: {
          while (!fors_.empty() && fors_.back().slot != s.a) fors_.pop_back();
          if (fors_.empty()) Fail(settings::kBasicNextWithoutFor);
          const ForFrame& frame = fors_.back();
          double& variable = numbers_[frame.slot];
          variable = static_cast<double>(Real(variable) + frame.step);
          if (frame.step >= 0 ? variable <= frame.limit : variable >= frame.limit) {
            // This jumps back to the body, not to the FOR, so from, limit and step are not worked
            // out again.
            pc = frame.body;
          } else {
            fors_.pop_back();
          }
          break;
        }
        case Kind::kEnd:
          return;
        case Kind::kSound: {
          std::vector<double> frequencies;
          for (const int node : s.list) frequencies.push_back(static_cast<double>(Number(node)));
          const double duration = static_cast<double>(Number(s.a));
          // When no instrument is given, 10 is passed.
          const double instrument = s.b < 0 ? 10 : static_cast<double>(Number(s.b));
          m_.rt.SoundStatement(frequencies, duration, instrument);
          break;
        }
        case Kind::kBeep:
          m_.rt.BeepStatement();
          break;
        case Kind::kClick:
          m_.rt.ClickStatement(static_cast<double>(Number(s.a)));
          break;
        case Kind::kDim:
          Dimension(s);
          break;
      }
    }
  }

 private:
  // 1 << 16 is 65536 statements between clock reads.
  static constexpr int kCheckEvery = 1 << 16;

  // The exception unwinds out of Run entirely. The argument names the array or function in the
  // message.
  [[noreturn]] void Fail(int message, const std::string& argument = std::string()) const {
    throw RunError(MakeRunError(m_.language_base, line_, message, argument));
  }

  // Each bound is truncated toward zero, so DIM A(10) gives size 11 and indices 0 to 10. A
  // negative or NaN bound fails !(bound >= 0), and a bound that is too large fails before the cast
  // to int. The product is checked after every dimension: DIM A(9,19) gives 10*20 = 200.
  void Dimension(const Statement& s) {
    Array& array = arrays_[s.a];
    const std::string& name = p_.arrays[s.a].name;
    // An array made by an earlier DIM, or created implicitly by an earlier use, cannot be
    // dimensioned again.
    if (!array.sizes.empty()) Fail(settings::kBasicArrayAgain, name);
    std::vector<int> sizes;
    std::size_t total = 1;
    for (const int node : s.list) {
      const Real bound = std::trunc(Number(node));
      if (!(bound >= 0) || bound >= kMaxArrayElements) Fail(settings::kBasicArrayTooLarge, name);
      sizes.push_back(static_cast<int>(bound) + 1);
      total *= static_cast<std::size_t>(sizes.back());
      if (total > kMaxArrayElements) Fail(settings::kBasicArrayTooLarge, name);
    }
    Create(array, s.a, std::move(sizes));
  }

  // all_elements_ counts every array created, implicit ones included, and never decreases. The
  // shared cap is four times the per-array cap. The check comes before sizes is set, so an array
  // that fails stays uncreated.
  void Create(Array& array, int index, std::vector<int> sizes) {
    std::size_t total = 1;
    for (const int size : sizes) total *= static_cast<std::size_t>(size);
    // All arrays together stay within bounds too (many arrays, each allowed).
    all_elements_ += total;
    if (all_elements_ > 4 * kMaxArrayElements) Fail(settings::kBasicArrayTooLarge, p_.arrays[index].name);
    array.sizes = std::move(sizes);
    if (p_.arrays[index].text) {
      array.texts.assign(total, std::string());
    } else {
      array.numbers.assign(total, 0.0);
    }
  }

  // An element's place; an array used before DIM has 0 to 10 in each dimension.
  std::size_t Element(int index, int first, int second) {
    // The place is row-major: with sizes 11 and 11, A(3,4) is 3*11+4 = 37. A first use with one
    // index creates 11 elements, and with two indices 121. Later uses must give the same number of
    // indices.
    Array& array = arrays_[index];
    const std::size_t dimensions = second < 0 ? 1 : 2;
    if (array.sizes.empty()) Create(array, index, std::vector<int>(dimensions, 11));
    const std::string& name = p_.arrays[index].name;
    if (array.sizes.size() != dimensions) Fail(settings::kBasicIndexOutOfRange, name);
    std::size_t place = 0;
    const int nodes[] = {first, second};
    for (std::size_t d = 0; d < dimensions; ++d) {
      // Indices are truncated toward zero, so A(2.9) is A(2), and -0.5 becomes -0, which passes as
      // index 0.
      const Real value = std::trunc(Number(nodes[d]));
      if (!(value >= 0) || value >= array.sizes[d]) Fail(settings::kBasicIndexOutOfRange, name);
      place = place * array.sizes[d] + static_cast<std::size_t>(value);
    }
    return place;
  }

  // A slot of 0 or more means a scalar. Otherwise the array element is looked up, and the array is
  // created on its first use.
  double& NumberAt(const Target& target) {
    if (target.slot >= 0) return numbers_[target.slot];
    const std::size_t place = Element(target.array, target.index1, target.index2);
    return arrays_[target.array].numbers[place];
  }
  void StoreNumber(const Target& target, double value) { NumberAt(target) = value; }
  void StoreText(const Target& target, std::string value) {
    if (target.slot >= 0) {
      texts_[target.slot] = std::move(value);
      return;
    }
    const std::size_t place = Element(target.array, target.index1, target.index2);
    arrays_[target.array].texts[place] = std::move(value);
  }

  // True is -1 and false is 0, so 2<3 gives -1.
  static Real Truth(bool value) { return value ? -1 : 0; }

  // Expressions are worked out recursively over the node tree in long double. Nothing is narrowed
  // until a statement stores or prints the result.
  Real Number(int index) {
    const Node& n = p_.nodes[index];
    switch (n.op) {
      case Op::kNumber: return n.value;
      case Op::kNumVar: return numbers_[n.a];
      case Op::kNumElement: return arrays_[n.a].numbers[Element(n.a, n.b, n.c)];
      case Op::kNeg: return -Number(n.a);
      case Op::kAdd: return Number(n.a) + Number(n.b);
      case Op::kSub: return Number(n.a) - Number(n.b);
      case Op::kMul: return Number(n.a) * Number(n.b);
      case Op::kDiv: {
        const Real left = Number(n.a);
        const Real right = Number(n.b);
        // A zero divisor fails before the division is done. MOD does the same, and its result
        // takes the sign of the left side: -7 MOD 3 is -1.
        if (right == 0) Fail(settings::kBasicDivisionByZero);
        return left / right;
      }
      case Op::kMod: {
        const Real left = Number(n.a);
        const Real right = Number(n.b);
        if (right == 0) Fail(settings::kBasicDivisionByZero);
        return std::fmod(left, right);
      }
      case Op::kPow: return std::pow(Number(n.a), Number(n.b));
      case Op::kEq: return Truth(Number(n.a) == Number(n.b));
      case Op::kNe: return Truth(Number(n.a) != Number(n.b));
      case Op::kLt: return Truth(Number(n.a) < Number(n.b));
      case Op::kGt: return Truth(Number(n.a) > Number(n.b));
      case Op::kLe: return Truth(Number(n.a) <= Number(n.b));
      case Op::kGe: return Truth(Number(n.a) >= Number(n.b));
      case Op::kTextEq: return Truth(Text(n.a) == Text(n.b));
      case Op::kTextNe: return Truth(Text(n.a) != Text(n.b));
      case Op::kTextLt: return Truth(Text(n.a) < Text(n.b));
      case Op::kTextGt: return Truth(Text(n.a) > Text(n.b));
      case Op::kTextLe: return Truth(Text(n.a) <= Text(n.b));
      case Op::kTextGe: return Truth(Text(n.a) >= Text(n.b));
      case Op::kNot: return Truth(Number(n.a) == 0);
      // AND skips its right side when the left is zero, and OR skips it when the left is nonzero.
      // This matters for RND or INKEY$ on the right.
      case Op::kAnd: return Truth(Number(n.a) != 0 && Number(n.b) != 0);
      case Op::kOr: return Truth(Number(n.a) != 0 || Number(n.b) != 0);
      case Op::kFunction: return Function(n.fn, Number(n.a));
      case Op::kLen: return static_cast<Real>(Text(n.a).size());
      case Op::kAsc: {
        const std::string text = Text(n.a);
        if (text.empty()) Fail(settings::kBasicBadArgument, "ASC");
        // The first byte is returned as 0 to 255 through the unsigned char cast.
        return static_cast<unsigned char>(text[0]);
      }
      case Op::kVal: {
        const std::string text = Text(n.a);
        // The runtime's decimal separator is used, and text that cannot be parsed gives 0.
        const auto value = runtime::ParseNumber(text, m_.rt.DecimalSeparator());
        return value ? *value : 0;
      }
      // Without a peek hook on the machine, PEEK gives 0.
      case Op::kPeek: return m_.peek ? m_.peek(static_cast<double>(Number(n.a))) : 0;
      case Op::kPi: return kPi;
      default: return 0;  // text nodes are never asked for a number
    }
  }

  // INT floors, so INT(-2.5) is -3, unlike the truncation used for indices. !(x > 0) rejects 0,
  // negatives and NaN for LOG.
  Real Function(basic::Function fn, Real x) {
    switch (fn) {
      case Function::kAbs: return std::fabs(x);
      case Function::kInt: return std::floor(x);
      case Function::kSqr:
        if (x < 0) Fail(settings::kBasicBadArgument, "SQR");
        return std::sqrt(x);
      case Function::kSin: return std::sin(x);
      case Function::kCos: return std::cos(x);
      case Function::kTan: return std::tan(x);
      case Function::kAtn: return std::atan(x);
      case Function::kExp: return std::exp(x);
      case Function::kLog:
        if (!(x > 0)) Fail(settings::kBasicBadArgument, "LOG");
        return std::log(x);
      case Function::kRnd:
        if (!seeded_) {
          // RND ignores its argument. The first call in this Runner seeds the generator.
          random_.seed(std::random_device()());  // once, when a program first asks
          seeded_ = true;
        }
        // The value lies in [0, 1).
        return std::uniform_real_distribution<double>(0.0, 1.0)(random_);
      case Function::kSgn: return x > 0 ? 1 : x < 0 ? -1 : 0;
    }
    return 0;
  }

  // The result is returned by value, so each call copies. That is why PRINT handles literals and
  // variables directly.
  std::string Text(int index) {
    const Node& n = p_.nodes[index];
    switch (n.op) {
      case Op::kText: return p_.texts[n.a];
      case Op::kTextVar: return texts_[n.a];
      case Op::kTextElement: return arrays_[n.a].texts[Element(n.a, n.b, n.c)];
      case Op::kConcat: {
        std::string text = Text(n.a);
        text += Text(n.b);
        // The length is checked after joining, against kMaxTextLength.
        if (text.size() > kMaxTextLength) Fail(settings::kBasicTextTooLong);
        return text;
      }
      case Op::kLeft:
      case Op::kRight: {
        const std::string text = Text(n.a);
        const Real count = std::trunc(Number(n.b));
        if (!(count >= 0)) Fail(settings::kBasicBadArgument, n.op == Op::kLeft ? "LEFT$" : "RIGHT$");
        // The count is clamped to the text's length: LEFT$("ABC",5) is "ABC", and RIGHT$("ABC",2)
        // starts at index 1 and gives "BC".
        const std::size_t taken = count > text.size() ? text.size() : static_cast<std::size_t>(count);
        return n.op == Op::kLeft ? text.substr(0, taken) : text.substr(text.size() - taken);
      }
      case Op::kMid: {
        const std::string text = Text(n.a);
        const Real start = std::trunc(Number(n.b));
        // Without a count the whole length is used, and substr stops at the end. MID$("HELLO",2,3)
        // is "ELL", and MID$("AB",3) returns "" at the start check below.
        const Real count = n.c < 0 ? text.size() : std::trunc(Number(n.c));
        if (!(start >= 1) || !(count >= 0)) Fail(settings::kBasicBadArgument, "MID$");
        if (start > text.size()) return std::string();
        const std::size_t from = static_cast<std::size_t>(start) - 1;
        const std::size_t taken = count > text.size() ? text.size() : static_cast<std::size_t>(count);
        return text.substr(from, taken);
      }
      case Op::kStr:
        // STR$ formats the value narrowed to double, using the same separator VAL reads.
        return runtime::FormatNumber(static_cast<double>(Number(n.a)), m_.rt.DecimalSeparator());
      case Op::kChr: {
        const Real code = std::trunc(Number(n.a));
        if (!(code >= 0 && code <= 255)) Fail(settings::kBasicBadArgument, "CHR$");
        return std::string(1, static_cast<char>(static_cast<int>(code)));
      }
      case Op::kInkey: return m_.rt.ReadKey();
      default: return std::string();  // number nodes are never asked for a text
    }
  }

  // The Compiled program is held by reference, so it must outlive the Runner.
  const Compiled& p_;
  Machine& m_;
  std::vector<double> numbers_;
  std::vector<std::string> texts_;
  std::vector<Array> arrays_;
  // These are the statement indices where pending GOSUBs resume.
  std::vector<std::size_t> returns_;
  std::vector<ForFrame> fors_;
  std::mt19937 random_;
  bool seeded_ = false;
  std::size_t all_elements_ = 0;
  int line_ = 0;
};

}  // namespace

// A program with compile errors throws its first error instead of running. Each call builds a new
// Runner, so variables, arrays and both stacks start afresh.
void Program::Run(Machine& machine) const {
  if (!Runnable()) throw RunError(errors_.front());
  Runner(*compiled_, machine).Run();
}

}  // namespace program::basic
