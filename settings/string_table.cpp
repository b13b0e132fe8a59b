/*
 * Holds the interface strings of every language in one table keyed by language base plus string
 * number, and serves them in cp1250. Table converts the UTF-8 literals once, on first use.
 * GetString adds base and number and looks the sum up. ListLanguages finds languages by probing
 * each multiple of 1000 for the name string at offset 0. Every language uses the same offsets, so
 * a string added to one language needs the same offset in each other language.
 */
#include "settings/string_table.h"

#include <map>

#include "base/cp1250.h"

namespace settings {
namespace {

// One string: its full id (language base plus number) and its UTF-8 text.
struct Entry {
  int id;
  const char* utf8;
};

// Ids must be unique, because Table assigns by id and a repeated id keeps only its last text.
// Offset 0 of each block is the language's own name. A block is listed only if it starts at a
// multiple of 1000 and every lower multiple from 1000 up also has a name.
constexpr Entry kEntries[] = {
    {1000, "Čeština"},
    {1001, "Překladač Talvor Basicu"},
    {1002, "&Program"},
    {1003, "&Spustit"},
    {1004, "Na&stavení"},
    {1005, "Prostř&edí"},
    {1006, "Provedené změny se projeví až poté, co znovu spustíte program."},
    {1007, "&Ok"},
    {1008, "Zrušit"},
    {1009, "&jazyk"},
    {1010, "Nastavení prostředí"},
    {1011, "Nastavení hlasu"},
    {1012, "&Hlasy"},
    {1013, "&Výška"},
    {1014, "&Rychlost"},
    {1015, "Hla&sitost"},
    {1016, "Zvolit hl&as"},
    {1017, "Za&vřít"},
    {1018, "Používání hlasu není povoleno. Povolit jej můžete v menu Nastavení/Zvuky."},
    {1019, "Hlas vybrán."},
    {1020, "&Zvuky"},
    {1021, "Nastavení zvuků"},
    {1022, "Povolit &hlas"},
    {1023, "Vlož data"},
    {1024, "czech"},
    {1025, "hotovo"},
    {1026, "Obrazovka"},
    {1027, "Používat hlas SA&PI5"},
    {1028, "H&lasitost zvuků"},
    {1029, "prázdný řádek"},
    {1030, "konec obrazovky"},
    {1031, "řádek"},
    {1032, "sloupec"},
    {1033, "Kon&ec"},
    {1034, "Ná&pověda"},
    {1035, "O progr&amu"},
    {1036, "O programu"},
    {1037, "verze"},
    {1038, "&Hlas"},
    {1039, "Zvuky &Talvoru"},
    {1040, "Nelze povolit hlas. Žádné hlasy nejsou k dispozici."},
    {1041, "Obrazovka je plná."},
    {1042, "Nelze nalézt soubor"},
    {1043, "Nelze nalézt hlas uvedený v ini souboru:"},
    {1044, "Prosím přepiš"},
    {1045, "U&končit program"},
    {1046, "&Braillská klávesnice"},
    // The program's own strings, beyond the original table.
    {1047, "Systémový hlas není k dispozici. Místo něj mluví vestavěný hlas."},
    {1048, "Braillská tabulka má víc záznamů, než program pojme. Nadbytečné byly vynechány."},
    {1049, "zaškrtnuto"},
    {1050, "nezaškrtnuto"},
    {1051, "mínus"},
    {1052, "Napiš odpověď a stiskni Enter, nebo zvol Ukončit program."},
    {1053, "Program spustíš klávesami Ctrl+S."},
    {1054, "nedostupné"},
    {1055, "Ctrl"},
    {1056, "Soubor %s nelze přečíst."},
    {1057, "Do souboru %s nelze zapsat."},
    {1058, "Soubor nebyl nalezen."},
    {1059, "Nedostatek paměti."},
    {1060, "Přístup byl odepřen."},
    {1061, "Je to složka."},
    {1062, "Není to obyčejný soubor."},
    {1063, "Soubor je příliš velký."},
    {1064, "Disk je plný."},
    {1065, "Disk je jen pro čtení."},
    {1066, "číslo"},
    {1067, "velké"},
    {2000, "English"},
    {2001, "Talvor Basic Zavozavezer"},
    {2002, "&Program"},
    {2003, "&Start"},
    {2004, "&Settings"},
    {2005, "&Environment"},
    {2006, "Your changes will be applied after you restart the program."},
    {2007, "&OK"},
    {2008, "Cancel"},
    {2009, "&Language"},
    {2010, "environment settings"},
    {2011, "Voice settings"},
    {2012, "&Voices"},
    {2013, "&Pitch"},
    {2014, "&Speed"},
    {2015, "Vo&lume"},
    {2016, "&Choose voice"},
    {2017, "&Close"},
    {2018, "The voice is turned off. You can turn it on in the Sounds dialog, menu Settings"},
    {2019, "Voice selected."},
    {2020, "&Sounds"},
    {2021, "Sounds settings"},
    {2022, "Use the &voice"},
    {2023, "Enter data"},
    {2024, "english"},
    {2025, "ready"},
    {2026, "Screen"},
    {2027, "Use SA&PI5 voice"},
    {2028, "Sound vo&lume"},
    {2029, "empty line"},
    {2030, "end of screen"},
    {2031, "line"},
    {2032, "column"},
    {2033, "&Exit"},
    {2034, "Hel&p"},
    {2035, "&About"},
    {2036, "About"},
    {2037, "version"},
    {2038, "&Voice"},
    {2039, "&Talvor sounds"},
    {2040, "Can't allow voice, no voices are available"},
    {2041, "The screen is full."},
    {2042, "Can't find the file"},
    {2043, "Can't find the voice specified in the ini file:"},
    {2044, "Please retype"},
    {2045, "E&xit program"},
    {2046, "&Braille keyboard"},
    {2047, "The system voice is not available. The built-in voice speaks instead."},
    {2048,
     "The Braille table holds more entries than the program can take. The rest were left out."},
    {2049, "checked"},
    {2050, "not checked"},
    {2051, "minus"},
    {2052, "Type the answer and press Enter, or choose Exit program."},
    {2053, "Press Ctrl+S to start."},
    {2054, "unavailable"},
    {2055, "Ctrl"},
    {2056, "Unable to read %s."},
    {2057, "Unable to write to %s"},
    {2058, "File not found"},
    {2059, "Out of memory."},
    {2060, "Permission denied."},
    {2061, "It is a folder."},
    {2062, "It is not a regular file."},
    {2063, "The file is too large."},
    {2064, "The disk is full."},
    {2065, "The disk is read-only."},
    {2066, "number"},
    {2067, "capital"},
    {3000, "Slovenčina"},
    {3001, "Prekladač Talvor Basicu"},
    {3002, "&Program"},
    {3003, "&Spustiť"},
    {3004, "Na&stavenia"},
    {3005, "Prostr&edie"},
    {3006, "Vykonané zmeny sa prejavia až po najbližšom spustení programu."},
    {3007, "&Ok"},
    {3008, "Zrušiť"},
    {3009, "&jazyk"},
    {3010, "Nastavenie prostredia"},
    {3011, "Nastavenie hlasu"},
    {3012, "&Hlasy"},
    {3013, "&Výška"},
    {3014, "&Rýchlosť"},
    {3015, "Hla&sitosť"},
    {3016, "Zvoliť hl&as"},
    {3017, "Za&vrieť"},
    {3018, "Používanie hlasu nie je povolené. Povoliť ho môžete v menu Nastavenia/Zvuky."},
    {3019, "Hlas vybratý."},
    {3020, "&Zvuky"},
    {3021, "Nastavenie zvukov"},
    {3022, "Povoliť &hlas"},
    {3023, "Vlož data"},
    {3024, "slovak"},
    {3025, "hotovo"},
    {3026, "Obrazovka"},
    {3027, "Používať hlas SA&PI5"},
    {3028, "H&lasitosť zvukov"},
    {3029, "prázdny riadok"},
    {3030, "koniec obrazovky"},
    {3031, "riadok"},
    {3032, "stĺpec"},
    {3033, "Koni&ec"},
    {3034, "&Pomoc"},
    {3035, "O progr&ame"},
    {3036, "O programe"},
    {3037, "verzia"},
    {3038, "&Hlas"},
    {3039, "Zvuky &Talvoru"},
    {3040, "Nie je možné povoliť hlas. Žiadne hlasy nie sú k dispozícii."},
    {3041, "Obrazovka je plná."},
    {3042, "Nie je možné nájsť súbor"},
    {3043, "Nie je možné nájsť hlas, uvedený v ini súbore:"},
    {3044, "Prosím prepíš"},
    {3045, "U&končiť program"},
    {3046, "&Braillská klávesnica"},
    {3047, "Systémový hlas nie je k dispozícii. Namiesto neho hovorí vstavaný hlas."},
    {3048, "Braillova tabuľka má viac záznamov, než program pojme. Nadbytočné boli vynechané."},
    {3049, "začiarknuté"},
    {3050, "nezačiarknuté"},
    {3051, "mínus"},
    {3052, "Napíš odpoveď a stlač Enter, alebo zvoľ Ukončiť program."},
    {3053, "Program spustíš klávesmi Kontrol+S."},
    {3054, "nedostupné"},
    {3055, "Kontrol"},
    {3056, "Súbor %s nie je možné prečítať."},
    {3057, "Do súboru %s nie je možné zapísať."},
    {3058, "Súbor sa nenašiel."},
    {3059, "Nedostatok pamäte."},
    {3060, "Prístup bol zamietnutý."},
    {3061, "Je to priečinok."},
    {3062, "Nie je to obyčajný súbor."},
    {3063, "Súbor je príliš veľký."},
    {3064, "Disk je plný."},
    {3065, "Disk je len na čítanie."},
    {3066, "číslo"},
    {3067, "veľké"},
};

// The table in cp1250, converted once.
const std::map<long long, std::string>& Table() {
  // A function-local static is initialized once, on the first call, and C++ makes that
  // initialization thread-safe.
  static const std::map<long long, std::string> table = [] {
    std::map<long long, std::string> converted;
    // Converted here once, so each GetString call is just a lookup and a copy.
    for (const Entry& entry : kEntries) converted[entry.id] = text::Utf8ToCp1250(entry.utf8);
    return converted;
  }();
  return table;
}

// The longest string GetString returns, in cp1250 bytes; longer texts are cut, not rejected.
constexpr std::size_t kMaxLength = 255;

}  // namespace

std::string LanguageCode(int language_base) {
  // The codes follow the LanguageBase values: 2000 gives "en" and 3000 gives "sk". Every other
  // value, 1000 and unknown bases included, gives "cs".
  switch (language_base) {
    case 2000:
      return "en";
    case 3000:
      return "sk";
    default:
      return "cs";
  }
}

// Example: base 2000 and number 25 look up id 2025, the English "ready". An id with no entry, such
// as base 4000 with any number, gives an empty string instead of failing.
std::string TResourceLocalizer::GetString(int language_base, int number) {
  // The sum is formed in long long, so a large base plus number cannot overflow int before the
  // lookup.
  const auto found = Table().find(static_cast<long long>(language_base) + number);
  if (found == Table().end()) return {};
  // substr copies at most 255 bytes; a shorter string comes back whole.
  return found->second.substr(0, kMaxLength);
}

// The list is cleared first, so no earlier entries survive.
void TResourceLocalizer::ListLanguages(std::vector<std::pair<std::string, int>>& list) {
  list.clear();
  // Probes 1000, 2000, 3000 and then 4000. With this table three languages are listed, each paired
  // with its base, and the missing name at 4000 ends the loop.
  for (int id = 1000;; id += 1000) {
    std::string name = GetString(id, 0);
    // An empty name ends the scan, so a language whose name string were empty would hide itself
    // and every block above it.
    if (name.empty()) return;
    list.emplace_back(std::move(name), id);
  }
}

}  // namespace settings
