// Reading a program: its lines into tokens, its statements and expressions
// into the compiled form, every error noted with its line.
#include <algorithm>
#include <map>

#include "base/cp1250.h"
#include "program/basic.h"
#include "program/basic_compiled.h"
#include "settings/string_table.h"

namespace program::basic {
namespace {

// Checks only the shape of lead and continuation bytes. A lead byte 110xxxxx needs one
// continuation byte, 1110xxxx two and 11110xxx three, each of the form 10xxxxxx. A stray byte such
// as 0x9A (10011010) fails at once, and ASCII-only text passes.
bool IsUtf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    std::size_t more = 0;
    if (c >= 0x80) {
      if ((c & 0xE0) == 0xC0) {
        more = 1;
      } else if ((c & 0xF0) == 0xE0) {
        more = 2;
      } else if ((c & 0xF8) == 0xF0) {
        more = 3;
      } else {
        return false;
      }
    }
    // A sequence cut off by the end of the text is not UTF-8.
    if (i + more >= bytes.size() && more > 0) return false;
    for (std::size_t k = 1; k <= more; ++k) {
      if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
    }
    i += more + 1;
  }
  return true;
}

// Names and keywords are ASCII letters, digits and "_", with "$".
std::string Upper(std::string word) {
  // Only ASCII a–z are raised. Other bytes stay as they are, though IsLetter never lets them into
  // a word.
  for (char& c : word) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return word;
}

bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

enum class Tok { kEnd, kNumber, kText, kWord, kSymbol };

struct Token {
  Tok kind = Tok::kEnd;
  std::string text = {};  // a word in capitals with its $, a symbol, a text's content
  // Set only for kNumber. Its text is kept too, because a line number works as a label through its
  // digits.
  long double number = 0;
};

// Reserved words: none of them can be a variable, a label or the target of an assignment.
const char* const kKeywords[] = {"PRINT", "INPUT", "LET",    "IF",   "THEN", "ELSE",  "GOTO",
                                 "GOSUB", "RETURN", "FOR",   "TO",   "STEP", "NEXT",  "END",
                                 "STOP",  "REM",    "DIM",   "SOUND", "BEEP", "CLICK", "AND",
                                 "OR",    "NOT",    "MOD"};

bool IsKeyword(const std::string& word) {
  return std::find(std::begin(kKeywords), std::end(kKeywords), word) != std::end(kKeywords);
}

struct FunctionInfo {
  const char* name;
  int arguments;  // 0 for none and no parentheses
  bool text_result;
};
// Names that Primary turns into calls; a name in this table can't be assigned to, read by INPUT or
// used as a word label. Those ending in $ give text.
const FunctionInfo kFunctions[] = {
    {"ABS", 1, false},  {"INT", 1, false},   {"SQR", 1, false},   {"SIN", 1, false},
    {"COS", 1, false},  {"TAN", 1, false},   {"ATN", 1, false},   {"EXP", 1, false},
    {"LOG", 1, false},  {"RND", 1, false},   {"SGN", 1, false},   {"LEN", 1, false},
    {"ASC", 1, false},  {"VAL", 1, false},   {"PEEK", 1, false},  {"PI", 0, false},
    {"LEFT$", 2, true}, {"RIGHT$", 2, true}, {"MID$", 3, true},   {"STR$", 1, true},
    {"CHR$", 1, true},  {"INKEY$", 0, true},
};

const FunctionInfo* FindFunction(const std::string& word) {
  for (const FunctionInfo& info : kFunctions) {
    if (word == info.name) return &info;
  }
  return nullptr;
}

// An error on the line being compiled: the line is given up.
struct LineError {
  // A string-table number; argument fills its %s.
  int message;
  std::string argument;
};

// Compiles the lines one at a time into out_ and collects errors in errors_. The token cursor at_
// and line_ are set again for each line, and depth_ comes back to 0 after each expression.
// labels_, jumps_ and open_fors_ span the whole program.
class Compiler {
 public:
  Compiler(Compiled& out, int language_base, std::vector<Diagnostic>& errors)
      : out_(out), language_(language_base), errors_(errors) {}

  void Compile(const std::vector<std::string>& lines) {
    // Labels and line numbers first, so that jumps forward resolve.
    for (std::size_t i = 0; i < lines.size(); ++i) CompileLine(lines[i], static_cast<int>(i) + 1);
    // Only the innermost unclosed FOR is reported, at its own line; any others give no error.
    if (!open_fors_.empty()) {
      Error(open_fors_.back().line, {settings::kBasicExpected, "NEXT"});
    }
    // Every GOTO, GOSUB and IF target waits until all labels are known. A missing target is
    // reported at the line of the jump, not of a label.
    for (const PendingJump& jump : jumps_) {
      const auto found = labels_.find(jump.label);
      if (found == labels_.end()) {
        Error(jump.line, {settings::kBasicNoSuchLine, jump.label});
      } else {
        out_.statements[jump.statement].jump = found->second;
      }
    }
    // A final END is numbered as the last line. Running past the last statement stops there, and a
    // label on trailing empty lines has a statement to point to.
    out_.statements.push_back({Kind::kEnd});
    out_.statements.back().line = static_cast<int>(lines.size());
  }

