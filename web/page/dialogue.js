// The dialogue on the page: the program's text as it prints it, the typed
// answers after the questions, notices, and the Artillery Table's rows as
// a table that a screen reader can walk. It takes the output as it comes,
// in pieces of any size, and keeps the session's whole text for the
// transcript.
//
// Each turn (the output up to a question and the answer typed to it) is a
// block of its own, so that a new turn lays out only itself however long
// the dialogue; old turns out of view are not laid out at all. A table
// starts at the program's report of its start, which comes once its two
// heading lines and rule are printed, and ends at its report of its end;
// table.js shows it.
//
//   const dialogue = createDialogue(log);
//   dialogue.output(bytes);   // printed bytes (a Uint8Array), any piece of them
//   dialogue.report(report);  // a report of the program's, in its place among the output
//   dialogue.typed(piece);    // a piece the program took, shown after its question
//   dialogue.error(line);     // a line of standard error
//   dialogue.notice(text);    // the page's own words, between turns
//   dialogue.endTurn();       // the program waits: { speech, question, printed } of the turn
//   dialogue.printed(), dialogue.transcript()   // the session's text
import { element } from './dom.js';
import { createRowPainter, createTable } from './table.js';
import { questionOf, speakable } from './text.js';
import { keepGroupsWhole } from './whole.js';

// The blocks and notices not yet in a group, oldest first. The latest are
// laid out as any text; older turns are gathered into groups of
// `groupTurns`, which the browser skips while they are out of view. A
// skipped group stands at its height as last laid out: a guess at a turn's
// height (its lines, say) misses the lines a narrow window wraps, and the
// page's end would move as guessed turns come into view.
const groupTurns = 100;
// A session of many thousand turns (a long game replayed) keeps only its
// latest groups on the page, and its text in the page's memory up to a
// size: older text goes into a blob, which the browser keeps outside the
// page, as a long table's pages do. "Save transcript" has it all.
const groupsShown = 200;
const textInMemory = 1 << 25;

// A table's heading: two lines and a rule, printed before its start is
// reported, and so held back until then.
const headingLines = 3;
// After its last row a table prints two ends of line before it reports its
// end; a table may end before the rows it announced (a step that overflows),
// so the lines that may be these are held until it is known.
const trailingLines = 2;

function newDialogue(log, premade) {
  return {
    log,
    loose: premade ? [premade] : [],
    block: premade, // the turn being shown
    firstScreen: true, // before the first answer: a box for each line
    held: [], // whole lines not shown yet: they may head a table
    partial: '', // the last line, not ended yet
    table: null, // the table being printed, until its end is reported
    rows: null, // while it takes rows: { left, pending } (rows to come, lines held)
    normal: '', // text to keep, not yet put in `parts`
    turnText: '', // what was printed since the last answer
    speech: [], // what to tell of the turn: texts and tables
    parts: [], // { text, typed }: the session's text, in order
    partsSize: 0, // the characters of its texts in `parts`
    groups: [], // the groups of turns on the page, oldest first
    earlier: null, // what says that the oldest turns are no longer shown
    unshown: 0, // and how many
    decoder: new TextDecoder(),
    whole: true, // the output so far ends on a whole character
    painter: createRowPainter(),
    // The first screen, when the page came with it: the program's text is
    // taken as it comes, and shown only where it differs.
    premade,
    foreseen: premade ? premade.textContent : '',
    seen: '',
  };
}

function keep(d, text, typed = false) {
  if (d.normal) {
    d.parts.push({ text: d.normal, typed: false });
    d.partsSize += d.normal.length;
    d.normal = '';
  }
  d.parts.push({ text, typed });
  d.partsSize += typeof text === 'string' ? text.length : 0;
  if (d.partsSize > textInMemory) {
    d.parts = [{ text: new Blob(d.parts.map((part) => part.text)), typed: false }];
    d.partsSize = 0;
  }
}

// The oldest group goes from the page once there are more than groupsShown.
function dropOldest(d) {
  if (d.groups.length <= groupsShown) {
    return;
  }
  const oldest = d.groups.shift();
  oldest.remove();
  d.unshown += Array.from(oldest.children).filter((node) => node.classList.contains('turn')).length;
  if (!d.earlier) {
    d.earlier = element('p', 'earlier');
    d.log.prepend(d.earlier);
  }
  d.earlier.textContent =
    `The first ${d.unshown.toLocaleString('en')} turns of this session are no longer shown here; ` +
    '“Save transcript” has the whole session.';
}

