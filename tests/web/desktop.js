// A desktop of its own for a screen reader: Xvfb on a free display, a D-Bus
// session bus and the accessibility bus on it, speech-dispatcher speaking
// with espeak-ng into ALSA's null device, and Orca, all under a temporary
// folder that holds their runtime folder, settings and logs. Nothing here
// reads or writes the user's own desktop, settings or buses.
//
//   const desktop = await startDesktop();
//   desktop.env                  // for a program that Orca is to read
//   desktop.speech.since(mark)   // what Orca spoke after a mark (mark())
//   desktop.audio.secondsSince(mark) // the seconds of speech it made
//   desktop.key('Return'); desktop.type('12');
//   desktop.stop();              // every process it started, and the folder
//
// With SKYQUELL_DESKTOP_LOGS set to a folder, stop() leaves the logs there
// (Orca's debug log, speech-dispatcher's, each program's output).
//
// Every process started here leads a process group of its own, and stop()
// ends each group, then whatever the buses started for this desktop (found
// by its runtime folder in their environment). A watcher ends them too if
// this process dies without calling stop().
'use strict';
const { spawn, spawnSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const { sleep, waitFor } = require('./waiting');

// The first line a stream gives (an address, a display number).
function firstLine(stream, what, timeout = 20000) {
  return new Promise((resolve, reject) => {
    let text = '';
    const timer = setTimeout(() => reject(new Error(`no ${what} after ${timeout} ms`)), timeout);
    stream.on('data', (data) => {
      text += data;
      if (text.includes('\n')) {
        clearTimeout(timer);
        resolve(text.slice(0, text.indexOf('\n')).trim());
      }
    });
    stream.on('end', () => reject(new Error(`no ${what}: its stream ended`)));
  });
}

// Orca's debug log as it grows: the speech it holds, and marks that a
// later call reads from. Each utterance is a line "12:00:01.234567 -
// SPEECH OUTPUT: 'text'", the voice's settings after it (in braces or
// brackets); a text with line ends goes on over lines indented by 18
// blanks.
class SpeechLog {
  constructor(file) {
    this.file = file;
  }

  size() {
    return fs.existsSync(this.file) ? fs.statSync(this.file).size : 0;
  }

  mark() {
    return this.size();
  }

  since(mark = 0) {
    if (!fs.existsSync(this.file)) {
      return [];
    }
    const text = fs
      .readFileSync(this.file)
      .subarray(mark)
      .toString()
      .replace(/\n {18}/g, '\u2028');
    const spoken = [];
    const pattern = /^[\d:.]+ - SPEECH OUTPUT: '(.*)'\s*(?:\{.*\}|\[.*\])?\s*$/gm;
    for (const match of text.matchAll(pattern)) {
      spoken.push(match[1].replace(/\u2028/g, '\n'));
    }
    return spoken;
  }
}

// speech-dispatcher's own log: at its level 4 it counts each piece of
// audio it plays, so the seconds of speech are the samples over espeak-ng's
// rate, whether or not the audio device plays them at that pace (ALSA's
// null device takes them at once).
const espeakRate = 22050;
class AudioLog {
  constructor(file) {
    this.file = file;
  }

  mark() {
    return fs.existsSync(this.file) ? fs.statSync(this.file).size : 0;
  }

  secondsSince(mark) {
    if (!fs.existsSync(this.file)) {
      return 0;
    }
    const text = fs.readFileSync(this.file).subarray(mark).toString();
    let samples = 0;
    for (const match of text.matchAll(/Sending (\d+) samples to audio/g)) {
      samples += Number(match[1]);
    }
    return samples / espeakRate;
  }
}

// Orca through its own script, with two changes for a test: its debug log
// is written a line at a time (Python would hold it back in blocks), and it
// neither looks for nor renames itself to other processes called "orca",
// so that it runs beside the user's own screen reader or another test's.
const orcaLauncher = `
import builtins, sys
log = sys.argv[2]
def opened(name, mode='r', *rest, **named):
    if name == log:
        return builtins.open(name, mode, 1)
    return builtins.open(name, mode, *rest, **named)
script = {'__name__': 'orca_script', '__file__': '/usr/bin/orca', 'open': opened}
exec(compile(open('/usr/bin/orca').read(), '/usr/bin/orca', 'exec'), script)
script['otherOrcas'] = lambda: []
script['setProcessName'] = lambda name: False
sys.argv = ['orca', '-u', sys.argv[1], '--disable', 'braille', '--debug-file=' + log]
sys.exit(script['main']())
`;

// Ends the process groups listed in a file once the given process is gone,
// then whatever else runs with this desktop's runtime folder.
const watcherScript = `
while kill -0 "$1" 2>/dev/null; do sleep 1; done
if [ -f "$2" ]; then
  while read -r group; do kill -KILL -- "-$group" 2>/dev/null; done < "$2"
  for environ in /proc/[0-9]*/environ; do
    pid=\${environ#/proc/}
    if tr '\\0' '\\n' < "$environ" 2>/dev/null | grep -qxF "XDG_RUNTIME_DIR=$4"; then
      kill -KILL "\${pid%/environ}" 2>/dev/null
    fi
  done
fi
rm -rf "$3"
`;

function speechDispatcherConfig(folder) {
  fs.cpSync('/etc/speech-dispatcher', folder, { recursive: true });
  const file = path.join(folder, 'speechd.conf');
  const settings = fs
    .readFileSync(file, 'utf8')
    .replace(/^\s*#?\s*AudioOutputMethod .*$/m, 'AudioOutputMethod "alsa"')
    .replace(/^\s*#?\s*AudioALSADevice .*$/m, 'AudioALSADevice "null"')
    .replace(/^\s*#?\s*DefaultModule .*$/m, 'DefaultModule espeak-ng');
  fs.writeFileSync(file, `${settings}\nAudioOutputMethod "alsa"\nAudioALSADevice "null"\n`);
}

async function startDesktop({ width = 1280, height = 1024 } = {}) {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'skyquell-desktop-'));
  const folder = (name) => {
    const made = path.join(root, name);
    fs.mkdirSync(made, { recursive: true, mode: 0o700 });
    return made;
  };
  const runtime = folder('runtime');
  const logs = folder('logs');
  const groups = path.join(root, 'groups');
  const children = [];

  const watcher = spawn('sh', ['-c', watcherScript, 'watcher', String(process.pid), groups, root, runtime], {
    detached: true,
    stdio: 'ignore',
  });
  watcher.unref();

  const env = {
    PATH: process.env.PATH,
    LANG: 'C.UTF-8',
    HOME: folder('home'),
    XDG_RUNTIME_DIR: runtime,
    XDG_CONFIG_HOME: folder('config'),
    XDG_DATA_HOME: folder('data'),
    XDG_CACHE_HOME: folder('cache'),
    GSETTINGS_BACKEND: 'memory',
    GTK_MODULES: 'gail:atk-bridge',
    NO_AT_BRIDGE: '0',
    ACCESSIBILITY_ENABLED: '1',
  };

  // Starts a program in a process group of its own, its output in a log.
  function start(name, command, args, { stdio = [] } = {}) {
    const out = fs.openSync(path.join(logs, `${name}.log`), 'a');
    const child = spawn(command, args, {
      env,
      detached: true,
      stdio: ['ignore', stdio[1] || out, stdio[2] || out, ...stdio.slice(3)],
    });
    fs.closeSync(out);
    child.name = name;
    child.exited = null;
    child.on('exit', (code, signal) => {
      child.exited = signal || code;
    });
    child.on('error', (error) => {
      child.exited = error.message;
    });
    children.push(child);
    if (child.pid) {
      fs.appendFileSync(groups, `${child.pid}\n`);
    }
    return child;
  }
  const alive = (child) => {
    if (child.exited !== null) {
      throw new Error(`${child.name} ended (${child.exited}): see its log\n${logOf(child.name)}`);
    }
    return true;
  };
  const logOf = (name) => {
    const file = path.join(logs, `${name}.log`);
    return fs.existsSync(file) ? fs.readFileSync(file, 'utf8').split('\n').slice(-20).join('\n') : '';
  };

  let stopped = false;
  function stop() {
    if (stopped) {
      return;
    }
    stopped = true;
    for (const child of children.reverse()) {
      if (child.pid && child.exited === null) {
        try {
          process.kill(-child.pid, 'SIGTERM');
        } catch {
          // already gone
        }
      }
    }
    const deadline = Date.now() + 3000;
    while (children.some((child) => child.pid && groupAlive(child.pid)) && Date.now() < deadline) {
      spawnSync('sleep', ['0.1']);
    }
    for (const child of children) {
      if (child.pid && groupAlive(child.pid)) {
        process.kill(-child.pid, 'SIGKILL');
      }
    }
    for (const pid of startedFor(runtime)) {
      try {
        process.kill(pid, 'SIGKILL');
      } catch {
        // already gone
      }
    }
    try {
      process.kill(watcher.pid, 'SIGKILL');
    } catch {
      // already gone
    }
    if (process.env.SKYQUELL_DESKTOP_LOGS) {
      fs.rmSync(process.env.SKYQUELL_DESKTOP_LOGS, { recursive: true, force: true });
      fs.cpSync(logs, process.env.SKYQUELL_DESKTOP_LOGS, { recursive: true });
    }
    fs.rmSync(root, { recursive: true, force: true });
  }
  process.on('exit', stop);

  try {
    // Xvfb picks a free display itself and tells its number on a pipe.
    const xvfb = start(
      'xvfb',
      'Xvfb',
      ['-displayfd', '3', '-screen', '0', `${width}x${height}x24`, '-nolisten', 'tcp', '-noreset'],
      { stdio: [null, null, null, 'pipe'] },
    );
    env.DISPLAY = `:${await firstLine(xvfb.stdio[3], 'display number from Xvfb')}`;

    const bus = start(
      'dbus',
      'dbus-daemon',
      ['--session', '--nofork', '--nopidfile', `--address=unix:path=${path.join(runtime, 'bus')}`, '--print-address=1'],
      { stdio: [null, 'pipe'] },
    );
    env.DBUS_SESSION_BUS_ADDRESS = await firstLine(bus.stdout, 'address from dbus-daemon');

    const accessibility = start('at-spi-bus', '/usr/libexec/at-spi-bus-launcher', ['--launch-immediately']);
    await waitFor(
      'the accessibility bus',
      () => alive(accessibility) && dbusSend(env, '--dest=org.a11y.Bus', '/org/a11y/bus', 'org.a11y.Bus.GetAddress'),
    );
    dbusSend(
      env,
      '--dest=org.a11y.Bus',
      '/org/a11y/bus',
      'org.freedesktop.DBus.Properties.Set',
      'string:org.a11y.Status',
      'string:IsEnabled',
      'variant:boolean:true',
    );

    const speechConfig = folder('speech-dispatcher');
    speechDispatcherConfig(speechConfig);
    const socket = path.join(runtime, 'speechd.sock');
    env.SPEECHD_ADDRESS = `unix_socket:${socket}`;
    const speechd = start('speech-dispatcher', 'speech-dispatcher', [
      '--run-single',
      '--timeout',
      '0',
      '--config-dir',
      speechConfig,
      '--log-dir',
      logs,
      '--log-level',
      '4',
      '--socket-path',
      socket,
    ]);
    await waitFor('speech-dispatcher', () => alive(speechd) && fs.existsSync(socket));

    const orcaLog = path.join(logs, 'orca-debug.log');
    const speech = new SpeechLog(orcaLog);
    const orca = start('orca', '/usr/bin/python3', ['-c', orcaLauncher, folder('orca'), orcaLog]);
    await waitFor('Orca to say it is on', () => alive(orca) && speech.since().length > 0, 30000);

    return {
      env,
      root,
      speech,
      audio: new AudioLog(path.join(logs, 'speech-dispatcher.log')),
      alive: () => children.every(alive),
      key: (...keys) => xdotool(env, 'key', '--delay', '40', ...keys),
      type: (text) => xdotool(env, 'type', '--delay', '40', text),
      xdotool: (...args) => xdotool(env, ...args),
      logOf,
      stop,
    };
  } catch (error) {
    error.message += ['orca', 'orca-debug', 'speech-dispatcher']
      .map((name) => `\n--- the end of ${name}.log:\n${logOf(name)}`)
      .join('');
    stop();
    throw error;
  }
}

function dbusSend(env, ...args) {
  return spawnSync('dbus-send', ['--session', '--print-reply', ...args], { env, timeout: 5000 }).status === 0;
}

function xdotool(env, ...args) {
  const result = spawnSync('xdotool', args, { env, timeout: 20000 });
  if (result.status !== 0) {
    throw new Error(`xdotool ${args.join(' ')}: ${result.stderr}`);
  }
  return result.stdout.toString().trim();
}

function groupAlive(group) {
  try {
    process.kill(-group, 0);
    return true;
  } catch {
    return false;
  }
}

// Processes whose environment names the runtime folder: the services the
// buses started on this desktop's behalf.
function startedFor(runtime) {
  const mark = Buffer.from(`XDG_RUNTIME_DIR=${runtime}\0`);
  const found = [];
  for (const name of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(name) || Number(name) === process.pid) {
      continue;
    }
    try {
      if (fs.readFileSync(`/proc/${name}/environ`).includes(mark)) {
        found.push(Number(name));
      }
    } catch {
      // gone, or not ours to read
    }
  }
  return found;
}

module.exports = { startDesktop, waitFor, sleep };