 private:
  struct PendingJump {
    // Index of the GOTO or GOSUB whose jump gets patched.
    int statement;
    std::string label;
    int line;
  };
  struct OpenFor {
    int statement;
    // Slot of the loop variable, which NEXT's name must match.
    int slot;
    int line;
  };

  void Error(int line, const LineError& error) {
    errors_.push_back(MakeDiagnostic(line, error.message, error.argument));
  }

 public:
  Diagnostic MakeDiagnostic(int line, int message, const std::string& argument) const {
    return MakeError(language_, line, message, argument);
  }
  static Diagnostic MakeError(int language, int line, int message, const std::string& argument) {
    const auto format = [](const std::string& pattern, const std::string& argument) {
      const std::size_t at = pattern.find("%s");
      if (at == std::string::npos) return pattern;
      return pattern.substr(0, at) + argument + pattern.substr(at + 2);
    };
    Diagnostic diagnostic;
    diagnostic.line = line;
    diagnostic.message = format(settings::TResourceLocalizer::GetString(language, message), argument);
    std::string around = settings::TResourceLocalizer::GetString(language, settings::kBasicErrorAt);
    const std::size_t d = around.find("%d");
    if (d != std::string::npos) around.replace(d, 2, std::to_string(line));
    diagnostic.text = format(around, diagnostic.message);
    return diagnostic;
  }

 private:
  // --- tokens ------------------------------------------------------------
  void Tokenize(const std::string& line) {
    tokens_.clear();
    std::size_t i = 0;
    while (i < line.size()) {
      const char c = line[i];
      if (c == ' ' || c == '\t') {
        ++i;
      } else if (c == '\'') {
        break;  // a comment to the line's end
      } else if (IsDigit(c) || (c == '.' && i + 1 < line.size() && IsDigit(line[i + 1]))) {
        const std::size_t start = i;
        while (i < line.size() && IsDigit(line[i])) ++i;
        if (i < line.size() && line[i] == '.') {
          ++i;
          while (i < line.size() && IsDigit(line[i])) ++i;
        }
        // An exponent is taken only when digits follow the E and its optional sign. In "2E" or
        // "2E+" the E is left, and it starts a word token.
        if (i < line.size() && (line[i] == 'E' || line[i] == 'e')) {
          std::size_t e = i + 1;
          if (e < line.size() && (line[e] == '+' || line[e] == '-')) ++e;
          if (e < line.size() && IsDigit(line[e])) {
            i = e;
            while (i < line.size() && IsDigit(line[i])) ++i;
          }
        }
        // The digits stay in text as written, so "010" keeps its zeros as a label until Canonical
        // removes them.
        Token token{Tok::kNumber, line.substr(start, i - start)};
        token.number = std::strtold(token.text.c_str(), nullptr);
        tokens_.push_back(token);
      } else if (c == '"') {
        // Texts have no escapes: the next quote always ends one, so a text can't hold a quote. An
        // unclosed text gives up the line.
        const std::size_t start = ++i;
        std::string content;
        while (i < line.size() && line[i] != '"') ++i;
        if (i >= line.size()) throw LineError{settings::kBasicExpected, "\""};
        content = line.substr(start, i - start);
        ++i;
        tokens_.push_back({Tok::kText, content});
      } else if (IsLetter(c)) {
        const std::size_t start = i;
        while (i < line.size() && (IsLetter(line[i]) || IsDigit(line[i]))) ++i;
        // A $ right after the name makes it a text name, so A$ and A are different words.
        if (i < line.size() && line[i] == '$') ++i;
        std::string word = Upper(line.substr(start, i - start));
        // Only the whole word REM starts a remark; REMARK is an ordinary word.
        if (word == "REM") {
          tokens_.push_back({Tok::kWord, word});
          break;  // the rest is a remark
        }
        tokens_.push_back({Tok::kWord, word});
      } else {
        std::string symbol(1, c);
        // Two-character comparisons are tried first, so "<=" is one symbol and not "<" followed by
        // "=".
        if (i + 1 < line.size()) {
          const std::string two = line.substr(i, 2);
          if (two == "<>" || two == "<=" || two == ">=") symbol = two;
        }
        // Any other character, such as "#" or "&", rejects the whole line.
        if (std::string("+-*/^=<>(),;:?").find(c) == std::string::npos) {
          throw LineError{settings::kBasicSyntax, symbol};
        }
        i += symbol.size();
        tokens_.push_back({Tok::kSymbol, symbol});
      }
    }
    // The closing kEnd keeps Peek, and the look at at_ + 1 while the current token isn't kEnd,
    // inside tokens_.
    tokens_.push_back({Tok::kEnd});
    at_ = 0;
  }

