// Makes the page's scripts for the site with esbuild (pinned in
// package-lock.json): page.js with every module it imports, as one file;
// program.js, which starts the program's download and which the page loads
// first, pictures.js, which comes with the program, and table_sound.js
// (chart2music), fetched when a table's curve is first asked to be heard,
// each on its own;
// and session.js, the worker's script, which is the module's loader and
// session_worker.js as one text. On a slow phone each request costs a round
// trip, and a module's imports are asked for only once it has come, so one
// file each takes several round trips off the way to the first answer.
// The page keeps its identifiers, so that an error on it still names the
// function it came from; the worker's, mostly the compiler's loader, is
// minified whole. The same sources give the same bytes on every build.
//
// Usage: NODE_PATH=build/web/npm/node_modules
//          node bundle.cjs PAGE PROGRAM PICTURES SESSION_WORKER MODULE_LOADER SITE_DIR TABLE_SOUND
'use strict';
const { build, transform } = require('esbuild');
const { readFileSync, writeFileSync } = require('node:fs');
const { join } = require('node:path');

const [pageEntry, programEntry, picturesEntry, sessionWorker, moduleLoader, site, soundEntry] = process.argv.slice(2);
const shrink = { minifyWhitespace: true, minifySyntax: true, legalComments: 'none', charset: 'utf8' };

async function bundle() {
  // program.js and pictures.js stay modules of their own, which page.js
  // imports as they are: one instance of each.
  const modules = { ...shrink, bundle: true, format: 'esm', target: 'es2022', logLevel: 'warning' };
  const apart = ['./pictures.js', './program.js', './table_sound.js'];
  const entries = {
    'page.js': pageEntry,
    'program.js': programEntry,
    'pictures.js': picturesEntry,
    'table_sound.js': soundEntry,
  };
  for (const [name, entry] of Object.entries(entries)) {
    await build({ ...modules, entryPoints: [entry], outfile: join(site, name), external: apart });
  }
  // A classic worker script: its top-level names (createSkyquell) stay global.
  const session = [readFileSync(moduleLoader, 'utf8'), readFileSync(sessionWorker, 'utf8')].join('\n');
  const { code } = await transform(session, { minify: true, legalComments: 'none', charset: 'utf8', target: 'es2022' });
  writeFileSync(join(site, 'session.js'), code);
}

bundle().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
