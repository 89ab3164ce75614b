#include <histedit.h>
#include <locale.h>
#include <poll.h>
#include <pthread.h>
#include <termcap.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <string_view>

#include "console.h"

// Answers typed at a terminal, read through libedit (BSD-licensed, as the
// program is MIT; GNU readline would make the program GPL).
//
// The editor must draw the question itself to redraw it, so the output's
// unfinished last line is held back from the terminal and given to the
// editor as its prompt: the screen shows it once, as the program wrote it.
// A line the editor hands on stays here, in memory while it is edited and
// until the reads above have taken all of it.

namespace {

ConsoleEnds plain{};
EditLine* editor = nullptr;
locale_t typing = nullptr;   // UTF-8, for the editor alone; the program reads bytes
History* answers = nullptr;  // this session's earlier answers, for Up and Down
enum class Editing { notYet, open, over };
Editing editing = Editing::notYet;  // until over, the unfinished line is held for the editor

std::string shown;   // the start of the terminal's current line, already on it
std::string held;    // the output's unfinished line, not yet written
std::string prompt;  // what the editor shows before the answer: shown + held
std::string line;    // the last edited line
std::size_t handedOn = 0;

constexpr int historySize = 500;

const char* promptText(EditLine* /*editor*/) { return prompt.c_str(); }

// Set when the program is continued after a stop (Ctrl-Z, then fg).
volatile std::sig_atomic_t continued = 0;

void noteContinued(int /*signal*/) { continued = 1; }

// libedit stops the program on Ctrl-Z with the terminal as it found it,
// and puts back the handler that was there before its own on the way: this
// one, which lets the read below know that the question must be redrawn.
void watchForContinue() {
  struct sigaction action {};
  action.sa_handler = noteContinued;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // the read is interrupted, not restarted
  sigaction(SIGCONT, &action, nullptr);
}

// Waits for standard input, with SIGCONT let in only while waiting: a stop
// that came while the program was busy, before the wait, is seen here and
// the question redrawn, not missed until the next key. 0 when input is
// there (or its end or an error, for the read to report), -1 with errno set.
int waitForInput(EditLine* edited, const sigset_t& waitingMask) {
  for (;;) {
    if (continued != 0) {
      continued = 0;
      el_set(edited, EL_REFRESH);
    }
    pollfd watched{STDIN_FILENO, POLLIN, 0};
    if (ppoll(&watched, 1, nullptr, &waitingMask) >= 0) {
      return 0;
    }
    if (errno != EINTR) {
      return -1;
    }
  }
}

// Reads one byte of standard input; a terminal set non-blocking is waited
// for too. 1 for a byte, 0 at the end, -1 with errno set.
int readByte(EditLine* edited, char& byte) {
  sigset_t continuing;
  sigset_t waitingMask;
  sigemptyset(&continuing);
  sigaddset(&continuing, SIGCONT);
  pthread_sigmask(SIG_BLOCK, &continuing, &waitingMask);
  int result = -1;
  for (;;) {
    if (waitForInput(edited, waitingMask) != 0) {
      break;
    }
    ssize_t got = read(STDIN_FILENO, &byte, 1);
    if (got >= 0) {
      result = static_cast<int>(got);
      break;
    }
    if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
      break;
    }
  }
  int error = errno;
  pthread_sigmask(SIG_SETMASK, &waitingMask, nullptr);
  errno = error;
  return result;
}

// One key: a character of UTF-8, as terminals send them. Bytes that are
// not UTF-8 are dropped, as the editor could not show them. 1 for a key, 0
// at the end, -1 with errno set.
int readKey(EditLine* edited, wchar_t* key) {
  std::mbstate_t state{};
  for (;;) {
    char byte = 0;
    int got = readByte(edited, byte);
    if (got <= 0) {
      return got;
    }
    std::size_t length = std::mbrtowc(key, &byte, 1, &state);
    if (length == static_cast<std::size_t>(-1)) {
      state = {};
    } else if (length != static_cast<std::size_t>(-2)) {
      return 1;
    }
  }
}

// Ctrl-D as at a plain terminal: on an empty answer the end of input; at
// the end of a typed one the answer as it stands, without a line end;
// inside one, the character under the cursor is deleted, as editors do.
unsigned char endOrTake(EditLine* edited, int /*key*/) {
  const LineInfo* info = el_line(edited);
  if (info->buffer == info->lastchar) {
    return CC_EOF;
  }
  if (info->cursor == info->lastchar) {
    return CC_NEWLINE;
  }
  el_cursor(edited, 1);
  el_deletestr(edited, 1);
  return CC_REFRESH;
}

void bindKeys() {
  el_set(editor, EL_EDITOR, "emacs");
  // In wide characters: libedit keeps these as given, where it would copy
  // narrow ones and never free the copies.
  el_wset(editor, EL_ADDFN, L"skyquell-end-or-take", L"End of input, or take the answer",
          endOrTake);
  struct Binding {
    const char* keys;
    const char* action;
  };
  // Home, End and Delete as the usual terminals send them, and the word
  // and line deletions as shells have them. A Ctrl-D typed while the
  // program was busy, the terminal in its own line mode, reaches the editor
  // as a NUL: it is taken as the Ctrl-D it was.
  const Binding bindings[] = {
      {"^D", "skyquell-end-or-take"},    {"^@", "skyquell-end-or-take"},
      {"^W", "ed-delete-prev-word"},     {"^U", "vi-kill-line-prev"},
      {"\\e[H", "ed-move-to-beg"},       {"\\eOH", "ed-move-to-beg"},
      {"\\e[1~", "ed-move-to-beg"},      {"\\e[7~", "ed-move-to-beg"},
      {"\\e[F", "ed-move-to-end"},       {"\\eOF", "ed-move-to-end"},
      {"\\e[4~", "ed-move-to-end"},      {"\\e[8~", "ed-move-to-end"},
      {"\\e[3~", "ed-delete-next-char"},
  };
  for (const Binding& binding : bindings) {
    el_set(editor, EL_BIND, binding.keys, binding.action, nullptr);
  }
}