  const Token& Peek() const { return tokens_[at_]; }
  // Next never moves past the final kEnd. At that token it returns kEnd again, so a parser that
  // keeps reading sees the end.
  const Token& Next() { return tokens_[at_ < tokens_.size() - 1 ? at_++ : at_]; }
  bool IsSymbol(const char* symbol) const {
    return Peek().kind == Tok::kSymbol && Peek().text == symbol;
  }
  bool IsWord(const char* word) const { return Peek().kind == Tok::kWord && Peek().text == word; }
  bool Accept(const char* symbol) {
    if (!IsSymbol(symbol)) return false;
    ++at_;
    return true;
  }
  bool AcceptWord(const char* word) {
    if (!IsWord(word)) return false;
    ++at_;
    return true;
  }
  void Expect(const char* symbol) {
    if (!Accept(symbol)) throw LineError{settings::kBasicExpected, symbol};
  }
  void ExpectWord(const char* word) {
    if (!AcceptWord(word)) throw LineError{settings::kBasicExpected, word};
  }
  // At the line's end, the error says that something was expected. Otherwise the error names the
  // token it found, and a text is named with its quotes.
  [[noreturn]] void Unexpected() const {
    const Token& token = Peek();
    if (token.kind == Tok::kEnd) throw LineError{settings::kBasicExpected, "\x85"};
    throw LineError{settings::kBasicSyntax, token.kind == Tok::kText ? "\"" + token.text + "\"" : token.text};
  }
  // ELSE also ends a statement, so the THEN branch of an IF stops before it.
  bool AtStatementEnd() const {
    return Peek().kind == Tok::kEnd || IsSymbol(":") || IsWord("ELSE");
  }

  // --- lines and statements ---------------------------------------------
  void CompileLine(const std::string& line, int number) {
    line_ = number;
    try {
      // A line that is too long is not tokenized at all.
      if (line.size() > kMaxLineLength) throw LineError{settings::kBasicLineTooLong, ""};
      Tokenize(line);
      // A line number, or a label and its colon, names the line.
      if (Peek().kind == Tok::kNumber) {
        DefineLabel(Next().text);
      } else if (Peek().kind == Tok::kWord && !IsKeyword(Peek().text) && !FindFunction(Peek().text) &&
                 tokens_[at_ + 1].kind == Tok::kSymbol && tokens_[at_ + 1].text == ":") {
        DefineLabel(Next().text);
        Next();
      }
      while (Peek().kind != Tok::kEnd) {
        // Empty statements between colons are allowed, as in "PRINT 1::PRINT 2".
        if (Accept(":")) continue;
        Statement_();
        if (!AtStatementEnd()) Unexpected();
        // ELSE gets here only when no IF on this line took it.
        if (IsWord("ELSE")) Unexpected();
      }
    } catch (const LineError& error) {
      // The line is given up at its first error. Statements it already emitted stay in out_, but
      // Runnable is false once any error is listed.
      Error(number, error);
    }
  }

  // A label is the index of the next statement to be emitted. So a label on an empty or remark
  // line points at the first statement of a following line. The same label twice is an error, and
  // "10" with "010" counts as twice.
  void DefineLabel(const std::string& label) {
    const std::string key = Canonical(label);
    if (labels_.count(key) != 0) throw LineError{settings::kBasicDuplicateLabel, label};
    labels_[key] = static_cast<int>(out_.statements.size());
  }
  // Line numbers compare as numbers ("010" is 10).
  static std::string Canonical(const std::string& label) {
    // Example: "010" becomes "10" and "000" becomes "0". Word labels are already upper case from
    // Tokenize.
    if (!label.empty() && IsDigit(label[0])) {
      const std::size_t first = label.find_first_not_of('0');
      return first == std::string::npos ? "0" : label.substr(first);
    }
    return label;
  }

  // Every statement carries the source line it came from. The returned index is used to patch
  // jumps.
  int Emit(Statement statement) {
    statement.line = line_;
    out_.statements.push_back(std::move(statement));
    return static_cast<int>(out_.statements.size()) - 1;
  }

  void JumpTo(int statement) {
    const Token& token = Next();
    // The target must be a number or a word that is no keyword. Anything else is put back and
    // reported as no such line.
    if (token.kind != Tok::kNumber && (token.kind != Tok::kWord || IsKeyword(token.text))) {
      --at_;
      throw LineError{settings::kBasicNoSuchLine, token.kind == Tok::kEnd ? "\x85" : token.text};
    }
    // Canonical is applied here too, so "GOTO 010" finds the line labelled "10".
    jumps_.push_back({statement, Canonical(token.text), line_});
  }

