// The geometry calculator, translated statement by statement. Its texts are
// the program's own Czech literals (UTF-8 here, converted to cp1250 once).
// Arithmetic runs in long double, the widest the machine has, and each result
// is stored as a double, as the dialect's variables are.
#include "program/talvorprog.h"

#include <map>
#include <string>

#include "base/cp1250.h"

namespace program {
namespace {

using runtime::TalvorCommands;
using Real = long double;

// Each result that involves π uses this constant, rounded to long double, and 2π and 4π are folded
// from it at compile time, so a formula multiplies by a single constant instead of by 2 or 4 and π
// in turn.
constexpr Real kPi = 3.14159265358979323846264338327950288L;
constexpr Real kTwoPi = 2 * kPi;
constexpr Real kFourPi = 4 * kPi;

// A literal converted to cp1250 once, on first use.
const std::string& Cz(const char* utf8) {
  // The cache is keyed by the literal's address, not its text, so each literal is converted once,
  // on first use. Entries are never erased and std::map nodes do not move, so the returned
  // reference stays valid for the rest of the run.
  static std::map<const char*, std::string> converted;
  auto found = converted.find(utf8);
  if (found == converted.end()) found = converted.emplace(utf8, text::Utf8ToCp1250(utf8)).first;
  return found->second;
}

// All menus share this message, and each of them repeats after it.
constexpr const char* kWrongChoice = "napsal jsi špatné číslo.";
constexpr const char* kFigureMenu =
    "1 =čtverec, 2 =obdélník, 3 =pravoúhlý trojúhelník, 4 =rovnoběžník, 5 =lichoběžník, 6 "
    "=kružnice";
constexpr const char* kSolidMenu =
    "1 =krychle, 2 =kvádr, 3 =trojboký hranol s podstavou pravoúhlého trojúhelníka, 4 =čtyřboký "
    "hranol s podstavou rovnoběžníka, 5 =čtyřboký hranol s podstavou lichoběžníka, 6 =válec, 7 "
    "=kužel, 8 =koule";
constexpr const char* kSquareUnits = "centimetrů čtverečních.";
constexpr const char* kUnits = "centimetrů.";
constexpr const char* kCubicUnits = "centimetrů krychlových.";

// The dialect's variables A to E and R live here as doubles. Each step method plays one screen of
// the program and returns the step that follows, and Run drives them until one returns kDone.
class Calculator {
 public:
  explicit Calculator(TalvorCommands& rt) : rt_(rt) {}
  void Run();

 private:
  // Each value except kDone names the method Run calls next, and kDone ends Run's loop.
  enum class Step { kMain, kPlane, kArea, kPerimeter, kSolid, kVolume, kSurface, kEnd, kDone };

  void Show(const char* text) { rt_.PrintText(Cz(text), runtime::kNewLine); }
  void Ask(const char* prompt, double& variable) {
    Show(prompt);
    rt_.InputNumber(variable, 0);
  }
  // All three parts are printed on one line: the kStay prints keep the caption, R and the units
  // together, and the units end the line.
  void Result(const char* caption, const char* units) {
    rt_.PrintText(Cz(caption), runtime::kStay);
    rt_.PrintNumber(runtime::kStay, R);
    rt_.PrintText(Cz(units), runtime::kNewLine);
  }
  // The row of a menu for a choice: 0 when it names none.
  static int Row(double choice, int rows) {
    for (int row = 1; row <= rows; ++row) {
      if (choice == row) return row;
    }
    return 0;
  }

  // Asks for a figure: its row; the square for a negative or fractional
  // choice; 0 after the wrong-choice message for 0 or more than 6.
  int FigureChoice() {
    Show(kFigureMenu);
    rt_.InputNumber(A, 0);
    const int row = Row(A, 6);
    if (row != 0) return row;
    // The choice is traced through the cases. 2.5 and -3 match no row, but are neither 0 nor above
    // 6, so they give the square. 7 and 6.5 are above 6, so they show the message and give 0,
    // which makes the caller repeat its menu.
    if (A == 0 || A > 6) {
      Show(kWrongChoice);
      return 0;
    }
    return 1;
  }

  Step Main();
  Step Plane();
  Step Area();
  Step Perimeter();
  Step Solid();
  Step Volume();
  Step Surface();
  Step End();

