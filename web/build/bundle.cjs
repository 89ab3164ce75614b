// Makes the page's scripts for the site with esbuild (pinned in
// package-lock.json): page.js with every module it imports, as one file;
// pictures.js, which comes after the program, and table_sound.js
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
// Every file that went into them is written to DEPFILE, as make reads a
// rule, so that the build remakes them when any of those files changes:
// the bundler's own list, which a new module cannot be missing from.
//
// Usage: NODE_PATH=build/web/npm/node_modules
//          node bundle.cjs PAGE PICTURES SESSION_WORKER MODULE_LOADER SITE_DIR DEPFILE TABLE_SOUND
'use strict';
const { build, transform } = require('esbuild');
const { readFileSync, writeFileSync } = require('node:fs');
const { delimiter, join, resolve } = require('node:path');

const [pageEntry, picturesEntry, sessionWorker, moduleLoader, site, depfile, soundEntry] = process.argv.slice(2);
const shrink = { minifyWhitespace: true, minifySyntax: true, legalComments: 'none', charset: 'utf8' };

// pictures.js and table_sound.js stay modules of their own, which the others
// import as the site's files beside them: one instance of each.
function apart(entries) {
  const names = new Map(Object.entries(entries).map(([name, entry]) => [resolve(entry), `./${name}`]));
  return {
    name: 'apart',
    setup(builder) {
      builder.onResolve({ filter: /^\./ }, ({ kind, path, resolveDir }) => {
        const name = kind === 'entry-point' ? undefined : names.get(resolve(resolveDir, path));
        return name && { path: name, external: true };
      });
    },
  };
}

// A make rule: the targets, then what they are made from.
function rule(targets, sources) {
  const escaped = (file) => file.replace(/([ #])/g, '\\$1').replace(/\$/g, '$$$$');
  return `${targets.map(escaped).join(' ')}: ${sources.map(escaped).join(' ')}\n`;
}

async function bundle() {
  // The packages are installed in the build folder, not beside the sources, so the bundler is
  // told where they are: esbuild's API does not read NODE_PATH itself.
  const nodePaths = (process.env.NODE_PATH ?? '').split(delimiter).filter(Boolean);
  const modules = {
    ...shrink,
    bundle: true,
    format: 'esm',
    target: 'es2022',
    logLevel: 'warning',
    metafile: true,
    nodePaths,
  };
  const entries = {
    'page.js': pageEntry,
    'pictures.js': picturesEntry,
    'table_sound.js': soundEntry,
  };
  const plugins = [apart(entries)];
  const sources = new Set([resolve(sessionWorker), resolve(moduleLoader)]);
  for (const [name, entry] of Object.entries(entries)) {
    const { metafile } = await build({ ...modules, entryPoints: [entry], outfile: join(site, name), plugins });
    Object.keys(metafile.inputs).forEach((input) => sources.add(resolve(input)));
  }
  // A classic worker script: its top-level names (createSkyquell) stay global.
  const session = [readFileSync(moduleLoader, 'utf8'), readFileSync(sessionWorker, 'utf8')].join('\n');
  const { code } = await transform(session, { minify: true, legalComments: 'none', charset: 'utf8', target: 'es2022' });
  writeFileSync(join(site, 'session.js'), code);
  // The rule names one of the outputs, which is all make and ninja need: a
  // later change to the list of outputs cannot leave a stale rule naming
  // one that is gone.
  const targets = [resolve(site, 'page.js')];
  writeFileSync(depfile, rule(targets, [...sources].sort()));
}

bundle().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
