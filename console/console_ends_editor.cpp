#include <histedit.h>
#include <langinfo.h>
#include <locale.h>
#include <pthread.h>
#include <sys/select.h>
#include <termcap.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <cwctype>
#include <string>
#include <string_view>

#include "line_editor.h"

// Answers typed at a terminal, read through libedit (BSD-licensed, as the
// program is MIT; GNU readline would make the program GPL).
//
// The editor must draw the question itself to redraw it, so the output's
// unfinished last line is held back from the terminal and given to the
// editor as its prompt (its last row, when it runs longer): the screen
// shows it once, as the program wrote it.
// A line the editor hands on stays here, in memory while it is edited and
// until the reads above have taken all of it.

namespace {

enum class Editing { notYet, open, over };

// Everything the edited ends keep, from the first question to the end.
struct Editor {
  ConsoleEnds plain;
  EditLine* editLine = nullptr;
  locale_t typing = nullptr;          // UTF-8, for the editor alone; the program reads bytes
  HistoryW* answers = nullptr;        // this session's earlier answers, for Up and Down
  Editing editing = Editing::notYet;  // until over, the unfinished line is held for the editor

  std::string shown;   // the start of the terminal's current row, already on it
  std::string held;    // the output's unfinished line, not yet written
  std::string prompt;  // what the editor shows before the answer: shown + held
  std::string line;    // the last edited line
  std::size_t handedOn = 0;
  std::string pending;  // the bytes read but not yet handed to the editor as keys