function append(d, node) {
  d.log.append(node);
  d.loose.push(node);
  if (d.loose.length >= 2 * groupTurns) {
    const gathered = d.loose.slice(0, groupTurns);
    d.loose = d.loose.slice(groupTurns);
    // Their height as laid out stands for the group while it is skipped.
    const height =
      gathered[gathered.length - 1].getBoundingClientRect().bottom - gathered[0].getBoundingClientRect().top;
    const group = element('div', 'turns');
    group.style.containIntrinsicBlockSize = `auto ${height}px`;
    gathered[0].before(group);
    group.append(...gathered);
    d.groups.push(group);
    dropOldest(d);
  }
}

function currentBlock(d) {
  if (!d.block) {
    d.block = element('div', 'turn');
    append(d, d.block);
  }
  return d.block;
}

function lineNodes(text) {
  const nodes = [];
  const lines = text.split('\n');
  lines.forEach((line, index) => {
    const last = index === lines.length - 1;
    if (line) {
      nodes.push(element('span', last ? 'out' : 'line', line));
    }
    if (!last) {
      nodes.push('\n');
    }
  });
  return nodes;
}

// The first screen's turn is over: what the page showed of it beyond
// what the program printed goes.
function endForeseen(d) {
  if (d.foreseen) {
    d.premade.replaceChildren(...lineNodes(d.seen));
  }
  d.foreseen = '';
  d.seen = '';
}

// Plain output: one text node a piece, or on the first screen a box for
// each line, so that the page's largest paint stays its introduction.
function appendText(d, into, text) {
  if (d.foreseen && d.foreseen.startsWith(text)) {
    d.foreseen = d.foreseen.slice(text.length);
    d.seen += text;
    return;
  }
  if (d.seen) {
    // The page's first screen is not what the program printed: the
    // program's stands.
    into.replaceChildren(...lineNodes(d.seen));
    d.seen = '';
    d.foreseen = '';
  }
  if (d.firstScreen) {
    into.append(...lineNodes(text));
  } else if (into.lastChild && into.lastChild.nodeType === Node.TEXT_NODE) {
    into.lastChild.appendData(text);
  } else {
    into.append(text);
  }
}

function showText(d, text) {
  if (!text) {
    return;
  }
  appendText(d, currentBlock(d), text);
  d.normal += text;
  d.turnText += text;
  d.speech.push(text);
}

const asText = (lines) => lines.map((line) => `${line}\n`).join('');

// A line of plain text: the last few are held, as they may head a table.
function holdLine(d, line) {
  d.held.push(line);
  if (d.held.length > headingLines) {
    showText(d, `${d.held.shift()}\n`);
  }
}

function takeLine(d, line) {
  if (!d.rows) {
    holdLine(d, line);
    return;
  }
  d.rows.pending.push(line);
  if (d.rows.pending.length > trailingLines) {
    addRow(d, d.rows.pending.shift());
  }
}

function addRow(d, line) {
  d.table.addRow(line);
  d.rows.left -= 1;
  if (d.rows.left === 0) {
    endRows(d);
  }
}

// The table has its rows: they are kept before any text after them, and
// the lines held after them are text.
function endRows(d) {
  const { pending } = d.rows;
  d.rows = null;
  d.table.endRows();
  pending.forEach((line) => holdLine(d, line));
}

// The program reports a table's start just after printing its heading.
// Had the heading gone on the page already (a notice came between), the
// rows stay text.
function startTable(d, report) {
  if (d.held.length < headingLines || d.partial) {
    return;
  }
  d.held.slice(0, -headingLines).forEach((line) => showText(d, `${line}\n`));
  const [first, second, rule] = d.held.slice(-headingLines);
  d.held = [];
  d.table = createTable(first, second, rule, d.painter, (text) => keep(d, text));
  d.rows = { left: report.rows, pending: [] };
  currentBlock(d).append(d.table.node);
  d.speech.push(d.table);
  if (d.rows.left <= 0) {
    endRows(d);
  }
}

// The table's end, with its rows' count: of the lines held, the rows not
// yet taken are rows, and the rest text.
function endTable(d, rows = null) {
  if (d.rows) {
    const { pending } = d.rows;
    const more = rows === null ? 0 : Math.max(0, Math.min(rows - d.table.count(), pending.length));
    pending.splice(0, more).forEach((line) => d.table.addRow(line));
    endRows(d);
  }
  d.table.end();
  d.table = null;
}

const reportActions = {
  tableStart: startTable,
  table: (d, report) => d.table && endTable(d, report.rows),
};

function report(d, heard) {
  const action = reportActions[heard.what];
  if (action) {
    action(d, heard);
  }
}

