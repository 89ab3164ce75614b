// Makes the site's page from its template: the program's first screen (the
// title and the main menu, the same for every seed) is written into it, so
// that the menu shows at the first paint, before the program has loaded.
// It is the program's own output, run here under node, so the two cannot
// drift apart; the page takes it over when the program prints it. The
// page's style (the STYLE files, in order) is written in too, and so is the
// script that begins the program's download (DOWNLOAD), each allowed by its
// digest in the page's content policy: the first paint then waits for the
// page alone, and the download for no other file. Both are minified (with
// the esbuild the configure step installed), and the page's comments left
// out: on a slow line each byte before the first paint counts.
//
// Usage: NODE_PATH=build/web/npm/node_modules
//          node make_page.js TEMPLATE RUNNER MODULE OUTPUT DOWNLOAD STYLE...
//   (RUNNER runs MODULE under node: run_module.cjs)
import { spawnSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';

const { transformSync } = createRequire(import.meta.url)('esbuild');

const [template, runner, module, output, downloadScript, ...styles] = process.argv.slice(2);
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
const scriptLink = '<script type="module" src="download.js"></script>';
const scriptPolicy = "script-src 'self'";

const digestOf = (text) => `'sha256-${createHash('sha256').update(text).digest('base64')}'`;

// `text` written in place of `link`, as the element `tag`, and allowed by
// `policy`.
function writtenIn(page, text, link, tag, policy) {
  if (text.includes('</')) {
    throw new Error(`the ${tag} holds "</", which would end its element`);
  }
  const element = tag === 'script' ? `<script type="module">${text}</script>` : `<${tag}>${text}</${tag}>`;
  return page.replace(link, () => element).replace(policy, () => `${policy} ${digestOf(text)}`);
}

const page = readFileSync(template, 'utf8');
for (const part of [placeholder, styleLink, stylePolicy, scriptLink, scriptPolicy]) {
  if (!page.includes(part)) {
    throw new Error(`${template} has no ${part}`);
  }
}
const minified = (text, loader) => transformSync(text, { loader, minify: true, legalComments: 'none' }).code.trim();
const style = minified(styles.map((file) => readFileSync(file, 'utf8')).join(''), 'css');
const script = minified(readFileSync(downloadScript, 'utf8'), 'js');
const withStyle = writtenIn(page, style, styleLink, 'style', stylePolicy);
const withScript = writtenIn(withStyle, script, scriptLink, 'script', scriptPolicy);
const withoutComments = withScript.replace(/ *<!--(?! the program's first screen)[\s\S]*?-->\n/g, '');
writeFileSync(
  output,
  withoutComments.replace(placeholder, () => markup(firstScreen())),
);
