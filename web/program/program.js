// The program's download, begun as soon as this small module has come:
// the page (page.js) is larger and comes later, and on a slow line every
// millisecond before the download starts is one more before the first
// answer. The page loads it first, and page.js imports the same instance.
//
//   const { module, script, pictures } = loadProgram();
//     module    resolves to the compiled WebAssembly.Module;
//     script    to the worker's script, as a blob: URL;
//     pictures  to the pictures' module (pictures.js).
// The three are kept, so that a new session needs no network; after a
// failure the next call tries again.

// The program's download waits for the page's first paint: on a slow line
// the page and its introduction then show without sharing the line with
// the program. The paint's entry is in the timeline once the frame is on
// the screen, and each animation frame looks for it; but on a slow phone
// the entry comes a few hundred milliseconds after the frame, so the wait
// ends at the latest `paintLate` after the first frame. A page that is not
// being painted (a tab in the background) loads at once.
const paintLate = 50; // ms
const painted = () => document.visibilityState !== 'visible' || performance.getEntriesByType('paint').length > 0;

function afterFirstPaint() {
  return new Promise((resolve) => {
    if (painted()) {
      resolve();
      return;
    }
    let over = false;
    const stop = () => {
      over = true;
      document.removeEventListener('visibilitychange', look);
      resolve();
    };
    const look = () => {
      if (painted()) {
        stop();
      } else if (!over) {
        requestAnimationFrame(look);
      }
    };
    document.addEventListener('visibilitychange', look);
    requestAnimationFrame(() => {
      setTimeout(stop, paintLate);
      look();
    });
  });
}

async function fetched(name) {
  const response = await fetch(name);
  if (!response.ok) {
    throw new Error(`${name}: ${response.status}`);
  }
  return response;
}

async function compileModule() {
  const response = await fetched('skyquell.wasm');
  // A server that does not call .wasm application/wasm cannot stream.
  const fallback = response.clone();
  return WebAssembly.compileStreaming(response).catch(async () => WebAssembly.compile(await fallback.arrayBuffer()));
}

// The worker's script, the module's loader and the session around it as
// one file (made by bundle.cjs), kept as a Blob that a new session starts
// from without the network.
async function workerScript() {
  const text = await (await fetched('session.js')).text();
  return URL.createObjectURL(new Blob([text], { type: 'text/javascript' }));
}

// The worker's script, the compiled program and the pictures, kept after
// the first load so that a new session needs no network. The pictures are
// drawn only from what a game reports, so they come with the program
// rather than before the first paint; and the worker can start while the
// program is still on its way.
let program = null;
export function loadProgram() {
  if (!program) {
    const painted = afterFirstPaint();
    program = {
      module: painted.then(compileModule),
      script: painted.then(workerScript),
      pictures: painted.then(() => import('../pictures/pictures.js')),
    };
    Promise.all(Object.values(program)).catch(() => {
      program = null;
    });
  }
  return program;
}

loadProgram();
