// Writes the site's service worker from its template: the release is named
// by a digest of every file of the site, so that any change makes a new
// cache, and the same files make the same worker on every build.
//
// Usage: node make_offline.js TEMPLATE SITE_DIR OUTPUT
import { createHash } from 'node:crypto';
import { readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { basename, join } from 'node:path';

const [template, site, output] = process.argv.slice(2);
const files = readdirSync(site)
  .filter((name) => !/\.(br|gz)$/.test(name) && name !== basename(output))
  .sort();
const digest = createHash('sha256');
for (const name of files) {
  digest
    .update(`${name}\0`)
    .update(readFileSync(join(site, name)))
    .update('\0');
}
const worker = readFileSync(template, 'utf8')
  .replace("'@RELEASE@'", JSON.stringify(digest.digest('hex').slice(0, 16)))
  .replace("'@FILES@'", JSON.stringify(files));
writeFileSync(output, worker);
