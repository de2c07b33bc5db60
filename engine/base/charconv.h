// Doubles to and from text exactly as std::to_chars and std::from_chars do
// in their plain form (shortest round trip; the general format), for
// standard libraries that lack the floating-point overloads (the web's).
// The save file and the state dump hold numbers in this form, so every
// edition must write the same bytes for the same value.
#pragma once

#include <charconv>

namespace eng {

// The shortest text that reads back as `v`: fixed or scientific, whichever
// is shorter, fixed on a tie; "inf", "-inf", "nan", "-nan" otherwise.
std::to_chars_result shortest_chars(char* first, char* last, double v);
// The longest prefix in the general format: an optional '-', digits with an
// optional point and exponent, or inf, infinity, nan, nan(...) in any case.
// No leading space, '+' or hexadecimal. `v` is left alone unless the result
// has no error; a value out of a double's range is result_out_of_range.
std::from_chars_result parse_chars(const char* first, const char* last, double& v);

}  // namespace eng