  void Statement_() {
    if (Accept("?")) {  // PRINT's short form
      Print();
      return;
    }
    const Token token = Peek();
    if (token.kind != Tok::kWord) Unexpected();
    // A word that is no keyword starts an assignment without LET.
    if (!IsKeyword(token.text)) {
      Assignment();
      return;
    }
    Next();
    const std::string& word = token.text;
    if (word == "REM") {
      // REM moves to the final kEnd, which ends the line.
      at_ = tokens_.size() - 1;
    } else if (word == "LET") {
      Assignment();
    } else if (word == "PRINT") {
      Print();
    } else if (word == "INPUT") {
      Input();
    } else if (word == "IF") {
      If();
    } else if (word == "GOTO" || word == "GOSUB") {
      // The statement is emitted first, so the pending jump records the index of that GOTO or
      // GOSUB.
      JumpTo(Emit({word == "GOTO" ? Kind::kGoto : Kind::kGosub}));
    } else if (word == "RETURN") {
      Emit({Kind::kReturn});
    } else if (word == "FOR") {
      For();
    } else if (word == "NEXT") {
      NextStatement();
    } else if (word == "END" || word == "STOP") {
      Emit({Kind::kEnd});
    } else if (word == "DIM") {
      Dim();
    } else if (word == "SOUND") {
      Sound();
    } else if (word == "BEEP") {
      Emit({Kind::kBeep});
    } else if (word == "CLICK") {
      Statement s{Kind::kClick};
      s.a = NumberExpression();
      Emit(s);
    } else {
      // Keywords that begin no statement, such as THEN, TO or MOD, land here.
      --at_;
      throw LineError{settings::kBasicUnknownStatement, word};
    }
  }

  void Assignment() {
    const Token name = Peek();
    if (name.kind != Tok::kWord || IsKeyword(name.text) || FindFunction(name.text)) {
      throw LineError{settings::kBasicUnknownStatement, name.text};
    }
    const Token& after = tokens_[at_ + 1];
    // A name must be followed by "=" or "(" to be a target. So "A 1" is an unknown statement, not
    // an error inside an expression.
    if (after.kind != Tok::kSymbol || (after.text != "=" && after.text != "(")) {
      throw LineError{settings::kBasicUnknownStatement, name.text};  // not an assignment either
    }
    // The $ on the name, not the value, decides the type. In A$ = 1, TextExpression reports the
    // type mismatch.
    const bool text = name.text.back() == '$';
    const Target target = TargetOf();
    Expect("=");
    Statement s{text ? Kind::kLetText : Kind::kLetNumber};
    s.target = target;
    s.a = text ? TextExpression() : NumberExpression();
    Emit(s);
  }

  // A variable or an array's element to store into.
  Target TargetOf() {
    // The caller has checked the name. A "(" makes the target an array element with one or two
    // indexes; otherwise it is a plain variable slot.
    const std::string name = Next().text;
    const bool text = name.back() == '$';
    Target target;
    if (Accept("(")) {
      target.array = ArrayOf(name);
      target.index1 = NumberExpression();
      if (Accept(",")) target.index2 = NumberExpression();
      Expect(")");
    } else {
      target.slot = Slot(name, text);
    }
    return target;
  }

  // Slots are found by linear search, in order of first use. Numbers and texts have separate
  // lists, so the first number variable and the first text variable both get slot 0.
  int Slot(const std::string& name, bool text) {
    auto& names = text ? out_.text_names : out_.number_names;
    const auto found = std::find(names.begin(), names.end(), name);
    if (found != names.end()) return static_cast<int>(found - names.begin());
    names.push_back(name);
    return static_cast<int>(names.size()) - 1;
  }
  // An array is made at its first mention, whether that is a DIM, a target or an expression. Its
  // type comes from the $ on its name.
  int ArrayOf(const std::string& name) {
    for (std::size_t i = 0; i < out_.arrays.size(); ++i) {
      if (out_.arrays[i].name == name) return static_cast<int>(i);
    }
    out_.arrays.push_back({name, name.back() == '$'});
    return static_cast<int>(out_.arrays.size()) - 1;
  }

