// The program, taken up from the download that the page's own first
// script (download.js, written into index.html) begins once the page is
// painted: the fetches here take its responses, so the download need not
// wait for page.js, which this module is a part of.
//
//   const { module, script, pictures } = loadProgram();
//     module    resolves to the compiled WebAssembly.Module;
//     script    to the worker's script, as a blob: URL;
//     pictures  to the pictures' module (pictures.js), asked for once the
//               program has come: on a slow line it would share the line
//               with the program, and the main menu draws nothing.
// The three are kept, so that a new session needs no network; after a
// failure the next call tries again.

const begun = new Promise((resolve) => {
  if (document.documentElement.hasAttribute('data-download')) {
    resolve();
  } else {
    document.addEventListener('skyquell-download', resolve, { once: true });
  }
});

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
// drawn only from what a game reports, so they come after the program, not
// in page.js; and the worker can start while the program is still on its
// way.
let program = null;
export function loadProgram() {
  if (!program) {
    const module = begun.then(compileModule);
    program = {
      module,
      script: begun.then(workerScript),
      pictures: module.then(() => import('../pictures/pictures.js')),
    };
    Promise.all(Object.values(program)).catch(() => {
      program = null;
    });
  }
  return program;
}

loadProgram();