// A table's rows in bulk: of the whole lines of `text` from `start`, all
// but the last `trailingLines` (which are held, as takeLine holds them)
// go to the table, up to the rows it has left; `bytes`, when given, are
// the same lines as printed. Gives where the lines still to take begin;
// with fewer lines than that, it takes none.
function takeRows(d, text, start, bytes) {
  const last = text.lastIndexOf('\n');
  let cut = last;
  for (let held = 0; held < trailingLines && cut >= start; held += 1) {
    cut = text.lastIndexOf('\n', cut - 1);
  }
  if (cut < start) {
    return start;
  }
  const { pending } = d.rows;
  while (pending.length && d.rows) {
    addRow(d, pending.shift());
  }
  if (!d.rows) {
    return start;
  }
  const before = d.table.count();
  const end = d.table.addRows(text, start, cut + 1, d.rows.left, bytes);
  d.rows.left -= d.table.count() - before;
  if (d.rows.left === 0) {
    endRows(d);
    return end;
  }
  d.rows.pending = text.slice(cut + 1, last).split('\n');
  return last + 1;
}

// The bytes of text[from, to) for a piece of output whose every byte is a
// character of its own (as a table's rows are), which begins at `base`.
function bytesOf(text, bytes, base) {
  return (from, to) =>
    from >= base ? [bytes.subarray(from - base, to - base)] : [text.slice(from, base), bytes.subarray(0, to - base)];
}

function output(d, bytes) {
  const text = d.decoder.decode(bytes, { stream: true });
  const aligned = d.whole && text.length === bytes.length && !text.includes('\uFFFD');
  d.whole = text.length === bytes.length;
  d.partial += text;
  let start = 0;
  if (d.rows) {
    const base = d.partial.length - text.length;
    start = takeRows(d, d.partial, start, aligned ? bytesOf(d.partial, bytes, base) : null);
  }
  for (let end = d.partial.indexOf('\n', start); end >= 0; end = d.partial.indexOf('\n', start)) {
    takeLine(d, d.partial.slice(start, end));
    start = end + 1;
  }
  d.partial = d.partial.slice(start);
  if (d.table) {
    d.table.showRows();
  }
}

// What is printed goes on the page, but for a table still taking its rows,
// which go on taking them (a notice of the page's in the midst of them).
function showPrinted(d) {
  if (d.rows) {
    return;
  }
  showText(d, asText(d.held) + d.partial);
  d.held = [];
  d.partial = '';
}

// Everything printed so far goes on the page: the program has stopped
// printing, to read or for good.
function showAll(d) {
  if (d.table) {
    endTable(d);
  }
  showPrinted(d);
}

function typed(d, piece) {
  showAll(d);
  endForeseen(d);
  if (piece === null) {
    return;
  }
  const shown = piece.replace(/\n$/, '');
  const into = currentBlock(d);
  into.append(element('span', 'typed', shown));
  keep(d, piece, true);
  d.turnText = '';
  if (piece.endsWith('\n')) {
    into.append('\n');
    d.block = null;
    d.firstScreen = false;
  }
}

function error(d, line) {
  showPrinted(d);
  currentBlock(d).append(element('span', 'error', `${line}\n`));
}

function notice(d, text) {
  showPrinted(d);
  d.block = null;
  append(d, element('p', 'notice', text));
}

// What the turn told, for a screen reader, with a table as its summary;
// and the question it ends on.
function endTurn(d) {
  showAll(d);
  endForeseen(d);
  if (d.block) {
    keepGroupsWhole(d.block);
  }
  const told = d.speech.map((piece) => (typeof piece === 'string' ? piece : piece.summary()));
  const printed = d.speech.filter((piece) => typeof piece === 'string').join('');
  d.speech = [];
  return { speech: speakable(told.join(' ')), question: questionOf(d.turnText), printed };
}

// What is printed and not yet kept in `parts`, in order.
function unkept(d) {
  const open = d.table ? d.table.openText() : '';
  return d.normal + open + asText(d.rows ? d.rows.pending : []) + asText(d.held) + d.partial;
}

// The session as one text, while it is all in the page's memory; a
// table's pages kept outside it are had whole from transcriptParts().
function join(d, keepTyped) {
  if (d.parts.some((part) => typeof part.text !== 'string')) {
    throw new RangeError(
      "this session's text is too long to give as one string; " +
        '"Save transcript" (or transcriptParts) has all of it',
    );
  }
  const kept = d.parts.filter((part) => keepTyped || !part.typed).map((part) => part.text);
  return kept.join('') + unkept(d);
}

function transcriptParts(d) {
  showPrinted(d);
  return d.parts.map((part) => part.text).concat(unkept(d));
}

export function createDialogue(log, premade = null) {
  const d = newDialogue(log, premade);
  return {
    output: (bytes) => output(d, bytes),
    report: (heard) => report(d, heard),
    typed: (piece) => typed(d, piece),
    error: (line) => error(d, line),
    notice: (text) => notice(d, text),
    endTurn: () => endTurn(d),
    printed: () => join(d, false),
    transcript: () => join(d, true),
    transcriptParts: () => transcriptParts(d),
    whenShown: d.painter.whenShown,
  };
}