  // PRINT's items: each one call, its end mode given by what follows it.
  void Print() {
    // A bare PRINT is one print of an empty text, with mode 0.
    if (AtStatementEnd()) {
      Statement s{Kind::kPrintText};
      s.a = TextNode("");
      Emit(s);
      return;
    }
    while (!AtStatementEnd()) {
      bool text = false;
      const int node = Expression(text);
      // The mode records what follows the item: 0 nothing, 1 a semicolon, 2 a comma. Example:
      // PRINT A; B$ gives a kPrintNumber with mode 1, then a kPrintText with mode 0. A trailing
      // separator leaves its mode on the last item.
      std::uint8_t mode = 0;
      if (Accept(";")) {
        mode = 1;
      } else if (Accept(",")) {
        mode = 2;
      } else if (!AtStatementEnd()) {
        // Two items with nothing between them, as in "PRINT A B", are an error.
        Unexpected();
      }
      Statement s{text ? Kind::kPrintText : Kind::kPrintNumber};
      s.a = node;
      s.mode = mode;
      Emit(s);
    }
  }

  // INPUT [?] ["prompt";] A [, B ...]; a leading comma continues the typed line.
  void Input() {
    // Mode 0 is plain, 1 follows a leading comma and 2 follows "?". A prompt text is emitted as a
    // print of its own, before the first INPUT.
    std::uint8_t mode = 0;
    if (Accept(",")) {
      mode = 1;
    } else if (Accept("?")) {
      mode = 2;
    } else if (Peek().kind == Tok::kText) {
      Statement prompt{Kind::kPrintText};
      prompt.a = TextNode(Next().text);
      Expect(";");
      Emit(prompt);
    }
    while (true) {
      const Token name = Peek();
      if (name.kind != Tok::kWord || IsKeyword(name.text) || FindFunction(name.text)) Unexpected();
      // Only numeric variables can be read; a text one such as N$ rejects the line.
      if (name.text.back() == '$') throw LineError{settings::kBasicTypeMismatch, ""};
      Statement s{Kind::kInput};
      s.target = TargetOf();
      s.mode = mode;
      Emit(s);
      if (!Accept(",")) break;
      mode = 1;  // further variables continue the typed line
    }
  }

  void If() {
    // The kJumpUnless is patched once the branches are known. Example: IF X THEN 100 ELSE PRINT 1
    // emits jump-unless, goto 100, goto-over-else and print. The jump-unless then lands on the
    // print, and the goto-over on whatever follows it.
    Statement s{Kind::kJumpUnless};
    s.a = NumberExpression();
    const int jump_unless = Emit(s);
    // THEN followed by a lone target is a GOTO. THEN followed by anything else stays consumed, and
    // the branch below compiles its statements.
    if (AcceptWord("GOTO") || (AcceptWord("THEN") && IsJumpTarget())) {
      JumpTo(Emit({Kind::kGoto}));
    } else {
      // If the test above already consumed THEN, the previous token is THEN and nothing more is
      // expected.
      if (tokens_[at_ - 1].text != "THEN") ExpectWord("THEN");
      StatementsUntilElse();
    }
    if (AcceptWord("ELSE")) {
      // The THEN branch ends with this jump over the ELSE branch; without an ELSE no such jump is
      // emitted.
      const int over_else = Emit({Kind::kGoto});
      out_.statements[jump_unless].jump = static_cast<int>(out_.statements.size());
      if (IsJumpTarget()) {
        JumpTo(Emit({Kind::kGoto}));
      } else {
        StatementsUntilElse();
      }
      out_.statements[over_else].jump = static_cast<int>(out_.statements.size());
    } else {
      out_.statements[jump_unless].jump = static_cast<int>(out_.statements.size());
    }
  }

  // After THEN or ELSE, a line number or a label alone is where to go.
  bool IsJumpTarget() const {
    // A label standing alone, as in "THEN DONE", counts only when it ends the statement; "THEN
    // DONE = 1" is an assignment.
    const Token& token = Peek();
    if (token.kind == Tok::kNumber) return true;
    if (token.kind != Tok::kWord || IsKeyword(token.text) || FindFunction(token.text)) return false;
    const Token& after = tokens_[at_ + 1];
    return after.kind == Tok::kEnd || (after.kind == Tok::kWord && after.text == "ELSE") ||
           (after.kind == Tok::kSymbol && after.text == ":");
  }

  void StatementsUntilElse() {
    // Takes statements joined by colons up to the line's end or an ELSE, and a trailing colon ends
    // the branch too. An ELSE branch stops at a second ELSE, which CompileLine then rejects.
    while (true) {
      Statement_();
      if (!Accept(":")) break;
      if (Peek().kind == Tok::kEnd) break;
    }
    if (!AtStatementEnd()) Unexpected();
  }

  void For() {
    const Token name = Peek();
    // The loop variable must be a plain numeric name; an array element or a name like A$ is
    // refused.
    if (name.kind != Tok::kWord || IsKeyword(name.text) || name.text.back() == '$') Unexpected();
    Next();
    Statement s{Kind::kFor};
    s.a = Slot(name.text, false);
    Expect("=");
    s.b = NumberExpression();
    ExpectWord("TO");
    s.c = NumberExpression();
    if (AcceptWord("STEP")) s.d = NumberExpression();
    // Counts only the FORs that no NEXT has closed yet at this point of compiling.
    if (open_fors_.size() >= kMaxNesting) throw LineError{settings::kBasicTooDeep, ""};
    // The FOR stays open until a NEXT closes it, perhaps lines later, and its jump is set there.
    open_fors_.push_back({Emit(s), s.a, line_});
  }

