// A text the game shows, in English, Italian and Spanish. A translation left
// empty shows the English text, as every untranslated text does.
#pragma once

#include <string_view>

namespace tb {

struct Texts {
  std::string_view en, it = {}, es = {};
};

// The text for g_LanguageSelected: 1 Italian, 2 Spanish, anything else English.
constexpr std::string_view InLanguage(const Texts& t, double language) {
  if (language == 1 && !t.it.empty()) return t.it;
  if (language == 2 && !t.es.empty()) return t.es;
  return t.en;
}

}  // namespace tb
