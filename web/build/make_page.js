// Makes the site's page from its template: the program's first screen (the
// title and the main menu, the same for every seed) is written into it, so
// that the menu shows at the first paint, before the program has loaded.
// It is the program's own output, run here under node, so the two cannot
// drift apart; the page takes it over when the program prints it.
//
// Usage: node make_page.js TEMPLATE RUNNER MODULE OUTPUT
//   (RUNNER runs MODULE under node: run_module.cjs)
import { spawnSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';

const [template, runner, module, output] = process.argv.slice(2);
const placeholder = "<!-- the program's first screen -->";

// What the program prints before it first reads: all it prints at once
// on an empty input, less the empty line it ends that input with.
function firstScreen() {
  const run = spawnSync(process.execPath, [runner, module, '--seed', '0'], { input: '' });
  if (run.status !== 0) {
    throw new Error(`the program ended with status ${run.status}: ${run.stderr}`);
  }
  return run.stdout.toString('utf8').replace(/\n$/, '');
}

const escaped = (text) => text.replace(/[&<>"]/g, (c) => `&#${c.charCodeAt(0)};`);

// Each whole line a box, as the page shows the first screen (dialogue.js).
function markup(text) {
  const lines = text.split('\n');
  const boxes = lines.map((line, index) => {
    const className = index === lines.length - 1 ? 'out' : 'line';
    return line ? `<span class="${className}">${escaped(line)}</span>` : '';
  });
  return `<div class="turn" id="first-screen">${boxes.join('\n')}</div>`;
}

const page = readFileSync(template, 'utf8');
if (!page.includes(placeholder)) {
  throw new Error(`${template} has no ${placeholder}`);
}
writeFileSync(output, page.replace(placeholder, markup(firstScreen())));
