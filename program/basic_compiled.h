// A compiled BASIC program: flat statements and expression nodes, with every
// variable, array and jump resolved to an index, so that running it is a
// loop over the statements with no look-ups.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace program::basic {

enum class Op : std::uint8_t {
  // Numbers.
  kNumber,        // value
  kNumVar,        // a: slot
  kNumElement,    // a: array, b, c: index nodes (c: -1 for one dimension)
  kNeg, kAdd, kSub, kMul, kDiv, kMod, kPow,
  kEq, kNe, kLt, kGt, kLe, kGe,           // numbers compared
  kTextEq, kTextNe, kTextLt, kTextGt, kTextLe, kTextGe,  // texts compared
  kNot, kAnd, kOr,
  kFunction,      // fn: which, a: argument
  kLen, kAsc, kVal,  // a: a text node
  kPeek,          // a: address
  kPi,
  // Texts.
  kText,          // a: the text in the texts table
  kTextVar,       // a: slot
  kTextElement,   // as kNumElement
  kConcat,
  kLeft, kRight,  // a: text, b: count
  kMid,           // a: text, b: start, c: count (-1: to the end)
  kStr,           // a: number
  kChr,           // a: number
  kInkey,
};

enum class Function : std::uint8_t { kAbs, kInt, kSqr, kSin, kCos, kTan, kAtn, kExp, kLog, kRnd, kSgn };

struct Node {
  Op op = Op::kNumber;
  Function fn = Function::kAbs;
  int a = -1, b = -1, c = -1;
  long double value = 0;
};

enum class Kind : std::uint8_t {
  kLetNumber,      // target, a: value
  kLetText,        // target, a: value
  kPrintText,      // a: text node, mode
  kPrintNumber,    // a: number node, mode
  kInput,          // target (numeric), mode
  kGoto,           // jump
  kGosub,          // jump
  kReturn,
  kJumpUnless,     // a: condition, jump
  kFor,            // target (scalar slot in a), b: from, c: to, d: step (-1: 1), jump: after NEXT
  kNext,           // jump: the FOR's body; a: the FOR's slot
  kEnd,
  kSound,          // list: frequencies, a: duration, b: instrument (-1: repeat)
  kBeep,
  kClick,          // a: number
  kDim,            // a: array, list: sizes
};

// Where a value goes: a scalar slot, or an array's element.
struct Target {
  int slot = -1;   // scalar
  int array = -1;  // or array, with index nodes
  int index1 = -1, index2 = -1;
};

struct Statement {
  Kind kind = Kind::kEnd;
  int line = 0;
  int a = -1, b = -1, c = -1, d = -1;
  int jump = -1;
  std::uint8_t mode = 0;
  Target target = {};
  std::vector<int> list = {};
};

struct ArrayInfo {
  std::string name;
  bool text = false;
};

struct Compiled {
  std::vector<Statement> statements;
  std::vector<Node> nodes;
  std::vector<std::string> texts;  // cp1250
  std::vector<std::string> number_names, text_names;  // the slots' variables
  std::vector<ArrayInfo> arrays;
};

}  // namespace program::basic
