// Where Debian's chromium is, and the flags that keep it from reaching for
// hosts this machine cannot reach: for the build's own use of it (the
// icons, make_icons.cjs) and for the browser tests and audits, which take
// them from here.
'use strict';
const fs = require('fs');
const path = require('path');

// A name with a slash is a path; any other is looked up on PATH.
function findBrowser(name) {
  if (name.includes('/')) {
    return name;
  }
  for (const folder of (process.env.PATH || '').split(':')) {
    const candidate = path.join(folder, name);
    if (fs.existsSync(candidate)) {
      return candidate;
    }
  }
  throw new Error(`no ${name} on PATH`);
}

const quietFlags = [
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

module.exports = { findBrowser, quietFlags };
