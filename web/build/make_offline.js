// Writes the site's service worker from its template: the release is named
// by a digest of every file of the site, so that any change makes a new
// cache, and the same files make the same worker on every build; LOADED
// are the files a visit loads, which the worker keeps as it installs.
//
// Usage: node make_offline.js TEMPLATE SITE_DIR OUTPUT LOADED...
import { createHash } from 'node:crypto';
import { readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { basename, join } from 'node:path';

const [template, site, output, ...loaded] = process.argv.slice(2);
const files = readdirSync(site)
  .filter((name) => !/\.(br|gz)$/.test(name) && name !== basename(output))
  .sort();
const missing = loaded.filter((name) => !files.includes(name));
if (missing.length) {
  throw new Error(`not in the site: ${missing.join(', ')}`);
}
const digest = createHash('sha256');
for (const name of files) {
  digest
    .update(`${name}\0`)
    .update(readFileSync(join(site, name)))
    .update('\0');
}
const worker = readFileSync(template, 'utf8')
  .replace("'@RELEASE@'", JSON.stringify(digest.digest('hex').slice(0, 16)))
  .replace("'@FILES@'", JSON.stringify(files))
  .replace("'@LOADED@'", JSON.stringify(loaded));
writeFileSync(output, worker);
