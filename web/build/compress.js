// Writes each file of the site beside itself compressed, as NAME.br and
// NAME.gz, for the static servers that send such files as they are (nginx's
// gzip_static and brotli_static, for one). Both are the same bytes from
// the same file on every build: no name or time goes in.
//
// Usage: node compress.js SITE_DIR
import { readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const [site] = process.argv.slice(2);
const compressed = /\.(br|gz)$/;

for (const name of readdirSync(site).sort()) {
  if (compressed.test(name)) {
    continue;
  }
  const bytes = readFileSync(join(site, name));
  writeFileSync(join(site, `${name}.gz`), gzipSync(bytes, { level: 9 }));
  writeFileSync(
    join(site, `${name}.br`),
    brotliCompressSync(bytes, {
      params: {
        [constants.BROTLI_PARAM_QUALITY]: constants.BROTLI_MAX_QUALITY,
        [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
      },
    }),
  );
}
