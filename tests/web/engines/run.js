// The page's checks that hold in every engine, run in one: Debian's
// chromium, firefox-esr or WebKitGTK (driver.js). Each check has a page of
// its own in a fresh profile; a check that needs what the engine cannot do
// under automation is named as left out.
//
// Usage: node run.js ENGINE NATIVE_PROGRAM SITE_DIR [NAME_PART]
'use strict';
const assert = require('assert/strict');
const { spawnSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const { serve } = require('../serve');
const { launch, settle, errorsOf } = require('./driver');

const [engineName, nativeProgram, siteDir, only] = process.argv.slice(2);
if (!fs.existsSync(nativeProgram)) {
  console.error(`no native program at ${nativeProgram}: the web build makes one unless SKYQUELL_NATIVE names it`);
  process.exit(1);
}
const screenshots = path.join(path.dirname(path.resolve(siteDir)), 'screenshots');
fs.mkdirSync(screenshots, { recursive: true });

// What the native program prints for `input`; `far` without the empty line
// it prints at the end of input, as the page's session still waits.
const so = {
  native: (input, args = []) => spawnSync(nativeProgram, args, { input, maxBuffer: 1 << 30 }).stdout.toString(),
  far: (input, args = []) => so.native(input, args).replace(/\n$/, ''),
};

const concerns = ['dialogue', 'keeping', 'pictures', 'sound', 'looks'];

(async () => {
  const started = Date.now();
  const server = await serve(siteDir);
  const engine = await launch(engineName);
  const results = { passed: 0, failed: 0, skipped: 0 };
  try {
    for (const concern of concerns) {
      for (const { name, body, needs } of require(`./${concern}`).checks) {
        if (only && !name.includes(only)) {
          continue;
        }
        const label = `${engineName}: ${concern}: ${name}`;
        if (needs && engine.lacks.has(needs)) {
          results.skipped += 1;
          console.log(`left out: ${label} (${engineName} under automation has no ${needs})`);
          continue;
        }
        const pages = [];
        // A page of the check's own, on the served site, settled.
        const open = async (query = '', size) => {
          const page = await engine.open(`${server.url}${query}`, size);
          pages.push(page);
          await settle(page);
          return page;
        };
        const checkStarted = Date.now();
        try {
          await body({ engine, engineName, open, url: server.url, server, so, screenshots });
          for (const each of pages.filter((page) => page.alive())) {
            assert.deepEqual(await errorsOf(each), [], 'the page raised errors');
          }
          results.passed += 1;
          console.log(`ok: ${label} (${((Date.now() - checkStarted) / 1000).toFixed(1)} s)`);
        } catch (error) {
          results.failed += 1;
          console.log(`FAILED: ${label}\n${error.stack}`);
        } finally {
          for (const each of pages) {
            await each.close().catch(() => {});
          }
        }
      }
    }
  } finally {
    await engine.close();
    server.close();
  }
  console.log(`figure: ${engineName} ran the checks in ${((Date.now() - started) / 1000).toFixed(0)} s`);
  console.log(`${engineName}: ${results.passed} passed, ${results.failed} failed, ${results.skipped} skipped`);
  process.exit(results.failed ? 1 : 0);
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
