// The dialogue on the page: the program's text as it prints it, the typed
// answers after the questions, notices, and the Artillery Table's rows as
// a table that a screen reader can walk. It takes the output as it comes,
// in pieces of any size, and keeps the session's whole text for the
// transcript.
//
// Each turn (the output up to a question and the answer typed to it) is a
// block of its own, so that a new turn lays out only itself however long
// the dialogue; a block out of view is not laid out at all. A table longer
// than `pageRows` rows shows one page of them at a time, with a pager: the
// page keeps every row as text, one string for each page of rows, and
// lays out one page.
//
//   const dialogue = createDialogue(log);
//   dialogue.output(text);    // printed text, any piece of it
//   dialogue.typed(piece);    // a piece the program took, shown after its question
//   dialogue.error(line);     // a line of standard error
//   dialogue.notice(text);    // the page's own words, between turns
//   dialogue.endTurn();       // the program waits: { speech, question, printed } of the turn
//   dialogue.printed(), dialogue.transcript()   // the session's text
import { columnNames, isRule, questionOf, rowParts, speakable, tableSummary } from './text.js';

export const pageRows = 10000;
// Pages of one table kept as text in the page's memory; the pages after
// them are kept as blobs, which the browser holds outside the page (on
// disk once they are large), so that a table of any length leaves the
// page's memory bounded.
export const pagesInMemory = 10;

// Rows go on the page in groups of this many, a few groups a frame.
const groupRows = 500;
const frameBudget = 8; // ms of each frame spent on rows

function element(name, className, text) {
  const node = document.createElement(name);
  if (className) {
    node.className = className;
  }
  if (text !== undefined) {
    node.textContent = text;
  }
  return node;
}

// A row of the table as markup: its own text, its two values as cells. A
// row is blanks, digits, signs, points and the letters of inf and nan
// (rowParts), none of which markup would read as more than text.
function rowHtml(line, index) {
  const [lead, first, gap, second] = rowParts(line);
  return `<span role="row" aria-rowindex="${index}">${lead}<span role="cell">${first}</span>${gap}` +
    `<span role="cell">${second}</span></span>\n`;
}

// The heading line with each column's name as a column header, named in
// full by the unit below it ("Velocity (MPH)").
function headingRow(first, names) {
  const row = element('span');
  row.setAttribute('role', 'row');
  row.setAttribute('aria-rowindex', '1');
  let column = 0;
  for (const part of first.split(/(\s+)/)) {
    if (/^\s*$/.test(part)) {
      row.append(part);
    } else {
      const header = element('span', null, part);
      header.setAttribute('role', 'columnheader');
      header.setAttribute('aria-label', names[column] || part);
      column += 1;
      row.append(header);
    }
  }
  return row;
}

// The pager of a long table: which rows show, and the way to the others.
function makePager(table, show) {
  const pager = element('div', 'pager');
  const status = element('span', 'pager-status');
  status.setAttribute('role', 'status');
  const button = (label, to) => {
    const node = element('button', null, label);
    node.type = 'button';
    node.addEventListener('click', () => show(to()));
    return node;
  };
  const pages = () => table.chunks.length + (table.open.length ? 1 : 0);
  const form = element('form', 'pager-go');
  const field = element('input');
  field.type = 'number';
  field.min = '1';
  field.inputMode = 'numeric';
  field.setAttribute('aria-label', 'Row to show');
  const go = element('button', null, 'Show row');
  go.type = 'submit';
  form.append(field, go);
  form.addEventListener('submit', (event) => {
    event.preventDefault();
    const row = Math.min(Math.max(Math.floor(Number(field.value)) || 1, 1), table.count);
    show(Math.floor((row - 1) / pageRows), row);
  });
  pager.append(status, button('First rows', () => 0), button('Previous rows', () => table.page - 1),
    button('Next rows', () => table.page + 1), button('Last rows', () => pages() - 1), form);
  pager.update = () => {
    const from = table.page * pageRows + 1;
    const to = Math.min(from + pageRows - 1, table.count);
    status.textContent = `Rows ${from.toLocaleString('en')}–${to.toLocaleString('en')} of ` +
      `${table.count.toLocaleString('en')}${table.filling ? ' so far' : ''}`;
  };
  pager.pages = pages;
  return pager;
}