// The editor works in characters, and takes the terminal's to be UTF-8;
// the rest of the program keeps the "C" locale it starts in.
class UsingTypingLocale {
 public:
  UsingTypingLocale() : previous_(typing != nullptr ? uselocale(typing) : nullptr) {}
  ~UsingTypingLocale() {
    if (previous_ != nullptr) uselocale(previous_);
  }
  UsingTypingLocale(const UsingTypingLocale&) = delete;
  UsingTypingLocale& operator=(const UsingTypingLocale&) = delete;

 private:
  locale_t previous_;
};

// Frees the editor, leaves the terminal as it was found, and writes out
// what is still held. After it the plain ends serve.
void finish() {
  if (editor != nullptr) {
    el_end(editor);
    history_end(answers);
    editor = nullptr;
    answers = nullptr;
  }
  if (typing != nullptr) {
    freelocale(typing);
    typing = nullptr;
  }
  editing = Editing::over;
  if (!held.empty()) {
    (void)plain.write(held.data(), held.size());
    held.clear();
  }
}

bool terminalKnown() {
  const char* name = std::getenv("TERM");
  char entry[4096];  // termcap's size; ncurses does not write to it
  return name != nullptr && tgetent(entry, name) == 1;
}

bool openEditor() {
  if (editing != Editing::notYet) {
    return editing == Editing::open;
  }
  // A terminal that the terminfo database does not know is left in its own
  // line mode, as with TERM=dumb, rather than edited blind (libedit would
  // say so on the screen, and flush what was typed ahead as it closes).
  if (!terminalKnown()) {
    finish();
    return false;
  }
  typing = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
  {
    UsingTypingLocale inUtf8;
    editor = el_init("skyquell", stdin, stdout, stderr);
  }
  answers = history_init();
  if (editor == nullptr || answers == nullptr) {
    finish();
    return false;
  }
  editing = Editing::open;
  HistEvent event;
  history(answers, &event, H_SETSIZE, historySize);
  history(answers, &event, H_SETUNIQUE, 1);
  el_set(editor, EL_HIST, history, answers);
  el_set(editor, EL_PROMPT, promptText);
  el_set(editor, EL_GETCFN, readKey);
  el_set(editor, EL_SIGNAL, 1);
  bindKeys();
  watchForContinue();
  return true;
}

void remember(const std::string& answer) {
  std::string entry = answer.substr(0, answer.find('\n'));
  if (entry.find_first_not_of(" \t") != std::string::npos) {
    HistEvent event;
    history(answers, &event, H_ENTER, entry.c_str());
  }
}

// Asks the editor for the next line: its length, 0 at the end of input, or
// minus the errno value of a failure.
long editLine() {
  prompt = shown + held;
  if (!shown.empty()) {
    // The editor draws its prompt from the start of the line.
    (void)plain.write("\r", 1);
  }
  int count = 0;
  {
    UsingTypingLocale inUtf8;
    const char* got = el_gets(editor, &count);
    if (got != nullptr && count > 0) {
      line.assign(got, static_cast<std::size_t>(count));
      remember(line);
    }
  }
  // The editor has shown what was held.
  held.clear();
  if (count <= 0) {
    // The program ends soon after.
    int error = count < 0 ? (errno != 0 ? errno : EIO) : 0;
    finish();
    return -error;
  }
  handedOn = 0;
  shown = line.back() == '\n' ? std::string() : prompt + line;
  return count;
}

long readEdited(char* into, std::size_t room) {
  if (handedOn == line.size()) {
    if (!openEditor()) {
      return plain.read(into, room);
    }
    long got = editLine();
    if (got <= 0) {
      return got;
    }
  }
  std::size_t count = std::min(room, line.size() - handedOn);
  line.copy(into, count, handedOn);
  handedOn += count;
  return static_cast<long>(count);
}

int writeHoldingPrompt(const char* data, std::size_t length) {
  if (editing == Editing::over) {
    return plain.write(data, length);
  }
  std::string_view text(data, length);
  auto lineEnd = text.rfind('\n');
  if (lineEnd == std::string_view::npos) {
    held.append(text);
    return 0;
  }
  std::string out = held;
  out.append(text.substr(0, lineEnd + 1));
  held.assign(text.substr(lineEnd + 1));
  shown.clear();
  return plain.write(out.data(), out.size());
}

}  // namespace

ConsoleEnds lineEditorEnds(ConsoleEnds plainEnds) {
  plain = plainEnds;
  // Without the handler at exit, what is held back could be lost.
  if (std::atexit(finish) != 0) {
    return plainEnds;
  }
  return {readEdited, writeHoldingPrompt, plainEnds.writeErrors};
}
