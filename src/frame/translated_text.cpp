#include "frame/translated_text.h"

#include "console/cp437.h"
#include "lang/translation.h"

namespace torvak {

std::string textOf(const Program& program, const Message& message,
                   std::initializer_list<std::string_view> values) {
  // Converted before filling: the values are screen bytes, not UTF-8.
  return fillPlaceholders(cp437(translate(program.language, message)), values);
}

}  // namespace torvak
