/*
 * Replays terminal output on a grid of rows and gives back the text left there. shownText walks
 * the bytes once, printing, moving the cursor or erasing on one Screen, and hands control
 * sequences to controlSequence, which returns how many bytes to skip. The rows grow whenever the
 * cursor moves down, so the cursor's row exists at each step.
 */
#include "screen.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

struct Row {
  std::vector<std::string> characters;  // a column's each, in its UTF-8 bytes
  bool wrapped = false;                 // the text went on into the next row
};

class Screen {
 public:
  explicit Screen(int columns) : columns_(static_cast<std::size_t>(columns)), rows_(1) {}

  void put(std::string character) {
    // The column may equal the width once the last cell is filled, as the wrap waits for the next
    // character. At 3 columns "abcd" puts d in column 0 of the next row, while "abc" alone leaves
    // its row unwrapped.
    if (column_ == columns_) {
      rows_[row_].wrapped = true;
      moveDown(1);
      column_ = 0;
    }
    std::vector<std::string>& cells = rows_[row_].characters;
    // Columns the cursor jumped over become blanks: an a, three columns right, then a b fills
    // cells 0 to 4.
    if (cells.size() <= column_) cells.resize(column_ + 1, " ");
    cells[column_] = std::move(character);
    ++column_;
  }

  void carriageReturn() { column_ = 0; }
  void lineFeed() { moveDown(1); }
  void left(std::size_t count) { column_ = column_ > count ? column_ - count : 0; }
  void right(std::size_t count) { column_ = std::min(columns_ - 1, column_ + count); }
  void up(std::size_t count) {
    row_ = row_ > count ? row_ - count : 0;
    column_ = std::min(column_, columns_ - 1);
  }
  void moveDown(std::size_t count) {
    row_ += count;
    if (rows_.size() <= row_) rows_.resize(row_ + 1);
  }
  void eraseToEndOfRow() {
    std::vector<std::string>& cells = rows_[row_].characters;
    if (cells.size() > column_) cells.resize(column_);
    // The text no longer runs on into the next row, so text() gives this row a line end.
    rows_[row_].wrapped = false;
  }
  void eraseBelow() {
    eraseToEndOfRow();
    rows_.resize(row_ + 1);
  }

  std::string text() const {
    std::string shown;
    for (const Row& row : rows_) {
      std::string line;
      for (const std::string& character : row.characters) line += character;
      if (!row.wrapped) {
        // For a row of blanks npos + 1 is 0, so the whole line goes. A wrapped row keeps its
        // blanks, which stand in the middle of the text.
        line.erase(line.find_last_not_of(' ') + 1);
      }
      shown += line;
      if (!row.wrapped) shown += '\n';
    }
    return shown;
  }

 private:
  std::size_t columns_;
  std::vector<Row> rows_;
  std::size_t row_ = 0;
  std::size_t column_ = 0;
};

// The length of the UTF-8 character that begins with `lead`.
std::size_t characterLength(unsigned char lead) {
  if (lead >= 0xf0) return 4;
  if (lead >= 0xe0) return 3;
  if (lead >= 0xc0) return 2;
  return 1;
}

// Acts on the control sequence "ESC [ parameters final" at the start of
// `bytes`; returns its length.
std::size_t controlSequence(Screen& screen, std::string_view bytes) {
  std::size_t end = 2;
  while (end < bytes.size() && (bytes[end] < 0x40 || bytes[end] > 0x7e)) ++end;
  // Without a final byte nothing is done, and the rest of the input is passed over.
  if (end == bytes.size()) return end;
  std::string_view parameters = bytes.substr(2, end - 2);
  std::size_t count = 1;
  if (!parameters.empty() && parameters.find_first_not_of("0123456789") == std::string_view::npos) {
    // A parameter of 0 counts as 1, as a missing one does: ESC [ 0 C moves one column.
    count = std::max<std::size_t>(1, std::stoul(std::string(parameters)));
  }
  bool plain = parameters.empty() || parameters == "0" ||
               parameters.find_first_not_of("0123456789") == std::string_view::npos;
  // Parameters with anything but digits, such as "?25" or "1;5", select no case.
  switch (plain ? bytes[end] : '\0') {
    case 'A':
      screen.up(count);
      break;
    case 'B':
      screen.moveDown(count);
      break;
    case 'C':
      screen.right(count);
      break;
    case 'D':
      screen.left(count);
      break;
    case 'K':
      if (parameters.empty() || parameters == "0") screen.eraseToEndOfRow();
      break;
    case 'J':
      if (parameters.empty() || parameters == "0") screen.eraseBelow();
      break;
    default:
      break;
  }
  return end + 1;
}

}  // namespace

std::string shownText(std::string_view bytes, int columns) {
  Screen screen(columns);
  std::size_t next = 0;
  while (next < bytes.size()) {
    // Unsigned, since where char is signed the bytes from 0x80 up would test as below 0x20.
    auto byte = static_cast<unsigned char>(bytes[next]);
    if (byte == 0x1b && next + 1 < bytes.size() && bytes[next + 1] == '[') {
      next += controlSequence(screen, bytes.substr(next));
    } else if (byte == 0x1b) {
      next += 2;  // ESC and one character: a mode of the keypad, say
    } else if (byte == '\r') {
      screen.carriageReturn();
      ++next;
    } else if (byte == '\n') {
      screen.lineFeed();
      ++next;
    } else if (byte == '\b') {
      screen.left(1);
      ++next;
    } else if (byte < 0x20 || byte == 0x7f) {
      ++next;
    } else {
      // A character cut off by the end of the input is stored with the bytes it has.
      std::size_t length = std::min(characterLength(byte), bytes.size() - next);
      screen.put(std::string(bytes.substr(next, length)));
      next += length;
    }
  }
  return screen.text();
}