  void NextStatement() {
    // Closes the innermost open FOR, and "NEXT J, I" closes two, innermost first. The NEXT jumps
    // back to the statement after the FOR, and the FOR's jump is set to the statement after the
    // NEXT. Example: with the FOR at 5, body 6–8 and NEXT at 9, NEXT.jump is 6 and FOR.jump is 10.
    do {
      if (open_fors_.empty()) throw LineError{settings::kBasicNextWithoutFor, ""};
      const OpenFor open = open_fors_.back();
      if (Peek().kind == Tok::kWord && !IsKeyword(Peek().text)) {
        const std::string name = Next().text;
        // A name never seen before gets a new slot, which can't equal the loop's slot.
        if (name.back() == '$' || Slot(name, false) != open.slot) {
          throw LineError{settings::kBasicNextWithoutFor, ""};
        }
      }
      open_fors_.pop_back();
      Statement s{Kind::kNext};
      s.a = open.slot;
      s.jump = open.statement + 1;
      const int next = Emit(s);
      out_.statements[open.statement].jump = next + 1;
    } while (Accept(","));
  }

  void Dim() {
    // Each array in a DIM list gets its own kDim statement, with one or two sizes in list.
    do {
      const Token name = Next();
      if (name.kind != Tok::kWord || IsKeyword(name.text)) Unexpected();
      Statement s{Kind::kDim};
      s.a = ArrayOf(name.text);
      Expect("(");
      s.list.push_back(NumberExpression());
      if (Accept(",")) s.list.push_back(NumberExpression());
      Expect(")");
      Emit(s);
    } while (Accept(","));
  }

  // SOUND f [, f ...] ; duration [, instrument]
  void Sound() {
    // The frequencies go in list, the duration in a and the optional instrument in b.
    Statement s{Kind::kSound};
    do {
      s.list.push_back(NumberExpression());
    } while (Accept(","));
    Expect(";");
    s.a = NumberExpression();
    if (Accept(",")) s.b = NumberExpression();
    Emit(s);
  }

  // --- expressions -------------------------------------------------------
  int Add(Node node) {
    // Nodes refer to each other by index in out_.nodes, so the operands of a node are always added
    // before it.
    out_.nodes.push_back(node);
    return static_cast<int>(out_.nodes.size()) - 1;
  }
  int TextNode(const std::string& text) {
    // Text literals are stored in out_.texts, and the node holds their index.
    out_.texts.push_back(text);
    Node node{Op::kText};
    node.a = static_cast<int>(out_.texts.size()) - 1;
    return Add(node);
  }
  int NumberExpression() {
    bool text = false;
    const int node = Expression(text);
    if (text) throw LineError{settings::kBasicTypeMismatch, ""};
    return node;
  }
  int TextExpression() {
    bool text = false;
    const int node = Expression(text);
    if (!text) throw LineError{settings::kBasicTypeMismatch, ""};
    return node;
  }

  // Precedence, loosest first: OR, AND, NOT, comparisons, + and -, then *, / and MOD, then the
  // unary sign, then ^. text reports whether the result is a text.
  int Expression(bool& text) { return Or(text); }

