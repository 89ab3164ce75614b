// The page's side of the program: the terminal, the editing of the line
// being typed, and the start and end of sessions. Everything the program
// computes and prints comes from the compiled module (skyquell.js).
'use strict';

(function startPage() {
  const minimumColumns = 80;
  const endOfInput = '\x04';
  const encoder = new TextEncoder();

  const terminal = new Terminal({
    convertEol: true,
    cursorBlink: true,
    fontFamily: '"DejaVu Sans Mono", "Liberation Mono", Menlo, Consolas, monospace',
    fontSize: 15,
    scrollback: 100000,
  });
  const fitAddon = new FitAddon.FitAddon();
  terminal.loadAddon(fitAddon);
  terminal.open(document.getElementById('terminal'));

  const pictures = window.skyquellPictures.attach(document.getElementById('pictures'));
  const restartButton = document.getElementById('restart');
  const statusText = document.getElementById('status');
  const seedText = document.getElementById('seed');

  // At least 80 columns: a narrow window scrolls sideways instead.
  function fitToWindow() {
    const size = fitAddon.proposeDimensions();
    if (size && Number.isFinite(size.cols) && Number.isFinite(size.rows)) {
      terminal.resize(Math.max(size.cols, minimumColumns), Math.max(size.rows, 10));
    }
  }
  fitToWindow();
  window.addEventListener('resize', fitToWindow);

  // The compiled program, kept after the first load so that a new session
  // needs no network.
  let compiled = null;
  function compileProgram() {
    if (!compiled) {
      compiled = fetch('skyquell.wasm').then((response) => {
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

  let session = null;

  function newSeed() {
    return crypto.getRandomValues(new Uint32Array(1))[0] % 2147483648;
  }

  function firstSeed() {
    const text = new URLSearchParams(window.location.search).get('seed');
    return text !== null && /^\d+$/.test(text) ? text : String(newSeed());
  }

  // One run of the program, from its title to its end.
  function startSession(seed) {
    const current = {
      seed,
      line: '', // the line being typed
      lines: [], // lines sent, not yet read by the program
      reader: null, // resolves the program's waiting read
      inputEnded: false,
      ended: false,
      printed: [], // the program's output, as text
      transcript: [], // what the terminal showed, as text
      decoder: new TextDecoder(),
    };
    session = current;
    seedText.textContent = `Seed ${seed}`;
    seedText.href = `?seed=${seed}`;
    statusText.textContent = 'Loading…';
    restartButton.hidden = true;
    pictures.clear();
    terminal.reset();
    // Reverse wraparound, so that Backspace goes back across a typed line
    // that has wrapped past the right edge (a reset turns it off).
    terminal.write('\x1b[?45h');
    terminal.focus();

    function show(text) {
      current.transcript.push(text);
      terminal.write(text);
    }

    function readInput() {
      return new Promise((resolve) => {
        current.reader = resolve;
        deliver(current);
      });
    }

    function writeOutput(bytes) {
      if (session !== current) {
        return;
      }
      const text = current.decoder.decode(bytes, { stream: true });
      current.printed.push(text);
      show(text);
    }

    function finish(message) {
      if (current.ended) {
        return;
      }
      current.ended = true;
      if (session !== current) {
        return;
      }
      statusText.textContent = message;
      terminal.write(`\r\n\x1b[7m ${message} Press Enter or the button for a new session. \x1b[0m\r\n`);
      restartButton.hidden = false;
    }

    compileProgram()
      .then((module) =>
        createSkyquell({
          arguments: ['--seed', seed],
          readInput,
          writeOutput,
          print: (text) => show(`${text}\n`),
          printErr: (text) => terminal.write(`\x1b[31m${text}\x1b[0m\r\n`),
          instantiateWasm(imports, receive) {
            WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module));
            return {};
          },
          onRuntimeInitialized() {
            statusText.textContent = '';
          },
          onReport: (report) => session === current && pictures.take(report),
          onExit: () => finish('The session has ended.'),
          onAbort: () => finish('The program stopped with an error.'),
        }),
      )
      .catch((error) => finish(`The program could not start: ${error.message || error}.`));
  }

  // Hands the next sent line, or the end of input, to a waiting read.
  function deliver(current) {
    if (!current.reader || current.lines.length === 0) {
      return;
    }
    const next = current.lines.shift();
    const resolve = current.reader;
    current.reader = null;
    resolve(next === null ? null : encoder.encode(next));
  }

  function sendLine(current) {
    const line = `${current.line}\n`;
    current.line = '';
    current.transcript.push(line);
    terminal.write('\r\n');
    current.lines.push(line);
    deliver(current);
  }

  // Ctrl-D on a typed line sends it as it stands, without a line end, as a
  // console in line mode does; a second Ctrl-D is then the end of input.
  function sendTyped(current) {
    current.transcript.push(current.line);
    current.lines.push(current.line);
    current.line = '';
    deliver(current);
  }

  function endInput(current) {
    current.inputEnded = true;
    current.lines.push(null);
    deliver(current);
  }

  function eraseLastCharacter(current) {
    const characters = Array.from(current.line);
    if (characters.length > 0) {
      characters.pop();
      current.line = characters.join('');
      // Erase the one character: an erase to the end of the line would, at
      // its first column, also undo the wrap that Backspace goes back across.
      terminal.write('\b\x1b[X');
    }
  }

  // Keys and pasted text, as a console in line mode takes them: a pasted
  // block of several lines is sent line by line.
  function take(data) {
    const current = session;
    if (!current) {
      return;
    }
    if (current.ended) {
      if (/[\r\n]/.test(data)) {
        startSession(String(newSeed()));
      }
      return;
    }
    // Cursor keys and other escape sequences do not edit this line.
    const keys = data.replace(/\x1b\[[0-9;?]*[ -\/]*[@-~]|\x1bO.|\x1b/g, '').replace(/\r\n/g, '\r');
    for (const key of keys) {
      if (current.inputEnded) {
        return;
      }
      if (key === '\r' || key === '\n') {
        sendLine(current);
      } else if (key === '\x7f' || key === '\b') {
        eraseLastCharacter(current);
      } else if (key === endOfInput) {
        if (current.line === '') {
          endInput(current);
        } else {
          sendTyped(current);
        }
      } else if (key === '\t') {
        current.line += key;
        terminal.write(' ');
      } else if (key >= ' ') {
        current.line += key;
        terminal.write(key);
      }
    }
  }

  terminal.onData(take);
  restartButton.addEventListener('click', () => startSession(String(newSeed())));

  function saveTranscript() {
    const text = session ? session.transcript.join('') : '';
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([text], { type: 'text/plain' }));
    link.download = `skyquell-seed-${session ? session.seed : 'none'}.txt`;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 1000);
    terminal.focus();
  }
  document.getElementById('save').addEventListener('click', saveTranscript);

  // For scripts and tests.
  window.skyquell = {
    output: () => (session ? session.printed.join('') : ''),
    transcript: () => (session ? session.transcript.join('') : ''),
    type: (text) => take(text),
    seed: () => (session ? session.seed : null),
    ended: () => Boolean(session && session.ended),
    waiting: () => Boolean(session && session.reader),
    // Resolves once the terminal has drawn everything written so far.
    drawn: () => new Promise((resolve) => terminal.write('', resolve)),
    terminal,
  };

  startSession(firstSeed());
})();