  TalvorCommands& rt_;
  // A is both the menu choice and the first operand, so every menu read overwrites it. R keeps the
  // last result across calculations and starts at 0.
  double A = 0, B = 0, C = 0, D = 0, E = 0, R = 0;
};

void Calculator::Run() {
  Show("tento program slouží k výpočtu obsahu a obvodu obrazců nebo k výpočtu objemu a povrchu "
       "těles.");
  Show("všechny délky zadávej v centimetrech.");
  // Run returns only when a step returns kDone, which End alone does.
  Step step = Step::kMain;
  while (step != Step::kDone) {
    switch (step) {
      case Step::kMain: step = Main(); break;
      case Step::kPlane: step = Plane(); break;
      case Step::kArea: step = Area(); break;
      case Step::kPerimeter: step = Perimeter(); break;
      case Step::kSolid: step = Solid(); break;
      case Step::kVolume: step = Volume(); break;
      case Step::kSurface: step = Surface(); break;
      case Step::kEnd: step = End(); break;
      // This case cannot occur inside the loop. It keeps every enumerator in the switch.
      case Step::kDone: break;
    }
  }
}

Calculator::Step Calculator::Main() {
  Show("1 =obrazec, 2 =těleso");
  Show(" ");
  rt_.InputNumber(A, 0);
  // Only exactly 1 or 2 leaves this menu. Any other value, 1.5 included, shows the message and
  // asks again.
  if (A == 1) return Step::kPlane;
  if (A == 2) return Step::kSolid;
  Show(kWrongChoice);
  return Step::kMain;
}

Calculator::Step Calculator::Plane() {
  Show("1 =obsah, 2 =obvod");
  rt_.InputNumber(A, 0);
  if (A == 1) return Step::kArea;
  if (A == 2) return Step::kPerimeter;
  Show(kWrongChoice);
  return Step::kPlane;
}

Calculator::Step Calculator::Area() {
  const int row = FigureChoice();
  // A wrong choice repeats the figure menu, not the area/perimeter menu.
  if (row == 0) return Step::kArea;
  switch (row) {
    case 1:
      Ask("zadej stranu čtverce", A);
      // The first operand is widened to long double before any operation, so every product and sum
      // is carried in long double and rounded to double once, when stored in R.
      R = static_cast<double>(Real(A) * A);
      Result("obsah čtverce je ", kSquareUnits);
      break;
    case 2:
      Ask("zadej délku obdélníka", A);
      Ask("zadej šířku obdélníka", B);
      R = static_cast<double>(Real(A) * B);
      Result("obsah obdélníka je ", kSquareUnits);
      break;
    case 3:
      Ask("zadej základnu pravoúhlého trojúhelníka", A);
      Ask("zadej výšku pravoúhlého trojúhelníka", B);
      R = static_cast<double>(Real(A) * B / 2);
      Result("obsah pravoúhlého trojúhelníka je ", kSquareUnits);
      break;
    case 4:
      Ask("zadej základnu rovnoběžníka", A);
      Ask("zadej výšku rovnoběžníka", B);
      R = static_cast<double>(Real(A) * B);
      Result("obsah rovnoběžníka je ", kSquareUnits);
      break;
    case 5:
      Ask("zadej první základnu lichoběžníka", A);
      Ask("zadej druhou základnu lichoběžníka", B);
      Ask("zadej výšku lichoběžníka", C);
      // A trapezoid with bases 3 and 5 and height 4 gives (3 + 5) × 4 / 2 = 16.
      R = static_cast<double>((Real(A) + B) * C / 2);
      Result("obsah lichoběžníka je ", kSquareUnits);
      break;
    case 6:
      Ask("zadej poloměr kružnice", A);
      // kPi is long double, so the left-to-right product stays in long double. A radius of 2 gives
      // 4π ≈ 12.566.
      R = static_cast<double>(kPi * A * A);
      Result("obsah kružnice je ", kSquareUnits);
      break;
  }
  return Step::kEnd;
}

Calculator::Step Calculator::Perimeter() {
  const int row = FigureChoice();
  // As in Area, a wrong choice returns to this same step.
  if (row == 0) return Step::kPerimeter;
  switch (row) {
    case 1:
      Ask("zadej stranu čtverce", A);
      R = static_cast<double>(Real(A) * 4);
      Result("obvod čtverce je ", kUnits);
      break;
    case 2:
      Ask("zadej délku obdélníka", A);
      Ask("zadej šířku obdélníka", B);
      R = static_cast<double>((Real(A) + B) * 2);
      Result("obvod obdélníka je ", kUnits);
      break;
    case 3:
      Ask("zadej první stranu pravoúhlého trojúhelníka", A);
      Ask("zadej druhou stranu pravoúhlého trojúhelníka", B);
      Ask("zadej třetí stranu pravoúhlého trojúhelníka", C);
      // The three sides are summed as given: 3, 4 and 5 give 12.
      R = static_cast<double>(Real(A) + B + C);
      Result("obvod pravoúhlého trojúhelníka je ", kUnits);
      break;
    case 4:
      Ask("zadej první stranu rovnoběžníka", A);
      Ask("zadej druhou stranu rovnoběžníka", B);
      R = static_cast<double>((Real(A) + B) * 2);
      Result("obvod rovnoběžníka je ", kUnits);
      break;
    case 5:
      Ask("zadej první stranu lichoběžníka", A);
      Ask("zadej druhou stranu lichoběžníka", B);
      Ask("zadej třetí stranu lichoběžníka", C);
      Ask("zadej čtvrtou stranu lichoběžníka", D);
      R = static_cast<double>(Real(A) + B + C + D);
      Result("obvod lichoběžníka je ", kUnits);
      break;
    case 6:
      Ask("zadej poloměr kružnice", A);
      // A radius of 1 gives 2π ≈ 6.2832.
      R = static_cast<double>(kTwoPi * A);
      Result("obvod kružnice je ", kUnits);
      break;
  }
  return Step::kEnd;
}

Calculator::Step Calculator::Solid() {
  Show("1 =objem, 2 =povrch");
  rt_.InputNumber(A, 0);
  // Only exactly 1 or 2 leaves this menu. Any other value repeats it after the message.
  if (A == 1) return Step::kVolume;
  if (A == 2) return Step::kSurface;
  Show(kWrongChoice);
  return Step::kSolid;
}

Calculator::Step Calculator::Volume() {
  Show(kSolidMenu);
  rt_.InputNumber(A, 0);
  // Row gives 0 for any choice that is not a whole number from 1 to 8. Such a choice, like 1,
  // falls to the default and computes the cube without a wrong-choice message, so this menu is
  // never asked again.
  switch (Row(A, 8)) {
    case 2:
      Ask("zadej délku podstavy kvádru", A);
      Ask("zadej šířku podstavy kvádru", B);
      Ask("zadej výšku kvádru", C);
      R = static_cast<double>(Real(A) * B * C);
      Result("objem kvádru je ", kCubicUnits);
      break;
    case 3:
      Ask("zadej základnu podstavy trojbokého hranolu", A);
      Ask("zadej výšku podstavy trojbokého hranolu", B);
      Ask("zadej výšku trojbokého hranolu", C);
      // The triangle base's area times the prism height: 3, 4 and 10 give 3 × 4 / 2 × 10 = 60.
      R = static_cast<double>(Real(A) * B / 2 * C);
      Result("objem trojbokého hranolu s podstavou pravoúhlého trojúhelníka je ", kCubicUnits);
      break;
    case 4:
      Ask("zadej délku podstavy čtyřbokého hranolu", A);
      Ask("zadej výšku podstavy čtyřbokého hranolu", B);
      Ask("zadej výšku čtyřbokého hranolu", C);
      R = static_cast<double>(Real(A) * B * C);
      Result("objem čtyřbokého hranolu s podstavou rovnoběžníka je ", kCubicUnits);
      break;
    case 5:
      Ask("zadej spodní základnu podstavy čtyřbokého hranolu", A);
      Ask("zadej horní základnu podstavy čtyřbokého hranolu", B);
      Ask("zadejvýšku podstavy čtyřbokého hranolu", C);
      Ask("zadej výšku čtyřbokého hranolu", E);
      // E holds the prism height here: bases 2 and 4, base height 3 and height 5 give (2 + 4) × 3
      // / 2 × 5 = 45.
      R = static_cast<double>((Real(A) + B) * C / 2 * E);
      Result("objem čtyřbokého hranolu s podstavou lichoběžníka je ", kCubicUnits);
      break;
    case 6:
      Ask("zadej poloměr podstavy válce", A);
      Ask("zadej výšku válce", B);
      R = static_cast<double>(kPi * A * A * B);
      Result("objem válce je ", kCubicUnits);
      break;
    case 7:
      Ask("zadej poloměr podstavy kužele", A);
      Ask("zadej výšku kužele", B);
      // A third of the cylinder's volume: radius 3 and height 4 give 12π ≈ 37.70.
      R = static_cast<double>(kPi * A * A * B / 3);
      Result("objem kužele je ", kCubicUnits);
      break;
    case 8:
      Ask("zadej poloměr koule", A);
      // A radius of 3 gives 4π × 27 / 3 = 36π ≈ 113.10.
      R = static_cast<double>(kFourPi * A * A * A / 3);
      Result("objem koule je ", kCubicUnits);
      break;
    default:  // 1 and every other value: the cube
      Ask("zadej hranu krychle", A);
      R = static_cast<double>(Real(A) * A * A);
      Result("objem krychle je ", kCubicUnits);
      break;
  }
  return Step::kEnd;
}

Calculator::Step Calculator::Surface() {
  Show(kSolidMenu);
  rt_.InputNumber(A, 0);
  switch (Row(A, 8)) {
    case 2:
      Ask("zadej délku podstavy kvádru", A);
      Ask("zadej šířku podstavy kvádru", B);
      Ask("zadej výšku kvádru", C);
      // A 2 × 3 × 4 cuboid gives 12 + 16 + 24 = 52.
      R = static_cast<double>(Real(A) * B * 2 + Real(A) * C * 2 + Real(B) * C * 2);
      Result("povrch kvádru je ", kSquareUnits);
      break;
    case 3:
      Ask("zadej základnu podstavy trojbokého hranolu", A);
      Ask("zadej výšku podstavy trojbokého hranolu", B);
      Ask("zadej výšku trojbokého hranolu", C);
      // The computed value is A × B for the two bases plus three faces of A × C: 3, 4 and 10 give
      // 12 + 90 = 102.
      R = static_cast<double>(Real(A) * B * 2 / 2 + 3 * Real(A) * C);
      Result("povrch trojbokého hranolu s podstavou pravoúhlého trojúhelníka je ", kSquareUnits);
      break;
    case 4:
      // The program has no formula for this solid: it prints R as it stands.
      Ask("zadej základnu podstavy čtyřbokého hranolu", A);
      Ask("zadej výšku podstavy čtyřbokého hranolu", B);
      // R holds the last result computed in this run, or 0 if nothing has been computed yet.
      Result("povrch čtyřbokého hranolu s podstavou rovnoběžníka je ", kSquareUnits);
      break;
    case 6:
      Ask("zadej poloměr podstavy válce", A);
      Ask("zadej výšku válce", B);
      // A radius of 1 and a height of 1 give 2π + 2π ≈ 12.566.
      R = static_cast<double>(kTwoPi * A * A + kTwoPi * A * B);
      Result("povrch válce je ", kSquareUnits);
      break;
    case 7:
      Ask("zadej poloměr podstavy kužele", A);
      Ask("zadej stranu kužele", B);
      // The base plus the side: radius 3 and side 5 give 9π + 15π = 24π ≈ 75.40.
      R = static_cast<double>(kPi * A * A + kPi * A * B);
      Result("povrch kužele je ", kSquareUnits);
      break;
    default:  // 1, 5, 8 and every other value: the cube
      Ask("zadej hranu krychle", A);
      // An edge of 2 gives 24.
      R = static_cast<double>(6 * Real(A) * A);
      Result("povrch krychle je ", kSquareUnits);
      break;
  }
  return Step::kEnd;
}

Calculator::Step Calculator::End() {
  Show("chceš ukončit program? 0 =ano, 1 =ne");
  rt_.InputNumber(A, 0);
  if (A == 0) {
    Show("konec programu.");
    return Step::kDone;
  }
  if (A == 1) return Step::kMain;
  // Non-whole answers above 1, such as 1.5, also show the message and ask again.
  if (A > 1) {
    Show(kWrongChoice);
    return Step::kEnd;
  }
  return Step::kDone;  // below 1 and not 0: the program just ends
}

}  // namespace

// A fresh Calculator per call, so every variable starts at 0 for each run.
void RunProgram(TalvorCommands& rt) { Calculator(rt).Run(); }

}  // namespace program