  int Or(bool& text) {
    int left = And(text);
    while (AcceptWord("OR")) {
      bool right_text = false;
      const int right = And(right_text);
      if (text || right_text) throw LineError{settings::kBasicTypeMismatch, ""};
      left = Add({Op::kOr, Function::kAbs, left, right});
    }
    return left;
  }
  int And(bool& text) {
    int left = Not(text);
    while (AcceptWord("AND")) {
      bool right_text = false;
      const int right = Not(right_text);
      if (text || right_text) throw LineError{settings::kBasicTypeMismatch, ""};
      left = Add({Op::kAnd, Function::kAbs, left, right});
    }
    return left;
  }
  int Not(bool& text) {
    // NOT binds looser than comparisons, so NOT A = B is NOT (A = B).
    if (AcceptWord("NOT")) {
      const int operand = Not(text);
      if (text) throw LineError{settings::kBasicTypeMismatch, ""};
      return Add({Op::kNot, Function::kAbs, operand});
    }
    return Comparison(text);
  }
  int Comparison(bool& text) {
    int left = Sum(text);
    static const std::pair<const char*, Op> kComparisons[] = {
        {"=", Op::kEq}, {"<>", Op::kNe}, {"<", Op::kLt}, {">", Op::kGt}, {"<=", Op::kLe}, {">=", Op::kGe}};
    while (Peek().kind == Tok::kSymbol) {
      const auto found = std::find_if(std::begin(kComparisons), std::end(kComparisons),
                                      [&](const auto& c) { return Peek().text == c.first; });
      if (found == std::end(kComparisons)) break;
      Next();
      bool right_text = false;
      const int right = Sum(right_text);
      if (text != right_text) throw LineError{settings::kBasicTypeMismatch, ""};
      Op op = found->second;
      // Text comparisons rely on kTextEq..kTextGe lying in the same order as kEq..kGe. "<" on
      // texts becomes kTextEq plus the distance of kLt from kEq.
      if (text) op = static_cast<Op>(static_cast<int>(Op::kTextEq) + (static_cast<int>(op) - static_cast<int>(Op::kEq)));
      left = Add({op, Function::kAbs, left, right});
      // Every comparison gives a number, so text is reset. In "A$ = B$ = 1", the result of the
      // text comparison is compared with 1 as a number.
      text = false;
    }
    return left;
  }
  int Sum(bool& text) {
    int left = Product(text);
    while (IsSymbol("+") || IsSymbol("-")) {
      const bool plus = Next().text == "+";
      bool right_text = false;
      const int right = Product(right_text);
      // Only + joins texts, as kConcat. "A$ - B$", and any mix of a text with a number, is a type
      // mismatch.
      if (text != right_text || (text && !plus)) throw LineError{settings::kBasicTypeMismatch, ""};
      left = Add({text ? Op::kConcat : plus ? Op::kAdd : Op::kSub, Function::kAbs, left, right});
    }
    return left;
  }
  int Product(bool& text) {
    int left = Unary(text);
    // MOD sits at the level of * and /, and they group left to right: "7 MOD 4 * 2" is (7 MOD 4) *
    // 2 = 6.
    while (IsSymbol("*") || IsSymbol("/") || IsWord("MOD")) {
      const std::string op = Next().text;
      bool right_text = false;
      const int right = Unary(right_text);
      if (text || right_text) throw LineError{settings::kBasicTypeMismatch, ""};
      left = Add({op == "*" ? Op::kMul : op == "/" ? Op::kDiv : Op::kMod, Function::kAbs, left, right});
    }
    return left;
  }
  int Unary(bool& text) {
    // Unary minus binds looser than ^, so -2^2 is -(2^2) = -4.
    if (Accept("-")) {
      const int operand = Unary(text);
      if (text) throw LineError{settings::kBasicTypeMismatch, ""};
      return Add({Op::kNeg, Function::kAbs, operand});
    }
    if (Accept("+")) {
      // Unary plus adds no node.
      const int operand = Unary(text);
      if (text) throw LineError{settings::kBasicTypeMismatch, ""};
      return operand;
    }
    return Power(text);
  }
  int Power(bool& text) {
    int left = Primary(text);
    while (Accept("^")) {
      bool right_text = false;
      // The exponent is read by Unary, so ^ groups to the right and takes a sign: 2^3^2 is 2^9 =
      // 512, and 2^-1 is allowed.
      const int right = Unary(right_text);
      if (text || right_text) throw LineError{settings::kBasicTypeMismatch, ""};
      left = Add({Op::kPow, Function::kAbs, left, right});
    }
    return left;
  }

  int Primary(bool& text) {
    // Parentheses and calls nest through here, and a depth above 200 rejects the line. Leave
    // lowers the count on every way out, a thrown LineError included, so depth_ is 0 again for the
    // next line.
    if (++depth_ > 200) throw LineError{settings::kBasicTooDeep, ""};
    struct Leave {
      int& depth;
      ~Leave() { --depth; }
    } leave{depth_};
    const Token token = Peek();
    if (token.kind == Tok::kNumber) {
      Next();
      text = false;
      Node node{Op::kNumber};
      node.value = token.number;
      return Add(node);
    }
    if (token.kind == Tok::kText) {
      Next();
      text = true;
      return TextNode(token.text);
    }
    if (Accept("(")) {
      // Parentheses give back the inner expression's node and add none of their own.
      const int inner = Expression(text);
      Expect(")");
      return inner;
    }
    if (token.kind != Tok::kWord || IsKeyword(token.text)) Unexpected();
    Next();
    // A function name is always a call. Call then demands parentheses unless the function takes no
    // arguments.
    if (const FunctionInfo* function = FindFunction(token.text)) return Call(*function, text);
    text = token.text.back() == '$';
    // An array element and a variable of the same name are separate: A(1) is in an array, A in a
    // slot.
    if (Accept("(")) {
      Node node{text ? Op::kTextElement : Op::kNumElement};
      node.a = ArrayOf(token.text);
      node.b = NumberExpression();
      if (Accept(",")) node.c = NumberExpression();
      Expect(")");
      return Add(node);
    }
    Node node{text ? Op::kTextVar : Op::kNumVar};
    node.a = Slot(token.text, text);
    return Add(node);
  }