  // Noted and read by the signal handlers too (see handleSignals).
  volatile std::sig_atomic_t continued = 0;  // after a stop (Ctrl-Z, then fg)
  volatile std::sig_atomic_t resized = 0;    // the window's size changed
  volatile std::sig_atomic_t inEditor = 0;   // the terminal may be in the editor's modes
  termios lineModes{};                       // the terminal's own, as before the editor
};

// The process's one editor, for the signal handlers and the handler at
// exit: neither is handed any context, so they have nowhere else to find
// it. It is set before either is installed and never changes after, so
// this is the edited ends' only state outside their object.
Editor* theEditor = nullptr;

constexpr int historySize = 500;

// The ends that libedit calls back for: its own data holds them.
Editor& editorOf(EditLine* edited) {
  void* data = nullptr;
  el_get(edited, EL_CLIENTDATA, &data);
  return *static_cast<Editor*>(data);
}

const char* promptText(EditLine* edited) { return editorOf(edited).prompt.c_str(); }

// The editor's signals are handled here, not by libedit (EL_SIGNAL): its
// handlers redraw and resize its screen in the middle of whatever it was
// doing, and a window narrowed under a long answer made it write past the
// end of a screen row. These handlers only note a resize or a continue,
// which the wait for a key acts on between keys, or put the terminal back
// in its own line mode before the program stops or ends. They are
// installed only once theEditor is set.
void noteContinued(int /*signal*/) { theEditor->continued = 1; }

void noteResized(int /*signal*/) { theEditor->resized = 1; }

// Ctrl-C, Ctrl-\, a hang-up, a kill, or any other signal whose default is
// to end the program: it ends by the signal, as it would without the
// editor, with the terminal as it was found. The handler has been reset to
// the default on the way in (SA_RESETHAND).
void endInLineMode(int signal) {
  if (theEditor->inEditor != 0) {
    tcsetattr(STDIN_FILENO, TCSADRAIN, &theEditor->lineModes);
  }
  (void)raise(signal);  // the default action: the program ends here
}

// Ctrl-Z: stops in the terminal's line mode, for the shell, and takes the
// editor's modes back when continued.
void stopInLineMode(int /*signal*/) {
  int error = errno;
  termios editorModes{};
  bool editing = theEditor->inEditor != 0 && tcgetattr(STDIN_FILENO, &editorModes) == 0;
  if (editing) {
    tcsetattr(STDIN_FILENO, TCSADRAIN, &theEditor->lineModes);
  }
  struct sigaction stop {};
  struct sigaction handler {};
  stop.sa_handler = SIG_DFL;
  sigaction(SIGTSTP, &stop, &handler);
  sigset_t stopping;
  sigset_t before;
  sigemptyset(&stopping);
  sigaddset(&stopping, SIGTSTP);
  (void)raise(SIGTSTP);  // held until let in below, where the program stops
  sigprocmask(SIG_UNBLOCK, &stopping, &before);
  sigprocmask(SIG_SETMASK, &before, nullptr);
  sigaction(SIGTSTP, &handler, nullptr);
  if (editing) {
    tcsetattr(STDIN_FILENO, TCSADRAIN, &editorModes);
  }
  errno = error;
}

// Handles `signal` with `handler`, unless the program was started with it
// ignored (as a shell ignores SIGINT for a background job) or something in
// the process handles it already (a sanitizer, to report a fault).
void handle(int signal, void (*handler)(int), int flags) {
  struct sigaction before {};
  sigaction(signal, nullptr, &before);
  if (before.sa_handler != SIG_DFL) {
    return;
  }
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;  // no SA_RESTART: the wait for a key is interrupted to act
  sigaction(signal, &action, nullptr);
}

// Every signal whose default action is to end the program, but SIGKILL,
// which cannot be handled: POSIX's, and the system's own. (SIGIO is
// ignored by default on the BSDs and macOS, and so left to them there.)
constexpr int endingSignals[] = {
    SIGHUP,    SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,  SIGUSR1, SIGSEGV,
    SIGUSR2,   SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGSYS,
#ifdef __linux__
    SIGIO,     SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGEMT
    SIGEMT,
#endif
};

void handleSignals() {
  handle(SIGCONT, noteContinued, 0);
  handle(SIGWINCH, noteResized, 0);
  handle(SIGTSTP, stopInLineMode, 0);
  for (int ending : endingSignals) {
    handle(ending, endInLineMode, SA_RESETHAND | SA_NODEFER);
  }
#ifdef SIGRTMIN
  // The real-time signals, which end the program too.
  for (int ending = SIGRTMIN; ending <= SIGRTMAX; ++ending) {
    handle(ending, endInLineMode, SA_RESETHAND | SA_NODEFER);
  }
#endif
}

// Columns that `key` takes on the screen as the editor draws it: a control
// character as ^X, one that cannot be shown as \U+XXXX.
int keyWidth(wchar_t key) {
  if (key < 0x20 || key == 0x7f) {
    return 2;
  }
  int width = wcwidth(key);
  return width >= 0 ? width : (key > 0xffff ? 8 : 7);
}

// The rows of a window `columns` wide between the prompt's first and the
// cursor: where the cursor stands after the prompt and the answer up to it.
int rowsAboveCursor(EditLine* edited, int columns) {
  if (columns <= 0) {
    return 0;
  }
  int column = 0;
  for (unsigned char byte : editorOf(edited).prompt) {
    column += (byte & 0xc0) != 0x80 ? 1 : 0;  // one column a character
  }
  const LineInfoW* info = el_wline(edited);
  for (const wchar_t* key = info->buffer; key < info->cursor; ++key) {
    column += keyWidth(*key);
  }
  return column / columns;
}

// The length of the terminfo padding at the start of `text` ("$<50>",
// "$<2.5*/>"), or 0 where none starts.
std::size_t paddingLength(std::string_view text) {
  if (!text.starts_with("$<")) {
    return 0;
  }
  std::size_t at = 2;
  auto takeDigits = [&] {
    std::size_t first = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
    return at > first;
  };
  bool delay = takeDigits();
  if (at < text.size() && text[at] == '.') {
    ++at;
    delay = takeDigits() || delay;
  }
  while (at < text.size() && (text[at] == '*' || text[at] == '/')) ++at;
  return delay && at < text.size() && text[at] == '>' ? at + 1 : 0;
}

// A terminal's control string as it is written out: without its padding,
// the delays a terminal of old needed after a slow move (vt100's "up" ends
// in "$<2>"). ncurses leaves it out too at a terminal with XON/XOFF flow
// control, as vt100's entry says it has; printed as it stands, it shows.
std::string withoutPadding(std::string_view control) {
  std::string written;
  while (!control.empty()) {
    std::size_t padding = paddingLength(control);
    written += control.substr(0, padding == 0 ? 1 : 0);
    control.remove_prefix(padding == 0 ? 1 : padding);
  }
  return written;
}

// The window changed size: the editor takes the new size, between keys,
// and draws the question and the answer again from the prompt's first row,
// with what was below it cleared. Terminals differ in whether they rewrap
// what they show, so the cursor goes up by the rows it is below the
// prompt's start at the narrower of the two widths: whatever the
// terminal, the lines above the question are left as they were.
void redrawResized(EditLine* edited) {
  int before = 0;
  int after = 0;
  el_get(edited, EL_GETTC, "co", &before);
  el_resize(edited);
  el_get(edited, EL_GETTC, "co", &after);
  int rows = std::min(rowsAboveCursor(edited, before), rowsAboveCursor(edited, after));
  std::string moves = "\r";
  char* up = nullptr;
  char* clearBelow = nullptr;
  el_get(edited, EL_GETTC, "up", &up);
  el_get(edited, EL_GETTC, "cd", &clearBelow);
  for (int row = 0; up != nullptr && row < rows; ++row) {
    moves += withoutPadding(up);
  }
  if (clearBelow != nullptr) {
    moves += withoutPadding(clearBelow);
  }
  (void)editorOf(edited).plain.write(moves.data(), moves.size());
  el_set(edited, EL_REFRESH);
}

// Waits for standard input, with SIGCONT and SIGWINCH let in only while
// waiting: a stop or a resize that came while the program was busy, before
// the wait, is seen here and the question redrawn, not missed until the
// next key. 0 when input is there (or its end or an error, for the read to
// report); -1 with errno set, ETIMEDOUT when none came in `longest` (null
// for no limit).
int waitForInput(EditLine* edited, const sigset_t& waitingMask, const timespec* longest) {
  Editor& e = editorOf(edited);
  for (;;) {
    if (e.resized != 0) {
      e.resized = 0;
      e.continued = 0;
      redrawResized(edited);
    }
    if (e.continued != 0) {
      e.continued = 0;
      el_set(edited, EL_REFRESH);
    }
    // pselect, not ppoll, which macOS lacks: descriptor 0 is in any set.
    fd_set watched;
    FD_ZERO(&watched);
    FD_SET(STDIN_FILENO, &watched);
    int ready = pselect(STDIN_FILENO + 1, &watched, nullptr, nullptr, longest, &waitingMask);
    if (ready > 0) {
      return 0;
    }
    if (ready == 0) {
      errno = ETIMEDOUT;
      return -1;
    }
    if (errno != EINTR) {
      return -1;
    }
  }
}

// Reads one byte of standard input; a terminal set non-blocking is waited
// for too. 1 for a byte, 0 at the end, -1 with errno set (ETIMEDOUT when
// none came in `longest`).
int readByte(EditLine* edited, char& byte, const timespec* longest = nullptr) {
  sigset_t noted;
  sigset_t waitingMask;
  sigemptyset(&noted);
  sigaddset(&noted, SIGCONT);
  sigaddset(&noted, SIGWINCH);
  pthread_sigmask(SIG_BLOCK, &noted, &waitingMask);
  int result = -1;
  for (;;) {
    if (waitForInput(edited, waitingMask, longest) != 0) {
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

// A byte that is no character of the terminal's encoding goes to the
// editor as one of the low surrogates U+DC80 to U+DCFF, which no encoding
// gives, and comes back out of it as the byte it was.
constexpr wchar_t strayBase = 0xdc00;

bool isStray(wchar_t key) { return key >= strayBase + 0x80 && key <= strayBase + 0xff; }

// How long the rest of a character may take to come after its first byte:
// a terminal sends a character's bytes together, so a first byte left alone
// longer than this is a byte of its own (a Latin-1 é, say, at a UTF-8
// editor).
constexpr timespec restOfCharacter{0, 100'000'000};

// The first key in `pending`, taken out of it: 1, or 0 when its character
// is not all there yet.
int takeKey(std::string& pending, wchar_t* key, bool more) {
  std::mbstate_t state{};
  std::size_t length = std::mbrtowc(key, pending.data(), pending.size(), &state);
  if (length == static_cast<std::size_t>(-2) && more) {
    return 0;
  }
  if (length == static_cast<std::size_t>(-1) || length == static_cast<std::size_t>(-2)) {
    *key = strayBase + static_cast<unsigned char>(pending[0]);
    length = 1;
  }
  pending.erase(0, std::max<std::size_t>(length, 1));  // a NUL is one byte too
  return 1;
}

// Esc and a key that begins no key of the terminal's (those begin with
// "Esc [" or "Esc O"), nor Alt-Backspace: both are typed as nothing, so
// that neither a repeat count (Esc 5) nor a word command of the editor's,
// nor a character it would make of them, reaches the answer.
bool droppedAfterEscape(char second) {
  return second != '[' && second != 'O' && second != '\x7f' && second != '\b';
}

// One key as the terminal sent it: a character of the editor's encoding, a
// stray byte as above. 1 for a key, 0 at the end, -1 with errno set.
int readKey(EditLine* edited, wchar_t* key) {
  std::string& pending = editorOf(edited).pending;
  for (;;) {
    if (!pending.empty() && pending[0] == '\x1b' && pending.size() >= 2 &&
        droppedAfterEscape(pending[1])) {
      pending.erase(0, 2);
      continue;
    }
    bool escapeAlone = pending == "\x1b";
    if (!pending.empty() && !escapeAlone && takeKey(pending, key, true) == 1) {
      return 1;
    }
    char byte = 0;
    const timespec* longest = pending.empty() || escapeAlone ? nullptr : &restOfCharacter;
    int got = readByte(edited, byte, longest);
    if (got < 0 && errno == ETIMEDOUT) {
      return takeKey(pending, key, false);
    }
    if (got <= 0) {
      return got;
    }
    pending += byte;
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

// Every control key is one of these or typed as nothing: Ctrl-V, which
// would put a control byte into the answer, Tab, Ctrl-X and Ctrl-G are off,
// as are Esc and a digit (a repeat count) and Esc and a letter (see
// readKey). Ctrl-C, Ctrl-Z, Ctrl-\, Ctrl-S and Ctrl-Q are the terminal's.
struct Binding {
  const char* keys;
  const char* action;
};

const Binding bindings[] = {
    // A Ctrl-D typed while the program was busy, the terminal in its own
    // line mode, reaches the editor as a NUL: it is taken as the Ctrl-D it
    // was, and so is Ctrl-@, which types a NUL.
    {"^D", "skyquell-end-or-take"},
    {"^@", "skyquell-end-or-take"},
    {"^A", "ed-move-to-beg"},
    {"^E", "ed-move-to-end"},
    {"^B", "ed-prev-char"},
    {"^F", "ed-next-char"},
    {"^H", "em-delete-prev-char"},
    {"^?", "em-delete-prev-char"},
    {"^K", "ed-kill-line"},
    {"^U", "vi-kill-line-prev"},
    {"^W", "ed-delete-prev-word"},
    {"^Y", "em-yank"},
    {"^T", "ed-transpose-chars"},
    {"^L", "ed-clear-screen"},
    {"^P", "ed-prev-history"},
    {"^N", "ed-next-history"},
    {"^R", "em-inc-search-prev"},
    {"^J", "ed-newline"},
    {"^M", "ed-newline"},
    {"^V", "ed-unassigned"},
    {"^I", "ed-unassigned"},
    {"^X", "ed-unassigned"},
    {"^G", "ed-unassigned"},
    {"^O", "ed-unassigned"},
    {"^[^L", "ed-unassigned"},
    {"^[^_", "ed-unassigned"},
    // Home, End and Delete as the usual terminals send them; the arrows
    // are libedit's own.
    {"\\e[H", "ed-move-to-beg"},
    {"\\eOH", "ed-move-to-beg"},
    {"\\e[1~", "ed-move-to-beg"},
    {"\\e[7~", "ed-move-to-beg"},
    {"\\e[F", "ed-move-to-end"},
    {"\\eOF", "ed-move-to-end"},
    {"\\e[4~", "ed-move-to-end"},
    {"\\e[8~", "ed-move-to-end"},
    {"\\e[3~", "ed-delete-next-char"},
};

void bindKeys(EditLine* editor) {
  el_set(editor, EL_EDITOR, "emacs");
  // In wide characters: libedit keeps these as given, where it would copy
  // narrow ones and never free the copies.
  el_wset(editor, EL_ADDFN, L"skyquell-end-or-take", L"End of input, or take the answer",
          endOrTake);
  for (const Binding& binding : bindings) {
    el_set(editor, EL_BIND, binding.keys, binding.action, nullptr);
  }
  // Every character from U+0080 to U+00FF is typed as itself: libedit's
  // emacs keys keep that range for Esc and a key, which readKey drops.
  for (wchar_t character = 0x80; character <= 0xff; ++character) {
    const wchar_t keys[] = {character, L'\0'};
    el_wset(editor, EL_BIND, keys, L"ed-insert", nullptr);
  }
}

// The editor works in characters, in the encoding of the player's locale
// (LC_ALL, LC_CTYPE, LANG) when it is one of more than ASCII, and in UTF-8
// otherwise, as terminals are nowadays; the rest of the program keeps the
// "C" locale it starts in.
class UsingTypingLocale {
 public:
  explicit UsingTypingLocale(locale_t typing)
      : previous_(typing != nullptr ? uselocale(typing) : nullptr) {}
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
void finish(Editor& e) {
  if (e.editLine != nullptr) {
    el_end(e.editLine);
    e.editLine = nullptr;
  }
  if (e.answers != nullptr) {
    history_wend(e.answers);
    e.answers = nullptr;
  }
  if (e.typing != nullptr) {
    freelocale(e.typing);
    e.typing = nullptr;
  }
  e.editing = Editing::over;
  if (!e.held.empty()) {
    (void)e.plain.write(e.held.data(), e.held.size());
    e.held.clear();
  }
}

void finishAtExit() {
  if (theEditor != nullptr) {
    finish(*theEditor);
  }
}

bool terminalKnown() {
  const char* name = std::getenv("TERM");
  char entry[4096];  // termcap's size; ncurses does not write to it
  return name != nullptr && tgetent(entry, name) == 1;
}

locale_t typingLocale() {
  locale_t players = newlocale(LC_CTYPE_MASK, "", nullptr);
  if (players != nullptr && std::string_view(nl_langinfo_l(CODESET, players)) != "ANSI_X3.4-1968") {
    return players;
  }
  if (players != nullptr) {
    freelocale(players);
  }
  return newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
}

bool openEditor(Editor& e) {
  if (e.editing != Editing::notYet) {
    return e.editing == Editing::open;
  }
  // A terminal that the terminfo database does not know is left in its own
  // line mode, as with TERM=dumb, rather than edited blind (libedit would
  // say so on the screen, and flush what was typed ahead as it closes).
  if (!terminalKnown()) {
    finish(e);
    return false;
  }
  e.typing = typingLocale();
  {
    UsingTypingLocale inTypingLocale(e.typing);
    e.editLine = el_init("skyquell", stdin, stdout, stderr);
  }
  e.answers = history_winit();
  if (e.editLine == nullptr || e.answers == nullptr) {
    finish(e);
    return false;
  }
  e.editing = Editing::open;
  HistEventW event;
  history_w(e.answers, &event, H_SETSIZE, historySize);
  history_w(e.answers, &event, H_SETUNIQUE, 1);
  el_set(e.editLine, EL_CLIENTDATA, &e);
  el_wset(e.editLine, EL_HIST, history_w, e.answers);
  el_set(e.editLine, EL_PROMPT, promptText);
  el_set(e.editLine, EL_GETCFN, readKey);
  el_set(e.editLine, EL_SIGNAL, 0);
  bindKeys(e.editLine);
  handleSignals();
  return true;
}

void remember(HistoryW* answers, std::wstring_view answer) {
  std::wstring entry(answer.substr(0, answer.find(L'\n')));
  if (entry.find_first_not_of(L" \t") != std::wstring::npos) {
    HistEventW event;
    history_w(answers, &event, H_ENTER, entry.c_str());
  }
}

// The bytes of an edited line: each character in the editor's encoding,
// each stray byte as it came.
std::string bytesOf(std::wstring_view edited) {
  std::string bytes;
  for (wchar_t key : edited) {
    std::mbstate_t state{};
    char encoded[MB_LEN_MAX];
    std::size_t length =
        isStray(key) ? static_cast<std::size_t>(-1) : std::wcrtomb(encoded, key, &state);
    if (length == static_cast<std::size_t>(-1)) {
      bytes += static_cast<char>(key - strayBase);
    } else {
      bytes.append(encoded, length);
    }
  }
  return bytes;
}

int windowColumns(EditLine* edited) {
  int columns = 0;
  el_get(edited, EL_GETTC, "co", &columns);
  return columns;
}

// Where the last row of `line` begins, drawn from the start of a row in a
// window `columns` wide: the row that holds its last character, counted as
// the editor counts a prompt, one column a character.
std::size_t lastRowStart(std::string_view line, int columns) {
  if (columns <= 0) {
    return 0;
  }
  std::size_t rowStart = 0;
  int column = 0;
  for (std::size_t at = 0; at < line.size(); ++at) {
    if ((static_cast<unsigned char>(line[at]) & 0xc0) == 0x80) {
      continue;  // the rest of a character
    }
    if (column == columns) {
      rowStart = at;
      column = 0;
    }
    ++column;
  }
  return rowStart;
}

// The question for the editor to show as its prompt: what is held, after
// what is shown of its line already. The editor shows a prompt within its
// window and cuts a longer one (a thousand complaints of a long paste run
// on one line), so of a line longer than a row all but its last row goes
// out here as it stands, with the last row's first character: the cursor
// then stands on that row, whether the terminal wraps at once or at the
// next character, and the editor draws the row again from its start.
void setPrompt(Editor& e) {
  if (e.resized != 0) {
    // The rows are the window's as it is now. (The flag stays, for the
    // editor's redraw as it waits for a key.)
    el_resize(e.editLine);
  }
  std::string line = e.shown + e.held;
  std::size_t rowStart = lastRowStart(line, windowColumns(e.editLine));
  if (rowStart > e.shown.size()) {
    std::size_t through = rowStart + 1;
    while (through < line.size() && (static_cast<unsigned char>(line[through]) & 0xc0) == 0x80) {
      ++through;
    }
    std::string_view out = std::string_view(line).substr(e.shown.size(), through - e.shown.size());
    if (e.plain.write(out.data(), out.size()) == 0) {
      e.shown = line.substr(rowStart, through - rowStart);
      line.erase(0, rowStart);
    }
  }
  e.prompt = line;
  if (!e.shown.empty()) {
    // The editor draws its prompt from the start of the row.
    (void)e.plain.write("\r", 1);
  }
}

// Asks the editor for the next line: its length, 0 at the end of input, or
// minus the errno value of a failure.
long editLine(Editor& e) {
  setPrompt(e);
  int count = 0;
  tcgetattr(STDIN_FILENO, &e.lineModes);
  e.inEditor = 1;
  {
    UsingTypingLocale inTypingLocale(e.typing);
    const wchar_t* got = el_wgets(e.editLine, &count);
    if (got != nullptr && count > 0) {
      std::wstring_view edited(got, static_cast<std::size_t>(count));
      remember(e.answers, edited);
      e.line = bytesOf(edited);
    }
  }
  e.inEditor = 0;
  // The editor has shown what was held.
  e.held.clear();
  if (count <= 0) {
    // The program ends soon after.
    int error = count < 0 ? (errno != 0 ? errno : EIO) : 0;
    finish(e);
    return -error;
  }
  e.handedOn = 0;
  // An answer ended by Ctrl-D leaves the line open: what is printed next
  // goes on after it, on its last row.
  e.shown = e.line.back() == '\n' ? std::string() : e.prompt + e.line;
  e.shown.erase(0, lastRowStart(e.shown, windowColumns(e.editLine)));
  return static_cast<long>(e.line.size());
}

long readEdited(Editor& e, char* into, std::size_t room) {
  if (e.handedOn == e.line.size()) {
    if (!openEditor(e)) {
      return e.plain.read(into, room);
    }
    long got = editLine(e);
    if (got <= 0) {
      return got;
    }
  }
  std::size_t count = std::min(room, e.line.size() - e.handedOn);
  e.line.copy(into, count, e.handedOn);
  e.handedOn += count;
  return static_cast<long>(count);
}

int writeHoldingPrompt(Editor& e, const char* data, std::size_t length) {
  if (e.editing == Editing::over) {
    return e.plain.write(data, length);
  }
  std::string_view text(data, length);
  auto lineEnd = text.rfind('\n');
  if (lineEnd == std::string_view::npos) {
    e.held.append(text);
    return 0;
  }
  std::string out = e.held;
  out.append(text.substr(0, lineEnd + 1));
  e.held.assign(text.substr(lineEnd + 1));
  e.shown.clear();
  return e.plain.write(out.data(), out.size());
}

}  // namespace

ConsoleEnds lineEditorEnds(ConsoleEnds plainEnds) {
  // Without the handler at exit, what is held back could be lost; so one
  // set of edited ends serves the process, kept to its end.
  if (theEditor != nullptr || std::atexit(finishAtExit) != 0) {
    return plainEnds;
  }
  auto* e = new Editor;
  e->plain = plainEnds;
  theEditor = e;
  return {
      [e](char* into, std::size_t room) { return readEdited(*e, into, room); },
      [e](const char* data, std::size_t length) { return writeHoldingPrompt(*e, data, length); },
      plainEnds.writeErrors};
}
