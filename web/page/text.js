// What the page reads out of the program's text, with no page around it:
// the question being asked, the Artillery Table's lines, what a screen
// reader is told, and the keys of a typed text. Everything here is a plain
// function of its arguments, tested under node (tests/web/text_test.mjs).

// A row of the Artillery Table: its varied value and its range.
const rowLine = /^( *)(-?[\d.]+)( +)(-?(?:[\d.]+|inf|nan))$/;

// A row's four parts: the blanks before, the first value, the blanks
// between, the second value; null for a line that is no row.
export function rowParts(line) {
  const match = rowLine.exec(line);
  return match ? match.slice(1) : null;
}

// The columns' names from the two heading lines, as " Velocity   Distance"
// over "  (MPH)      (Feet)": each word of the first line with the word
// below it.
export function columnNames(first, second) {
  const names = first.trim().split(/\s+/);
  const units = second.trim().split(/\s+/);
  return names.map((name, i) => (units[i] ? `${name} ${units[i]}` : name));
}

const plural = (count, word) => `${count.toLocaleString('en')} ${word}${count === 1 ? '' : 's'}`;

// What a screen reader hears for a table instead of its rows.
export function tableSummary({ columns, rows, first, last }) {
  const parts = [`Artillery Table, ${plural(rows, 'row')}, columns ${columns.join(' and ')}`];
  if (first) {
    const row = (values) => values.join(' and ');
    parts.push(rows === 1 ? `the row ${row(first)}` : `first row ${row(first)}; last row ${row(last)}`);
  }
  return `${parts.join('; ')}.`;
}

// Text as one line for a screen reader: blanks and line ends as one blank.
export const speakable = (text) => text.replace(/\s+/g, ' ').trim();

// The question being asked, short: of the last paragraph printed since the
// last answer, its unfinished last line (a prompt), or else its first line
// (a menu's heading); of that line, its last question and what follows it.
export function questionOf(text) {
  const paragraphs = text.split(/\n[ \t]*\n/).filter((paragraph) => paragraph.trim());
  if (!paragraphs.length) {
    return '';
  }
  const paragraph = paragraphs[paragraphs.length - 1];
  const lines = paragraph.split('\n').filter((line) => line.trim());
  const line = text.endsWith('\n') ? lines[0] : lines[lines.length - 1];
  const sentences = line.trim().split(/(?<=[?.!:)])\s+(?=[A-Z(])/);
  let start = sentences.length - 1;
  while (start > 0 && !sentences[start].includes('?')) {
    start -= 1;
  }
  if (!sentences[start].includes('?')) {
    start = 0;
  }
  return speakable(sentences.slice(start).join(' '));
}

// The keys of a typed text, as `type()` takes them: each line end sends,
// Ctrl-D ends, Backspace erases, a tab types a blank; escape sequences and
// other control characters type nothing. Gives a list of characters and
// the names 'send', 'end' and 'erase'.
export function keysOf(text) {
  const keys = [];
  // Escape sequences are control characters by nature.
  // eslint-disable-next-line no-control-regex
  const plain = text.replace(/\x1b\[[0-9;?]*[ -/]*[@-~]|\x1bO.|\x1b/g, '').replace(/\r\n/g, '\n');
  for (const key of plain) {
    if (key === '\r' || key === '\n') {
      keys.push('send');
    } else if (key === '\x04') {
      keys.push('end');
    } else if (key === '\x7f' || key === '\b') {
      keys.push('erase');
    } else if (key === '\t') {
      keys.push(' ');
    } else if (key >= ' ') {
      keys.push(key);
    }
  }
  return keys;
}

// What Up and Down recall of a sent piece: a blank answer, the end of
// input and a repeat of the answer before are not kept.
export function remember(history, piece) {
  if (piece !== null && piece.trim() !== '') {
    const line = piece.replace(/\n$/, '');
    if (history[history.length - 1] !== line) {
      history.push(line);
    }
  }
  return history;
}

// What is being played, from a line the program prints as a feature
// starts (or, for the main menu, its last line); undefined for any other.
const features = new Map([
  ['Basic Calculations', 'Basic Calculations'],
  ['Artillery Table', 'Artillery Table'],
  ['Target Practice', 'Target Practice'],
  ['Skyquell', 'Skyquell'],
  ['A text-based role-playing adventure!', 'Gloamstalk'],
  ['(6) Quit the program', 'the main menu'],
]);

// What is being played after `text`: its last feature line, else `before`.
export function featureAfter(text, before) {
  let feature = before;
  for (const line of text.split('\n')) {
    feature = features.get(line.trim()) || feature;
  }
  return feature;
}
