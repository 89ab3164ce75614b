/*
 * Turns UTF-16 input that arrives in arbitrary pieces into UTF-8. takeTyped appends to lines.ready
 * and keeps in lines.carried a last unit whose meaning depends on the next piece, so the same
 * TypedLines must be passed for each piece in order. completeUtf8 does the matching job for UTF-8
 * text: it tells how many bytes can be used without splitting a character at the end.
 */
#include "typed_lines.h"

namespace {

constexpr char16_t endOfInputKey = 0x1A;  // Ctrl-Z
constexpr char32_t replacement = 0xFFFD;

bool isHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

void appendUtf8(std::string& text, char32_t code) {
  auto byte = [&text](char32_t bits) { text += static_cast<char>(bits); };
  if (code < 0x80) {
    byte(code);
  } else if (code < 0x800) {
    byte(0xC0 | (code >> 6));
    byte(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    byte(0xE0 | (code >> 12));
    byte(0x80 | ((code >> 6) & 0x3F));
    byte(0x80 | (code & 0x3F));
  } else {
    byte(0xF0 | (code >> 18));
    byte(0x80 | ((code >> 12) & 0x3F));
    byte(0x80 | ((code >> 6) & 0x3F));
    byte(0x80 | (code & 0x3F));
  }
}

}  // namespace

void takeTyped(TypedLines& lines, std::u16string_view typed) {
  std::u16string units = lines.carried + std::u16string(typed);
  lines.carried.clear();
  // A high surrogate may pair with the next piece's first unit, and a carriage return may belong
  // to a line feed there, so either waits.
  if (!units.empty() && (isHighSurrogate(units.back()) || units.back() == u'\r')) {
    lines.carried = units.back();
    units.pop_back();
  }
  for (std::size_t at = 0; at < units.size() && !lines.ended; ++at) {
    char32_t unit = units[at];
    if (lines.atLineStart && unit == endOfInputKey) {
      lines.ended = true;
      break;
    }
    lines.atLineStart = unit == u'\n';
    bool pairs = at + 1 < units.size() && isLowSurrogate(units[at + 1]);
    if (unit == u'\r' && at + 1 < units.size() && units[at + 1] == u'\n') {
      continue;
    }
    if (isHighSurrogate(unit) && pairs) {
      char32_t low = units[++at];
      // For example, D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
      appendUtf8(lines.ready, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
    } else if (isHighSurrogate(unit) || isLowSurrogate(unit)) {
      appendUtf8(lines.ready, replacement);
    } else {
      appendUtf8(lines.ready, unit);
    }
  }
}

// For example, 'a' E2 82 gives 1: the lead E2 needs three bytes and only two are there.
std::size_t completeUtf8(std::string_view text) {
  for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
    auto byte = static_cast<unsigned char>(text[text.size() - back]);
    if ((byte & 0xC0) == 0x80) {
      continue;  // a continuation byte: its lead is further back
    }
    std::size_t needed = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    return back < needed ? text.size() - back : text.size();
  }
  return text.size();
}
