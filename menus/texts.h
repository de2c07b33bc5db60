// Texts shown by language: English, Italian, Spanish. A text without a
// translation of its own (empty or null) shows the English one.
#pragma once

#include <array>

namespace tb {

using Texts = std::array<const char*, 3>;

// 0 English, 1 Italian, 2 Spanish; any other value reads as English.
inline int LanguageIndex(double language) {
  if (language == 1) return 1;
  if (language == 2) return 2;
  return 0;
}

inline const char* InLanguage(const Texts& t, double language) {
  const char* s = t[static_cast<size_t>(LanguageIndex(language))];
  return s && *s ? s : (t[0] ? t[0] : "");
}

}  // namespace tb
