// The module run under node (web/build/run_module.cjs) keeps the native
// program's promises on odd streams: each case runs a shell command once
// with the native program and once with the module, and wants the same
// standard output, standard error and exit status. Where node cannot give
// what the native program does (docs/web-page.md says which), the module must
// give what the native program gives in the stated substitute case.
//
// Usage: node node_runner.js NATIVE_PROGRAM MODULE_JS
'use strict';
const { spawnSync } = require('child_process');
const fs = require('fs');
const path = require('path');

const [nativeProgram, modulePath] = process.argv.slice(2);
const runner = path.join(__dirname, '../../web/build/run_module.cjs');
const work = fs.mkdtempSync('/tmp/skyquell-node-runner-');
const table = path.join(work, 'table.in');
fs.writeFileSync(table, '2\n45\n1\n100000\n1\n0.75\n6\n'); // a long Artillery Table, about 3 MB
const nonBlocking = path.join(work, 'nonblocking');
fs.writeFileSync(
  nonBlocking,
  `#!/usr/bin/perl
use Fcntl;
for my $stream (*STDIN, *STDOUT, *STDERR) {
  my $flags = fcntl($stream, F_GETFL, 0) or die "fcntl: $!";
  fcntl($stream, F_SETFL, $flags | O_NONBLOCK) or die "fcntl: $!";
}
exec @ARGV or die "exec: $!";
`,
  { mode: 0o755 },
);
const longOption = `--${'a'.repeat(70000)}`;

// "$@" is the program; $NONBLOCKING runs it with its standard streams set
// non-blocking (by perl, which Debian always has: a node parent would not
// do, as libuv sets a child's inherited standard streams blocking). What the
// shell echoes is part of the output.
const cases = [
  { name: 'a non-blocking output with a slow reader', command: '$NONBLOCKING "$@" < "$TABLE" | (sleep 0.5; cat)' },
  { name: 'a non-blocking input that ends after a wait', command: '(sleep 0.3; printf "1\\n") | $NONBLOCKING "$@"' },
  { name: 'the help into a full output', command: '"$@" --help > /dev/full' },
  { name: 'the version into a full output', command: '"$@" --version > /dev/full' },
  {
    name: 'a reader that goes away',
    command: '"$@" < "$TABLE" | head -c 100 > /dev/null; echo "status ${PIPESTATUS[0]}"',
  },
  {
    name: 'standard error longer than 64 KiB into a slow pipe',
    command: `$NONBLOCKING "$@" ${longOption} 2>&1 >/dev/null | (sleep 0.3; cat)`,
  },
  { name: 'POSIXLY_CORRECT stops at the first operand', command: 'POSIXLY_CORRECT=1 "$@" x --help' },
  { name: 'without POSIXLY_CORRECT, options after an operand', command: '"$@" x --help < /dev/null' },
  { name: 'a seed in a message', command: '"$@" --seed=12x' },
  {
    name: 'a byte that is not UTF-8 in an argument',
    command: '"$@" "--$(printf "\\377")"',
    // Node decodes its command line as UTF-8: the byte reaches the module as U+FFFD.
    substitute: '"$@" "--$(printf "\\357\\277\\275")"',
  },
  {
    name: 'standard input closed',
    command: '"$@" <&-',
    // Node opens /dev/null on a closed standard stream before any script runs.
    substitute: '"$@" < /dev/null',
  },
  {
    name: 'standard output closed',
    command: '"$@" < /dev/null >&-',
    substitute: '"$@" < /dev/null > /dev/null',
  },
];

function run(command, program) {
  const result = spawnSync('bash', ['-c', command, 'bash', ...program], {
    env: {
      ...process.env,
      TABLE: table,
      NONBLOCKING: nonBlocking,
    },
    maxBuffer: 1 << 26,
  });
  return { output: result.stdout, errors: result.stderr, status: result.status };
}

function describe(bytes) {
  const text = bytes.toString('latin1');
  return text.length > 160 ? `${JSON.stringify(text.slice(0, 160))}... (${bytes.length} bytes)` : JSON.stringify(text);
}

const failures = [];
for (const c of cases) {
  const native = run(c.substitute || c.command, [nativeProgram]);
  const web = run(c.command, [process.execPath, runner, modulePath]);
  const differences = ['output', 'errors'].filter((part) => !native[part].equals(web[part]));
  if (native.status !== web.status) {
    differences.push('status');
  }
  if (differences.length > 0) {
    failures.push(c.name);
    console.log(`DIFFERENT ${c.name}:`);
    for (const part of differences) {
      const show = part === 'status' ? (run) => String(run.status) : (run) => describe(run[part]);
      console.log(`  ${part}: native ${show(native)}\n  ${' '.repeat(part.length)}  web    ${show(web)}`);
    }
  } else {
    console.log(
      `same: ${c.name} (status ${native.status}, ${native.output.length} bytes out, ` +
        `${native.errors.length} bytes of errors)`,
    );
  }
}
fs.rmSync(work, { recursive: true });
if (failures.length > 0) {
  console.log(`${failures.length} of ${cases.length} cases differ`);
  process.exit(1);
}
console.log(`the module under node kept the native program's promises in all ${cases.length} cases`);
