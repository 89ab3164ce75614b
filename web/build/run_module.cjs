// Runs the compiled program under node on this process's standard input
// and output, with the arguments after the module's path:
//   node run_module.cjs path/to/skyquell.js [arguments...]
// and exits with the program's exit status.
'use strict';
const fs = require('fs');
const path = require('path');

const modulePath = path.resolve(process.argv[2]);
const createSkyquell = require(modulePath);
createSkyquell({
  arguments: process.argv.slice(3),
  // The module's own loader would fetch the .wasm by URL, which node 20's
  // fetch cannot do for a file.
  wasmBinary: fs.readFileSync(modulePath.replace(/\.js$/, '.wasm')),
  onExit: (status) => {
    process.exitCode = status;
  },
});