  int Call(const FunctionInfo& function, bool& text) {
    const std::string name = function.name;
    // The result type is the function's own, whatever its arguments: LEN(A$) is a number and
    // STR$(5) a text. PI and INKEY$ are the only names with no arguments.
    text = function.text_result;
    if (function.arguments == 0) {
      return Add({name == "PI" ? Op::kPi : Op::kInkey});
    }
    Expect("(");
    Node node{Op::kFunction};
    if (name == "LEN" || name == "ASC" || name == "VAL") {
      node.op = name == "LEN" ? Op::kLen : name == "ASC" ? Op::kAsc : Op::kVal;
      node.a = TextExpression();
    } else if (name == "LEFT$" || name == "RIGHT$") {
      node.op = name == "LEFT$" ? Op::kLeft : Op::kRight;
      node.a = TextExpression();
      Expect(",");
      node.b = NumberExpression();
    } else if (name == "MID$") {
      node.op = Op::kMid;
      node.a = TextExpression();
      Expect(",");
      node.b = NumberExpression();
      // MID$ takes an optional third argument; the others take a fixed count.
      if (Accept(",")) node.c = NumberExpression();
    } else if (name == "STR$" || name == "CHR$") {
      node.op = name == "STR$" ? Op::kStr : Op::kChr;
      node.a = NumberExpression();
    } else if (name == "PEEK") {
      node.op = Op::kPeek;
      node.a = NumberExpression();
    } else {
      // The numeric functions keep kFunction as their op, with fn chosen by name.
      static const std::pair<const char*, Function> kNumeric[] = {
          {"ABS", Function::kAbs}, {"INT", Function::kInt}, {"SQR", Function::kSqr},
          {"SIN", Function::kSin}, {"COS", Function::kCos}, {"TAN", Function::kTan},
          {"ATN", Function::kAtn}, {"EXP", Function::kExp}, {"LOG", Function::kLog},
          {"RND", Function::kRnd}, {"SGN", Function::kSgn}};
      for (const auto& [known, fn] : kNumeric) {
        if (name == known) node.fn = fn;
      }
      node.a = NumberExpression();
    }
    Expect(")");
    return Add(node);
  }

  Compiled& out_;
  int language_;
  std::vector<Diagnostic>& errors_;
  std::vector<Token> tokens_;
  std::size_t at_ = 0;
  int line_ = 0;
  int depth_ = 0;
  std::map<std::string, int> labels_;
  std::vector<PendingJump> jumps_;
  std::vector<OpenFor> open_fors_;
};

}  // namespace

// Run-time errors are worded with the same formatting as compile errors.
Diagnostic MakeRunError(int language, int line, int message, const std::string& argument) {
  return Compiler::MakeError(language, line, message, argument);
}

// Only Compile makes a Program, and every Program it makes has a Compiled part.
Program::Program() : compiled_(std::make_unique<Compiled>()) {}
Program::Program(Program&&) noexcept = default;
Program& Program::operator=(Program&&) noexcept = default;
Program::~Program() = default;

std::size_t Program::Size() const { return compiled_->statements.size(); }

Program Program::Compile(std::string_view source, int language_base) {
  Program program;
  // The text as cp1250: UTF-8 converted, anything else taken as it is.
  if (source.size() >= 3 && source.substr(0, 3) == "\xEF\xBB\xBF") source.remove_prefix(3);
  // Text that is not well-formed UTF-8 is kept byte for byte, as cp1250.
  const std::string text = IsUtf8(source) ? text::Utf8ToCp1250(source) : std::string(source);
  std::vector<std::string> lines;
  std::string line;
  // CR LF counts as one break, and so does a lone CR or LF. Empty lines are kept, so each line of
  // the source keeps its number in errors and labels.
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(std::move(line));
      line.clear();
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      line += c;
    }
  }
  // Text after the last break is a line, and a final break adds no empty line.
  if (!line.empty()) lines.push_back(std::move(line));
  // With too many lines there is one error, at the first line past the limit, and nothing is
  // compiled.
  if (lines.size() > kMaxLines) {
    program.errors_.push_back(
        MakeRunError(language_base, static_cast<int>(kMaxLines) + 1, settings::kBasicProgramTooLong, ""));
    return program;
  }
  Compiler(*program.compiled_, language_base, program.errors_).Compile(lines);
  // Errors found after the lines, such as open FORs and missing targets, are added last. The
  // stable sort puts every error in line order and keeps the errors of one line in the order they
  // were found.
  std::stable_sort(program.errors_.begin(), program.errors_.end(),
                   [](const Diagnostic& a, const Diagnostic& b) { return a.line < b.line; });
  return program;
}

}  // namespace program::basic
