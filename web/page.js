// The page's side of the program: the dialogue as text in the page, the
// answer field and its keys, and the start, end and resumption of sessions.
// Everything the program computes and prints comes from the compiled module
// (skyquell.js); this script only shows it and passes on what is typed.
'use strict';

(function startPage() {
  const endOfInput = '\x04';
  const largestSeed = 4294967295n;
  const savedSessionKey = 'skyquell-session';
  const encoder = new TextEncoder();

  document.documentElement.classList.add('scripted');
  const log = document.getElementById('log');
  const seedLink = document.getElementById('seed');
  const form = document.getElementById('ask');
  const field = document.getElementById('answer');
  const question = document.getElementById('question');
  const restartButton = document.getElementById('restart');
  const pictures = window.skyquellPictures.attach(document.getElementById('pictures'));
  // Shown where the dialogue will be until the program prints.
  const loadingNotice = log.querySelector('.loading');

  // The program's download waits for the page's first paint: on a slow
  // line the page and its introduction then show without sharing the line
  // with the program. A page that is not being painted (a tab in the
  // background) loads at once.
  function afterFirstPaint() {
    return new Promise((resolve) => {
      const watchable = typeof PerformanceObserver === 'function' &&
        (PerformanceObserver.supportedEntryTypes || []).includes('paint');
      if (!watchable || document.visibilityState !== 'visible' || performance.getEntriesByType('paint').length) {
        resolve();
        return;
      }
      const observer = new PerformanceObserver(() => {
        observer.disconnect();
        resolve();
      });
      observer.observe({ type: 'paint' });
    });
  }

  // The compiled program, kept after the first load so that a new session
  // needs no network.
  let compiled = null;
  function compileProgram() {
    if (!compiled) {
      compiled = afterFirstPaint().then(() => fetch('skyquell.wasm')).then((response) => {
        if (!response.ok) {
          throw new Error(`skyquell.wasm: ${response.status}`);
        }
        // A server that does not call .wasm application/wasm cannot stream.
        const fallback = response.clone();
        return WebAssembly.compileStreaming(response).catch(() =>
          fallback.arrayBuffer().then((bytes) => WebAssembly.compile(bytes)),
        );
      });
      compiled.catch(() => {
        compiled = null;
      });
    }
    return compiled;
  }

  // ---- Seeds and the address ----

  function newSeed() {
    return String(crypto.getRandomValues(new Uint32Array(1))[0]);
  }

  // The seed the address names, or null with the reason it cannot be used.
  function seedOfAddress() {
    const text = new URLSearchParams(window.location.search).get('seed');
    if (text === null) {
      return { seed: null, problem: null };
    }
    if (/^\d{1,20}$/.test(text) && BigInt(text) <= largestSeed) {
      return { seed: String(BigInt(text)), problem: null };
    }
    const shown = text.length > 40 ? `${text.slice(0, 40)}…` : text;
    return {
      seed: null,
      problem: `The address asks for seed “${shown}”, but a seed is a whole number from 0 to ` +
        `4294967295; this is a new session with a seed of its own.`,
    };
  }

  function showSeed(seed) {
    const url = new URL(window.location.href);
    url.search = `?seed=${seed}`;
    seedLink.textContent = `Seed ${seed}`;
    seedLink.href = url.search;
    window.history.replaceState(null, '', url);
  }

  // ---- What a reload resumes: the seed and the answers typed so far ----

  function loadSaved() {
    try {
      return JSON.parse(window.sessionStorage.getItem(savedSessionKey));
    } catch {
      return null;
    }
  }

  function save(current) {
    try {
      window.sessionStorage.setItem(savedSessionKey,
        JSON.stringify({ seed: current.seed, typed: current.typed }));
    } catch {
      // No storage, or too much typed: a reload then starts the seed afresh.
    }
  }

  function reloaded() {
    const [navigation] = performance.getEntriesByType('navigation');
    return Boolean(navigation) && (navigation.type === 'reload' || navigation.type === 'back_forward');
  }

  // ---- The dialogue as text ----

  // The Artillery Table: its two heading lines, its rule, and its rows.
  const tableRule = /^={10,}\n/gm;
  const tableRow = / *-?[\d.]+ +-?(?:[\d.]+|inf|nan)\n/y;

  // Where the line `count` lines before the one starting at `index` starts.
  function lineStartBefore(text, index, count) {
    let start = index;
    for (let line = 0; line < count && start > 0; line += 1) {
      start = text.lastIndexOf('\n', start - 2) + 1;
    }
    return start;
  }

  // Splits printed text into plain text and tables, whose rows must stay
  // whole lines. A table is printed between two reads, so it arrives whole.
  function piecesOf(text) {
    const pieces = [];
    let start = 0;
    tableRule.lastIndex = 0;
    for (let rule = tableRule.exec(text); rule; rule = tableRule.exec(text)) {
      const heading = lineStartBefore(text, rule.index, 2);
      if (heading < start) {
        continue;
      }
      let end = rule.index + rule[0].length;
      tableRow.lastIndex = end;
      while (tableRow.test(text)) {
        end = tableRow.lastIndex;
      }
      pieces.push({ text: text.slice(start, heading) }, { rows: text.slice(heading, end) });
      start = end;
      tableRule.lastIndex = end;
    }
    pieces.push({ text: text.slice(start) });
    return pieces.filter((piece) => piece.rows || piece.text);
  }

  // A long table goes in parts of this many rows, which the browser lays
  // out only when they come into view.
  const rowsPerPart = 1000;

  function tableNode(rows) {
    const table = document.createElement('div');
    table.className = 'rows';
    let start = 0;
    while (start < rows.length) {
      let end = start;
      for (let count = 0; count < rowsPerPart && end < rows.length; count += 1) {
        end = rows.indexOf('\n', end) + 1 || rows.length;
      }
      if (start === 0 && end === rows.length) {
        table.textContent = rows;
      } else {
        table.append(span('part', rows.slice(start, end)));
      }
      start = end;
    }
    return table;
  }

  // Each whole line is a box of its own, so that no block of output counts
  // as one large piece of text: the page's first and largest paint is the
  // introduction, which needs no program. A line still unfinished (a
  // question) stays open for the answer that follows it.
  function lineNodes(text) {
    const nodes = [];
    const lines = text.split('\n');
    lines.forEach((line, index) => {
      const last = index === lines.length - 1;
      if (line) {
        nodes.push(span(last ? 'out' : 'line', line));
      }
      if (!last) {
        nodes.push('\n');
      }
    });
    return nodes;
  }

  function outputNodes(text) {
    return piecesOf(text).flatMap((piece) => (piece.rows ? [tableNode(piece.rows)] : lineNodes(piece.text)));
  }

  function span(className, text) {
    const node = document.createElement('span');
    node.className = className;
    node.textContent = text;
    return node;
  }

  // A table wider than the window scrolls sideways, and a keyboard must be
  // able to scroll it too.
  function markScrollingTables() {
    for (const table of log.querySelectorAll('.rows')) {
      if (table.scrollWidth > table.clientWidth) {
        table.tabIndex = 0;
        table.setAttribute('role', 'group');
        table.setAttribute('aria-label', 'Table, scrolls sideways');
      } else {
        table.removeAttribute('tabindex');
        table.removeAttribute('role');
        table.removeAttribute('aria-label');
      }
    }
  }
  window.addEventListener('resize', markScrollingTables);

  // The end of the dialogue and its answer field: on a narrow screen the
  // pictures come after it, and following the dialogue must not scroll the
  // field away.
  const dialogue = document.getElementById('dialogue');
  const dialogueEnd = () => dialogue.getBoundingClientRect().bottom + window.scrollY;
  const nearBottom = () => window.innerHeight + window.scrollY >= dialogueEnd() - 40;
  const toBottom = () => window.scrollTo(0, dialogueEnd() - window.innerHeight);

  // The page follows the dialogue's end unless the player has scrolled back
  // to read; it keeps to the end when the window shrinks, as it does when a
  // phone's keyboard opens.
  let following = true;
  window.addEventListener('scroll', () => {
    following = nearBottom();
  });
  window.addEventListener('resize', () => {
    if (following) {
      toBottom();
    }
  });

  // ---- Sessions ----

  let session = null;

  function startSession(seed, resumed = []) {
    const current = {
      seed,
      lines: [...resumed], // pieces sent, not yet read by the program
      typed: [...resumed], // every piece sent this session, null for the end of input
      reader: null, // resolves the program's waiting read
      inputEnded: resumed.includes(null),
      ended: false,
      printed: [], // the program's output, as text
      transcript: [], // what the dialogue showed, as text
      shown: [], // what is still to be put on the page, in order
      sinceRead: '', // output since the last read, for the question's label
      history: resumed.reduce(remember, []),
      recalled: null, // position in the history while Up and Down walk it
      draft: '',
      decoder: new TextDecoder(),
      drawnWaiters: [],
      drawPending: false,
    };
    session = current;
    showSeed(seed);
    save(current);
    log.replaceChildren(loadingNotice);
    form.hidden = false;
    field.value = '';
    question.textContent = 'Your answer';
    pictures.clear();
    document.dispatchEvent(new CustomEvent('skyquell-session', { detail: { seed } }));

    function readInput() {
      return new Promise((resolve) => {
        current.reader = resolve;
        labelQuestion(current);
        deliver(current);
      });
    }

    function writeOutput(bytes) {
      if (session !== current) {
        return;
      }
      const text = current.decoder.decode(bytes, { stream: true });
      current.printed.push(text);
      current.sinceRead += text;
      show(current, { output: text });
    }

    function writeError(text) {
      if (session === current) {
        show(current, { error: `${text}\n` });
      }
    }

    function finish(message) {
      if (current.ended) {
        return;
      }
      current.ended = true;
      if (session !== current) {
        return;
      }
      show(current, { notice: `${message} Press Enter or the button “New session” for a new session.` });
      question.textContent = `${message} Press Enter for a new session.`;
    }

    compileProgram()
      .then((module) =>
        createSkyquell({
          arguments: ['--seed', seed],
          readInput,
          writeOutput,
          print: (text) => writeOutput(encoder.encode(`${text}\n`)),
          printErr: writeError,
          instantiateWasm(imports, receive) {
            WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module));
            return {};
          },
          onReport: (report) => session === current && pictures.take(report),
          onExit: () => finish('The session has ended.'),
          onAbort: () => finish('The program stopped with an error.'),
        }),
      )
      .catch((error) => finish(`The program could not start: ${error.message || error}.`));
  }

  // The field is named by the question being asked: the last paragraph of
  // what the program printed since it last read.
  function labelQuestion(current) {
    const paragraphs = current.sinceRead.split(/\n\s*\n/).map((text) => text.trim()).filter(Boolean);
    if (paragraphs.length) {
      question.textContent = paragraphs[paragraphs.length - 1].replace(/\s+/g, ' ');
    }
    current.sinceRead = '';
  }

  // Output, typed answers and notices go on the page together once the
  // program has stopped to wait, so a screen reader hears each turn once,
  // as one piece, and a long table is laid out once.
  function show(current, item) {
    current.shown.push(item);
    if (!current.drawPending) {
      current.drawPending = true;
      queueMicrotask(() => draw(current));
    }
  }

  function draw(current) {
    current.drawPending = false;
    if (session !== current) {
      return;
    }
    const follow = following || nearBottom();
    const fragment = document.createDocumentFragment();
    let output = '';
    const flushOutput = () => {
      fragment.append(...outputNodes(output));
      output = '';
    };
    for (const item of current.shown) {
      if (item.output !== undefined) {
        output += item.output;
        current.transcript.push(item.output);
        continue;
      }
      flushOutput();
      if (item.typed !== undefined) {
        current.transcript.push(item.typed);
        fragment.append(span('typed', item.typed.replace(/\n$/, '')), item.typed.endsWith('\n') ? '\n' : '');
      } else if (item.error !== undefined) {
        fragment.append(span('error', item.error));
      } else {
        const notice = document.createElement('p');
        notice.className = 'notice';
        notice.textContent = item.notice;
        fragment.append(notice);
      }
    }
    flushOutput();
    if (current.printed.length || current.ended) {
      loadingNotice.remove();
    }
    current.shown = [];
    log.append(fragment);
    markScrollingTables();
    if (follow) {
      toBottom();
      following = true;
    }
    const waiters = current.drawnWaiters;
    current.drawnWaiters = [];
    waiters.forEach((resolve) => resolve());
  }

  // Hands the next sent piece, or the end of input, to a waiting read; the
  // dialogue shows a typed line when the program takes it, as a console's
  // echo puts it after the question.
  function deliver(current) {
    if (!current.reader || current.lines.length === 0) {
      return;
    }
    const next = current.lines.shift();
    const resolve = current.reader;
    current.reader = null;
    if (next !== null) {
      show(current, { typed: next });
    }
    resolve(next === null ? null : encoder.encode(next));
  }

  // What Up and Down recall of a sent piece: a blank answer, the end of
  // input and a repeat of the answer before are not kept.
  function remember(history, piece) {
    if (piece !== null && piece.trim() !== '') {
      const line = piece.replace(/\n$/, '');
      if (history[history.length - 1] !== line) {
        history.push(line);
      }
    }
    return history;
  }

  function send(current, piece) {
    current.lines.push(piece);
    current.typed.push(piece);
    if (piece === null) {
      current.inputEnded = true;
    }
    remember(current.history, piece);
    current.recalled = null;
    save(current);
    deliver(current);
  }

  // Enter sends the line; Ctrl-D sends a typed line as it stands, without a
  // line end, as a console in line mode does, and on an empty line ends the
  // input.
  function sendField(ending) {
    const current = session;
    if (!current) {
      return;
    }
    if (current.ended) {
      startSession(newSeed());
      return;
    }
    if (current.inputEnded) {
      return;
    }
    const text = field.value;
    field.value = '';
    if (ending === endOfInput) {
      send(current, text === '' ? null : text);
    } else {
      send(current, `${text}\n`);
    }
  }

  // Up and Down walk this session's earlier answers; the line being typed
  // is kept and comes back below the newest.
  function recall(step) {
    const current = session;
    if (!current || current.history.length === 0) {
      return;
    }
    const { history } = current;
    if (current.recalled === null) {
      if (step > 0) {
        return;
      }
      current.draft = field.value;
      current.recalled = history.length;
    }
    const position = Math.min(Math.max(current.recalled + step, 0), history.length);
    current.recalled = position;
    field.value = position === history.length ? current.draft : history[position];
    if (position === history.length) {
      current.recalled = null;
    }
    field.setSelectionRange(field.value.length, field.value.length);
  }

  // Text as keys: each line end sends, Ctrl-D as at the keyboard, a
  // Backspace erases; other control characters and escape sequences type
  // nothing, and a tab types the blank it shows as.
  function type(text) {
    const keys = text.replace(/\x1b\[[0-9;?]*[ -\/]*[@-~]|\x1bO.|\x1b/g, '').replace(/\r\n/g, '\n');
    for (const key of keys) {
      if (key === '\r' || key === '\n') {
        sendField('\n');
      } else if (key === endOfInput) {
        sendField(endOfInput);
      } else if (key === '\x7f' || key === '\b') {
        field.value = Array.from(field.value).slice(0, -1).join('');
      } else if (key === '\t') {
        field.value += ' ';
      } else if (key >= ' ') {
        field.value += key;
      }
    }
  }

  form.addEventListener('submit', (event) => {
    event.preventDefault();
    sendField('\n');
  });

  field.addEventListener('keydown', (event) => {
    // Keys that compose a character (an input method's) are the browser's.
    const plain = !event.altKey && !event.metaKey && !event.shiftKey && !event.isComposing;
    if (plain && event.ctrlKey && event.key.toLowerCase() === 'd') {
      event.preventDefault();
      sendField(endOfInput);
    } else if (plain && !event.ctrlKey && (event.key === 'ArrowUp' || event.key === 'ArrowDown')) {
      event.preventDefault();
      recall(event.key === 'ArrowUp' ? -1 : 1);
    }
  });

  // A pasted block of several lines goes line by line, as at a console.
  field.addEventListener('paste', (event) => {
    const text = event.clipboardData ? event.clipboardData.getData('text/plain') : '';
    if (!/[\r\n]/.test(text)) {
      return;
    }
    event.preventDefault();
    const after = field.value.slice(field.selectionEnd);
    field.value = field.value.slice(0, field.selectionStart);
    type(text);
    field.value += after;
  });

  restartButton.addEventListener('click', () => {
    startSession(newSeed());
    field.focus();
  });

  function saveTranscript() {
    const text = session ? session.transcript.join('') : '';
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([text], { type: 'text/plain' }));
    link.download = `skyquell-seed-${session ? session.seed : 'none'}.txt`;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
  }
  document.getElementById('save').addEventListener('click', saveTranscript);

  // For scripts and tests.
  window.skyquell = {
    output: () => (session ? session.printed.join('') : ''),
    transcript: () => (session ? session.transcript.join('') : ''),
    type,
    seed: () => (session ? session.seed : null),
    ended: () => Boolean(session && session.ended),
    waiting: () => Boolean(session && session.reader),
    // Resolves once the page shows everything printed so far.
    drawn: () =>
      new Promise((resolve) => {
        if (session && session.drawPending) {
          session.drawnWaiters.push(resolve);
        } else {
          resolve();
        }
      }),
  };

  const address = seedOfAddress();
  const saved = loadSaved();
  if (address.seed !== null && reloaded() && saved && saved.seed === address.seed && Array.isArray(saved.typed)) {
    startSession(address.seed, saved.typed.filter((piece) => piece === null || typeof piece === 'string'));
  } else {
    startSession(address.seed === null ? newSeed() : address.seed);
  }
  if (address.problem) {
    show(session, { notice: address.problem });
  }
  field.focus({ preventScroll: true });
})();
