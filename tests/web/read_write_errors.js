// The WebAssembly build under node reports a read or write error as the
// native program does, in the same words and with the same exit status:
// the module's ends turn node's error codes into the C library's errno
// numbers, and a wrong number would name another error.
//
// Usage: node read_write_errors.js NATIVE_PROGRAM MODULE_JS
'use strict';
const { spawnSync } = require('child_process');
const path = require('path');

const [nativeProgram, modulePath] = process.argv.slice(2);
const runner = path.join(__dirname, '../../web/build/run_module.cjs');

// Each case's redirections, as a shell applies them to the program. (A
// closed standard input cannot be among them: node opens /dev/null on it
// before the module starts.)
const cases = [
  { name: 'a directory as standard input', redirect: '< /', expected: 'Is a directory' },
  { name: 'a full disk as standard output', redirect: '> /dev/full', expected: 'No space left on device' },
];

function run(command, redirect) {
  const script = `exec "$@" ${redirect}`;
  const result = spawnSync('/bin/sh', ['-c', script, 'sh', ...command], { input: '6\n' });
  return { errors: result.stderr.toString(), status: result.status };
}

let failures = 0;
for (const { name, redirect, expected } of cases) {
  const native = run([nativeProgram], redirect);
  const web = run([process.execPath, runner, modulePath], redirect);
  const same = native.errors === web.errors && native.status === web.status;
  const named = native.errors.includes(expected);
  if (!same || !named) {
    failures += 1;
    console.log(`DIFFERENT ${name}: native ${JSON.stringify(native)}, web ${JSON.stringify(web)}`);
  } else {
    console.log(`${name}: ${native.errors.trim()} (status ${native.status}) in both builds`);
  }
}
process.exit(failures === 0 ? 0 : 1);