// The blocks and notices not yet in a group, oldest first. The browser
// looks at each block that it may skip once a frame, so old turns are
// gathered into groups of `groupTurns`, skipped as one.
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
  const tables = new Set();
  // The first screen, when the page came with it: the program's text is
  // taken as it comes, and shown only where it differs.
  let foreseen = '';
  let seen = '';
  if (premade) {
    block = premade;
    block.lines = Number(premade.dataset.lines) || 0;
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
      const group = element('div', 'turns');
      gathered[0].before(group);
      group.append(...gathered);
      const lines = gathered.reduce((sum, turn) => sum + (turn.lines || 1), 0);
      group.style.containIntrinsicBlockSize = `auto ${lines * 1.35}em`;
    }
  }

  function currentBlock() {
    if (!block) {
      block = element('div', 'turn');
      block.lines = 0;
      append(block);
    }
    return block;
  }

  // Closing a turn's block tells the browser roughly how tall it is, for
  // the time it spends out of view and unlaid.
  function closeBlock() {
    if (block) {
      block.style.containIntrinsicBlockSize = `auto ${Math.max(block.lines, 1) * 1.35}em`;
      block.classList.add('closed');
      block = null;
    }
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
      into.lines += text.split('\n').length - 1;
    }
    normal += text;
    turnText += text;
    speech.push(text);
  }

  function startTable(first, second, rule) {
    const names = columnNames(first, second);
    const node = element('div', 'rows');
    node.setAttribute('role', 'table');
    node.setAttribute('aria-label', 'Artillery Table');
    const head = element('div', 'head');
    head.setAttribute('role', 'rowgroup');
    const rest = element('span', null, `${second}\n${rule}\n`);
    rest.setAttribute('aria-hidden', 'true');
    head.append(headingRow(first, names), '\n', rest);
    const body = element('div', 'body');
    body.setAttribute('role', 'presentation');
    node.append(head, body);
    currentBlock().append(node);
    block.lines += 3;
    keep(`${first}\n${second}\n${rule}\n`);
    table = { node, body, names, count: 0, first: null, last: null, chunks: [], open: [], html: [], page: 0,
      filling: true, pager: null };
    tables.add(table);
    speech.push(table);
  }

  function addRow(line) {
    table.count += 1;
    if (table.count === 1) {
      table.first = line;
    }
    table.last = line;
    table.open.push(`${line}\n`);
    if (table.count <= pageRows) {
      table.html.push(rowHtml(line, table.count + 1));
      if (table.html.length === groupRows) {
        queueGroup(table, table.html);
        table.html = [];
      }
    }
    if (table.open.length === pageRows) {
      keepPage(table);
    }
  }

  function keepPage(into) {
    const text = into.open.join('');
    const kept = into.chunks.length < pagesInMemory ? text : new Blob([text]);
    into.chunks.push(kept);
    keep(kept);
    into.open = [];
  }

  // The rows taken since the last piece go on the page at once.
  function showRows() {
    if (!table) {
      return;
    }

    if (table.count > pageRows) {
      if (!table.pager) {
        const shown = table;
        shown.pager = makePager(shown, (page, row) => showPage(shown, page, row));
        shown.node.after(shown.pager);
      }
      table.pager.update();
    }
  }

  function endTable() {
    if (table.html.length) {
      queueGroup(table, table.html);
      table.html = [];
    }
    showRows();
    if (table.open.length) {
      keepPage(table);
    }
    table.filling = false;
    if (table.pager) {
      table.pager.update();
    }
    table.node.setAttribute('aria-label', `Artillery Table, ${table.count.toLocaleString('en')} rows`);
    table.node.setAttribute('aria-rowcount', String(table.count + 1));
    block.lines += 3;
    table.marked = false;
    table = null;
    renderSoon();
  }

  // Groups of rows waiting to go on the page, in order: { table, html }.
  const groups = [];
  let rendering = null; // the frame that puts the next groups on the page
  const shownWaiters = [];

  function queueGroup(into, html) {
    groups.push({ table: into, html: html.join('') });
    renderSoon();
  }

  function renderSoon() {
    if (rendering === null) {
      rendering = requestAnimationFrame(renderGroups);
    }
  }

  function groupNode(html) {
    const group = element('div', 'group');
    group.setAttribute('role', 'rowgroup');
    group.innerHTML = html;
    return group;
  }

  function renderGroups() {
    rendering = null;
    const started = performance.now();
    while (groups.length && performance.now() - started < frameBudget) {
      const { table: into, html } = groups.shift();
      into.body.append(groupNode(html));
    }
    if (groups.length) {
      renderSoon();
      return;
    }
    // Whether a table scrolls is known once its rows are all in.
    tables.forEach((shown) => {
      if (!shown.marked && !shown.filling) {
        markScrolling(shown);
        shown.marked = true;
      }
    });
    shownWaiters.splice(0).forEach((resolve) => resolve());
  }

  // Resolves once every row taken so far is on the page.
  function whenShown() {
    return groups.length === 0 && rendering === null ? Promise.resolve() :
      new Promise((resolve) => shownWaiters.push(resolve));
  }

  // One page of a long table's rows in place of another; `row`, when
  // given, is brought into view.
  async function showPage(shown, wanted, row) {
    const page = Math.min(Math.max(wanted, 0), shown.pager.pages() - 1);
    const kept = page < shown.chunks.length ? shown.chunks[page] : shown.open.join('');
    const text = typeof kept === 'string' ? kept : await kept.text();
    const lines = text.split('\n');
    lines.pop();
    const start = page * pageRows;
    const nodes = [];
    for (let from = 0; from < lines.length; from += groupRows) {
      nodes.push(groupNode(lines.slice(from, from + groupRows)
        .map((line, i) => rowHtml(line, start + from + i + 2)).join('')));
    }
    shown.body.replaceChildren(...nodes);
    shown.page = page;
    shown.pager.update();
    const index = row ? row - 1 - start : 0;
    const target = nodes.length ? nodes[Math.floor(index / groupRows)].children[index % groupRows] : null;
    if (target) {
      const box = shown.node;
      box.scrollTop += target.getBoundingClientRect().top - box.getBoundingClientRect().top -
        box.querySelector('.head').offsetHeight;
    }
  }

  // A table taller or wider than its box scrolls, and a keyboard must be
  // able to scroll it too.
  function markScrolling({ node }) {
    if (node.scrollHeight > node.clientHeight || node.scrollWidth > node.clientWidth) {
      node.tabIndex = 0;
    } else {
      node.removeAttribute('tabindex');
    }
  }
  window.addEventListener('resize', () => tables.forEach(markScrolling));

  function takeLine(line) {
    if (table) {
      if (rowParts(line)) {
        addRow(line);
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
    showRows();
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
      into.lines += 1;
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
    const told = speech.map((piece) => (typeof piece === 'string' ? piece : tableSummary({
      columns: piece.names,
      rows: piece.count,
      first: piece.first && rowParts(piece.first).filter((_, i) => i % 2),
      last: piece.last && rowParts(piece.last).filter((_, i) => i % 2),
    })));
    const printed = speech.filter((piece) => typeof piece === 'string').join('');
    speech = [];
    return { speech: speakable(told.join(' ')), question: questionOf(turnText), printed };
  }

  // The session as one text, while it is all in the page's memory; a
  // table's pages kept outside it are had whole from transcriptParts().
  const join = (keepTyped) => {
    if (parts.some((part) => typeof part.text !== 'string')) {
      throw new RangeError('this session\'s text is too long to give as one string; ' +
        '"Save transcript" (or transcriptParts) has all of it');
    }
    const text = parts.filter((part) => keepTyped || !part.typed).map((part) => part.text).join('') + normal;
    const open = table ? table.open.join('') : '';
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
    whenShown,
  };
}
