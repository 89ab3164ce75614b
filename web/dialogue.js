// The dialogue on the page: the program's text as it prints it, the typed
// answers after the questions, notices, and the Artillery Table's rows as
// a table that a screen reader can walk. It takes the output as it comes,
// in pieces of any size, and keeps the session's whole text for the
// transcript.
//
// Each turn (the output up to a question and the answer typed to it) is a
// block of its own, so that a new turn lays out only itself however long
// the dialogue; old turns out of view are not laid out at all. A table is
// found by its heading lines and rule, and shown by table.js.
//
//   const dialogue = createDialogue(log);
//   dialogue.output(text);    // printed text, any piece of it
//   dialogue.typed(piece);    // a piece the program took, shown after its question
//   dialogue.error(line);     // a line of standard error
//   dialogue.notice(text);    // the page's own words, between turns
//   dialogue.endTurn();       // the program waits: { speech, question, printed } of the turn
//   dialogue.printed(), dialogue.transcript()   // the session's text
import { element } from './dom.js';
import { createRowPainter, createTable } from './table.js';
import { isRule, questionOf, rowParts, speakable } from './text.js';

// The blocks and notices not yet in a group, oldest first. The latest are
// laid out as any text; older turns are gathered into groups of
// `groupTurns`, which the browser skips while they are out of view. A
// skipped group stands at its height as last laid out: a guess at a turn's
// height (its lines, say) misses the lines a narrow window wraps, and the
// page's end would move as guessed turns come into view.
const groupTurns = 100;

export function createDialogue(log, premade = null) {
  let loose = [];
  let block = null; // the turn being shown
  let firstScreen = true; // before the first answer: a box for each line
  let held = []; // whole lines not shown yet: they may head a table
  let partial = ''; // the last line, not ended yet
  let table = null; // the table being printed
  let normal = ''; // text to keep, not yet put in `parts`
  let turnText = ''; // what was printed since the last answer
  let speech = []; // what to tell of the turn: texts and tables
  const parts = []; // { text, typed }: the session's text, in order
  const painter = createRowPainter();
  // The first screen, when the page came with it: the program's text is
  // taken as it comes, and shown only where it differs.
  let foreseen = '';
  let seen = '';
  if (premade) {
    block = premade;
    foreseen = premade.textContent;
    loose.push(premade);
  }

  function keep(text, typed = false) {
    if (normal) {
      parts.push({ text: normal, typed: false });
      normal = '';
    }
    parts.push({ text, typed });
  }

  function append(node) {
    log.append(node);
    loose.push(node);
    if (loose.length >= 2 * groupTurns) {
      const gathered = loose.slice(0, groupTurns);
      loose = loose.slice(groupTurns);
      // Their height as laid out stands for the group while it is skipped.
      const height =
        gathered[gathered.length - 1].getBoundingClientRect().bottom - gathered[0].getBoundingClientRect().top;
      const group = element('div', 'turns');
      group.style.containIntrinsicBlockSize = `auto ${height}px`;
      gathered[0].before(group);
      group.append(...gathered);
    }
  }

  function currentBlock() {
    if (!block) {
      block = element('div', 'turn');
      append(block);
    }
    return block;
  }

  function closeBlock() {
    block = null;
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

  // Plain output: one text node a piece, or on the first screen a box for
  // each line, so that the page's largest paint stays its introduction.
  // The first screen's turn is over: what the page showed of it beyond
  // what the program printed goes.
  function endForeseen() {
    if (foreseen) {
      premade.replaceChildren(...lineNodes(seen));
    }
    foreseen = '';
    seen = '';
  }

  function showText(text) {
    if (!text) {
      return;
    }
    const into = currentBlock();
    if (foreseen && foreseen.startsWith(text)) {
      foreseen = foreseen.slice(text.length);
      seen += text;
    } else {
      if (seen) {
        // The page's first screen is not what the program printed: the
        // program's stands.
        into.replaceChildren(...lineNodes(seen));
        seen = '';
        foreseen = '';
      }
      if (firstScreen) {
        into.append(...lineNodes(text));
      } else if (into.lastChild && into.lastChild.nodeType === Node.TEXT_NODE) {
        into.lastChild.appendData(text);
      } else {
        into.append(text);
      }
    }
    normal += text;
    turnText += text;
    speech.push(text);
  }

  function startTable(first, second, rule) {
    table = createTable(first, second, rule, painter, keep);
    currentBlock().append(table.node);
    speech.push(table);
  }

  function endTable() {
    table.end();
    table = null;
  }

  function takeLine(line) {
    if (table) {
      if (rowParts(line)) {
        table.addRow(line);
        return;
      }
      endTable();
    }
    if (isRule(line) && held.length === 2) {
      startTable(held[0], held[1], line);
      held = [];
      return;
    }
    held.push(line);
    if (held.length > 2) {
      showText(`${held.shift()}\n`);
    }
  }

  function output(text) {
    partial += text;
    let start = 0;
    for (let end = partial.indexOf('\n'); end >= 0; end = partial.indexOf('\n', start)) {
      takeLine(partial.slice(start, end));
      start = end + 1;
    }
    partial = partial.slice(start);
    if (table) {
      table.showRows();
    }
  }

  // Everything printed so far goes on the page: the program has stopped
  // printing, to read or for good.
  function showAll() {
    if (table) {
      endTable();
    }
    showText(held.map((line) => `${line}\n`).join('') + partial);
    held = [];
    partial = '';
  }

  function typed(piece) {
    showAll();
    endForeseen();
    if (piece === null) {
      return;
    }
    const shown = piece.replace(/\n$/, '');
    const into = currentBlock();
    into.append(element('span', 'typed', shown));
    keep(piece, true);
    turnText = '';
    if (piece.endsWith('\n')) {
      into.append('\n');
      closeBlock();
      firstScreen = false;
    }
  }

  function error(line) {
    showAll();
    currentBlock().append(element('span', 'error', `${line}\n`));
  }

  function notice(text) {
    showAll();
    closeBlock();
    append(element('p', 'notice', text));
  }

  // What the turn told, for a screen reader, with a table as its summary;
  // and the question it ends on.
  function endTurn() {
    showAll();
    endForeseen();
    const told = speech.map((piece) => (typeof piece === 'string' ? piece : piece.summary()));
    const printed = speech.filter((piece) => typeof piece === 'string').join('');
    speech = [];
    return { speech: speakable(told.join(' ')), question: questionOf(turnText), printed };
  }

  // The session as one text, while it is all in the page's memory; a
  // table's pages kept outside it are had whole from transcriptParts().
  const join = (keepTyped) => {
    if (parts.some((part) => typeof part.text !== 'string')) {
      throw new RangeError(
        "this session's text is too long to give as one string; " +
          '"Save transcript" (or transcriptParts) has all of it',
      );
    }
    const text =
      parts
        .filter((part) => keepTyped || !part.typed)
        .map((part) => part.text)
        .join('') + normal;
    const open = table ? table.openText() : '';
    return text + open + held.map((line) => `${line}\n`).join('') + partial;
  };

  return {
    output,
    typed,
    error,
    notice,
    endTurn,
    printed: () => join(false),
    transcript: () => join(true),
    transcriptParts: () => {
      showAll();
      return parts.map((part) => part.text).concat(normal);
    },
    whenShown: painter.whenShown,
  };
}
