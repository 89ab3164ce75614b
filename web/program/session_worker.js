// One session of the program, off the page's thread: a long table or the
// replay of a long game then never holds up the page. The page makes this
// worker from the text of skyquell.js followed by this file, and talks to
// it by messages (and to the program by the options of its contract,
// console/console_ends_web.js):
//   to the worker:   { send: pieces }              typed pieces, null for
//                                                  the end of input: the
//                                                  game so far in bounded
//                                                  pieces before the start
//                    { start: { module, seed } }   the compiled program
//   to the page:     a list of events, in order:
//                    { output: bytes }  what the program printed, as a
//                                       Uint8Array handed over with it
//                    { typed: piece }   a piece the program took
//                    { error: line }    a line of standard error
//                    { report }         a report for the pictures
//                    { waiting: true }  the program waits for a piece
//                    { exit: status } or { abort: what }
'use strict';

(function runSession() {
  const encoder = new TextEncoder();
  // Output goes to the page as the bytes the program wrote, gathered into
  // pieces of up to this many and handed over, not copied: a long table
  // then reaches the page in a few hundred messages, and the page keeps its
  // rows as bytes.
  const pieceSize = 1 << 20;
  // and a replay's answers a few hundred at a time.
  const eventsPerMessage = 400;
  // Typed pieces not yet taken: lists as they came, and the place in the
  // first. A replay's million pieces are never copied or moved one by one.
  const waiting = [];
  let next = 0;
  const hasPiece = () => waiting.length > 0;
  function nextPiece() {
    const piece = waiting[0][next];
    next += 1;
    if (next === waiting[0].length) {
      waiting.shift();
      next = 0;
    }
    return piece;
  }
  let reader = null; // resolves the program's waiting read
  let events = [];
  let handed = []; // the buffers of the pieces of output among `events`
  let gathered = new Uint8Array(pieceSize); // output not yet told
  let used = 0;

  function tellOutput() {
    if (used) {
      const piece = gathered.slice(0, used);
      events.push({ output: piece });
      handed.push(piece.buffer);
      used = 0;
    }
  }

  function flush() {
    tellOutput();
    if (events.length) {
      self.postMessage(events, handed);
      events = [];
      handed = [];
    }
  }

  function tell(event) {
    tellOutput();
    events.push(event);
    if (events.length >= eventsPerMessage) {
      flush();
    }
  }

  // `bytes` is a view of the program's memory, which its next write reuses.
  function writeOutput(bytes) {
    if (used + bytes.length > gathered.length) {
      flush();
    }
    if (bytes.length > gathered.length) {
      gathered = new Uint8Array(bytes.length);
    }
    gathered.set(bytes, used);
    used += bytes.length;
  }

  function take(piece) {
    tell({ typed: piece });
    return piece === null ? null : encoder.encode(piece);
  }

  function readInput() {
    if (hasPiece()) {
      return Promise.resolve(take(nextPiece()));
    }
    tell({ waiting: true });
    flush();
    return new Promise((resolve) => {
      reader = resolve;
    });
  }

  function start({ module, seed }) {
    self.createSkyquell({
      arguments: ['--seed', seed],
      readInput,
      writeOutput,
      print: (line) => writeOutput(encoder.encode(`${line}\n`)),
      printErr: (line) => tell({ error: line }),
      instantiateWasm(imports, receive) {
        WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module));
        return {};
      },
      onReport: (report) => tell({ report }),
      onExit: (status) => {
        tell({ exit: status });
        flush();
      },
      onAbort: (what) => {
        tell({ abort: String(what) });
        flush();
      },
    });
  }

  self.onmessage = ({ data }) => {
    if (data.start) {
      start(data.start);
    } else if ('send' in data) {
      if (data.send.length) {
        waiting.push(data.send);
      }
      if (reader && hasPiece()) {
        const resolve = reader;
        reader = null;
        resolve(take(nextPiece()));
      }
    }
  };
})();
