// The native build and the WebAssembly build compute the same bits: the
// agreement entry (tests/web/agreement.cpp), built both ways, pushes the
// same arguments through the model's functions and the number reader and
// prints a count and a hash of the results of each. Every such line must
// be the same; the lines starting with '#' (how often each build's C
// library differs from the model) are shown, not compared.
//
// Usage: node same_bits.js NATIVE_AGREEMENT MODULE_AGREEMENT_JS
'use strict';
const { spawnSync } = require('child_process');
const fs = require('fs');

const [nativeEntry, moduleEntry] = process.argv.slice(2);
if (!fs.existsSync(nativeEntry)) {
  console.error(
    `no native entry at ${nativeEntry}: the web build makes one unless SKYQUELL_NATIVE names a native program, beside which it must be`,
  );
  process.exit(1);
}

function run(command, args) {
  const result = spawnSync(command, args, { maxBuffer: 1 << 24 });
  if (result.status !== 0) {
    console.error(`${command} ${args.join(' ')} ended with status ${result.status}:`);
    console.error(result.stderr.toString());
    process.exit(1);
  }
  return result.stdout
    .toString()
    .split('\n')
    .filter((line) => line !== '');
}

const native = run(nativeEntry, []);
const web = run(process.execPath, [moduleEntry]);
const compared = (lines) => lines.filter((line) => !line.startsWith('#'));
const nativeHashes = compared(native);
const webHashes = compared(web);

let failed = nativeHashes.length === 0 || nativeHashes.length !== webHashes.length;
for (let i = 0; i < Math.max(nativeHashes.length, webHashes.length); ++i) {
  const same = nativeHashes[i] === webHashes[i];
  failed = failed || !same;
  console.log(`${same ? 'same' : 'DIFFERENT'}: native ${nativeHashes[i]}, web ${webHashes[i]}`);
}
for (const line of native.filter((line) => line.startsWith('#'))) {
  console.log(`native ${line}`);
}
for (const line of web.filter((line) => line.startsWith('#'))) {
  console.log(`web ${line}`);
}
if (failed) {
  console.error('the two builds compute different bits');
  process.exit(1);
}
