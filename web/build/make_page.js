// Makes the site's page from its template: the program's first screen (the
// title and the main menu, the same for every seed) is written into it, so
// that the menu shows at the first paint, before the program has loaded.
// It is the program's own output, run here under node, so the two cannot
// drift apart; the page takes it over when the program prints it. The
// page's style (the STYLE files, in order) is written in too, and allowed
// by its digest in the page's content policy: the first paint then waits
// for the page alone, not for another round trip.
//
// Usage: node make_page.js TEMPLATE RUNNER MODULE OUTPUT STYLE...
//   (RUNNER runs MODULE under node: run_module.cjs)
import { spawnSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';

const [template, runner, module, output, ...styles] = process.argv.slice(2);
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

const styleLink = '<link rel="stylesheet" href="page.css">';
const stylePolicy = "style-src 'self'";

function withStyle(page) {
  const style = styles.map((file) => readFileSync(file, 'utf8')).join('');
  if (style.includes('</')) {
    throw new Error('the style holds "</", which would end its element');
  }
  const digest = createHash('sha256').update(style).digest('base64');
  return page
    .replace(styleLink, () => `<style>${style}</style>`)
    .replace(stylePolicy, () => `${stylePolicy} 'sha256-${digest}'`);
}

const page = readFileSync(template, 'utf8');
for (const part of [placeholder, styleLink, stylePolicy]) {
  if (!page.includes(part)) {
    throw new Error(`${template} has no ${part}`);
  }
}
writeFileSync(
  output,
  withStyle(page).replace(placeholder, () => markup(firstScreen())),
);
