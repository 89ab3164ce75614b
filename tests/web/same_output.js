// The WebAssembly build prints the same bytes, and ends with the same exit
// status, as the native program on the same input and seed:
//  - every whole-session input of tests/transcripts/ (with its .args), the
//    module run as its own node process on standard input and output;
//  - generated sessions through every feature, played inside this process
//    by tests/web/player.js against the module, then typed again, as one
//    input, into the native program with the same --seed.
//
// Usage: node same_output.js NATIVE_PROGRAM MODULE_JS TRANSCRIPT_DIR [SESSIONS]
'use strict';
const { spawnSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const { loadProgram, runSession } = require('./module_session');
const { makePlayer } = require('./player');

const [nativeProgram, modulePath, transcriptDir, sessionText] = process.argv.slice(2);
const sessionCount = Number(sessionText || 1000);
const runner = path.join(__dirname, '../../web/build/run_module.cjs');
if (!fs.existsSync(nativeProgram)) {
  console.error(`no native program at ${nativeProgram}: the web build makes one unless SKYQUELL_NATIVE names it`);
  process.exit(1);
}
const failures = [];

function runNative(args, input) {
  const result = spawnSync(nativeProgram, args, { input, maxBuffer: 1 << 28 });
  return { output: result.stdout.toString(), status: result.status };
}

function firstDifference(a, b) {
  let index = 0;
  while (index < a.length && a[index] === b[index]) {
    index += 1;
  }
  const line = a.slice(0, index).split('\n').length;
  return (
    `line ${line}: native ${JSON.stringify(a.slice(index, index + 60))}, ` +
    `web ${JSON.stringify(b.slice(index, index + 60))}`
  );
}

function compare(name, native, web, input) {
  if (native.output !== web.output || native.status !== web.status) {
    failures.push(name);
    console.log(`DIFFERENT ${name} (status native ${native.status}, web ${web.status})`);
    console.log(`  ${firstDifference(native.output, web.output)}`);
    if (failures.length <= 3 && input !== undefined) {
      console.log(`  input: ${JSON.stringify(input)}`);
    }
  }
}

function argumentsOf(inputPath) {
  const argsPath = inputPath.replace(/\.in$/, '.args');
  return fs.existsSync(argsPath) ? fs.readFileSync(argsPath, 'utf8').split(/\s+/).filter(Boolean) : [];
}

function compareTranscripts() {
  const inputs = fs
    .readdirSync(transcriptDir)
    .filter((name) => name.endsWith('.in'))
    .sort();
  for (const name of inputs) {
    const inputPath = path.join(transcriptDir, name);
    const input = fs.readFileSync(inputPath);
    const args = argumentsOf(inputPath);
    const result = spawnSync(process.execPath, [runner, modulePath, ...args], { input, maxBuffer: 1 << 28 });
    compare(name, runNative(args, input), { output: result.stdout.toString(), status: result.status });
  }
  console.log(`transcripts: ${inputs.length} inputs compared`);
}

// What the sessions went through, to show that they reach every feature
// and that shots hit as well as miss.
const tally = { features: [0, 0, 0, 0, 0, 0], hits: 0, fed: 0, kills: 0, rows: 0, complaints: 0 };

function count(output, pattern) {
  return (output.match(pattern) || []).length;
}

function tallySession(output) {
  tally.features[1] += count(output, /\nBasic Calculations\n/g);
  tally.features[2] += count(output, /\nArtillery Table\n/g);
  tally.features[3] += count(output, /\nTarget Practice\n/g);
  tally.features[4] += count(output, /Choose an option for this turn:/g) > 0 ? 1 : 0;
  tally.features[5] += count(output, /how tall are you in feet\?/g);
  tally.hits += count(output, /You have hit the target\./g);
  tally.fed += count(output, /gobbles up the marshmallow/g);
  tally.kills += count(output, /He is dead\. |bursts into a cloud of ash|It sticks into the ghost/g);
  tally.rows += count(output, /^ *-?[\d.]+ {8} *-?[\d.]+$/gm);
  tally.complaints += count(output, /please enter|Please enter a number/g);
}

async function compareGeneratedSessions() {
  const program = loadProgram(modulePath);
  const started = Date.now();
  for (let seed = 1; seed <= sessionCount; seed += 1) {
    const args = ['--seed', String(seed)];
    const answers = 20 + (seed % 7) * 25;
    const web = await runSession(program, args, makePlayer(seed, answers));
    tallySession(web.output);
    compare(`session ${seed}`, runNative(args, web.input), web, web.input);
  }
  const seconds = (Date.now() - started) / 1000;
  console.log(`generated sessions: ${sessionCount} compared in ${seconds.toFixed(1)} s`);
  console.log(
    `  visits: Basic Calculations ${tally.features[1]}, Artillery Table ${tally.features[2]}, ` +
      `Target Practice ${tally.features[3]}; sessions in Skyquell ${tally.features[4]}, ` +
      `Gloamstalk games ${tally.features[5]}`,
  );
  console.log(
    `  targets hit ${tally.hits}, aliens fed ${tally.fed}, creatures killed ${tally.kills}, ` +
      `table rows ${tally.rows}, complaints ${tally.complaints}`,
  );
}

(async () => {
  compareTranscripts();
  await compareGeneratedSessions();
  if (failures.length) {
    console.log(`${failures.length} differences between the native and the web build`);
    process.exit(1);
  }
  console.log('the web build printed the same bytes as the native program in every case');
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
