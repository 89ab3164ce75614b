// Runs the compiled program inside this node process, as the page does:
// its reads come from a function that answers each prompt, its output is
// gathered. Many sessions share one compiled module. The options it passes
// are those of the module's contract (console/console_ends_web.js).
'use strict';
const fs = require('fs');
const path = require('path');

function loadProgram(modulePath) {
  const absolute = path.resolve(modulePath);
  const createSkyquell = require(absolute);
  const compiled = new WebAssembly.Module(fs.readFileSync(absolute.replace(/\.js$/, '.wasm')));
  return { createSkyquell, compiled };
}

// answer(outputSoFar) gives the next line to type (with its '\n'), or null
// for the end of input. Resolves to { output, status, input }.
function runSession(program, args, answer) {
  const chunks = [];
  const typed = [];
  const decoder = new TextDecoder();
  const listenersBefore = {
    uncaughtException: process.listeners('uncaughtException'),
    unhandledRejection: process.listeners('unhandledRejection'),
  };
  // The loader adds process listeners of its own for every instance.
  function dropNewListeners() {
    for (const [event, before] of Object.entries(listenersBefore)) {
      for (const listener of process.listeners(event)) {
        if (!before.includes(listener)) {
          process.removeListener(event, listener);
        }
      }
    }
  }
  return new Promise((resolve, reject) => {
    let settled = false;
    function settle(result, error) {
      if (settled) {
        return;
      }
      settled = true;
      dropNewListeners();
      if (error) {
        reject(error);
      } else {
        resolve(result);
      }
    }
    program.createSkyquell({
      arguments: args,
      readInput: async () => {
        const line = answer(chunks.join(''));
        if (line === null) {
          return null;
        }
        typed.push(line);
        return new TextEncoder().encode(line);
      },
      writeOutput: (bytes) => chunks.push(decoder.decode(bytes, { stream: true })),
      printErr: () => {},
      instantiateWasm(imports, receive) {
        receive(new WebAssembly.Instance(program.compiled, imports), program.compiled);
        return {};
      },
      quit: (status, thrown) => {
        throw thrown;
      },
      onExit: (status) => settle({ output: chunks.join(''), status, input: typed.join('') }),
      onAbort: (what) => settle(null, new Error(`the module aborted: ${what}`)),
    });
  });
}

module.exports = { loadProgram, runSession };
