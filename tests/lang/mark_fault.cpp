// Marks that break a rule, one per TORVAK_MARK_FAULT: each must fail to compile, the compiler
// naming the rule.
#include "lang/message.h"

namespace torvak {

#if TORVAK_MARK_FAULT == 1
constexpr Message kTooWide = screenText(22, "Opgeslagen spel hervatten? (J/N)");
#elif TORVAK_MARK_FAULT == 2
constexpr Message kValueTooWide = screenText(10, "Speler {1}", 4);
#elif TORVAK_MARK_FAULT == 3
constexpr Message kNoWidthForPlaceholder = screenText(25, "Speler {1}");
#elif TORVAK_MARK_FAULT == 4
constexpr Message kPlaceholderTwice = screenText(25, "{1} en {1}", 3);
#elif TORVAK_MARK_FAULT == 5
constexpr Message kStrayBrace = screenText(25, "Speler {x}");
#elif TORVAK_MARK_FAULT == 6
constexpr Message kControlCharacter = screenText(25, "Twee\nregels");
#elif TORVAK_MARK_FAULT == 7
constexpr Message kLowerCaseKey = screenKey("yes/no question", "j");
#elif TORVAK_MARK_FAULT == 8
constexpr Message kKeyWithoutScreen = screenKey("", "J");
#else
constexpr Message kFits = screenText(25, "Speler {1}", 1);
#endif

}  // namespace torvak
