// The page's Lighthouse figures, mobile (simulated slow network and CPU) and
// desktop, with the site served compressed as static hosts serve it: the four
// category scores, largest contentful paint, layout shift and the bytes sent.
// Not a test: the figures vary a little from run to run, so it prints the
// median of several runs and the range.
//
// Lighthouse is pinned in web/audit/ (cd web/audit && npm ci).
// Usage: node lighthouse.js SITE_DIR [RUNS] [CHROMIUM]
'use strict';
const fs = require('fs');
const path = require('path');
const { serve } = require('./serve');
const { findBrowser, quietFlags } = require('./browser');

const [siteDir, runText = '3', browserName = 'chromium'] = process.argv.slice(2);
const runs = Number(runText);
const auditModules = path.join(__dirname, '..', '..', 'web', 'audit', 'node_modules');

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const spread = (values) => `${median(values)} (${Math.min(...values)}–${Math.max(...values)})`;

async function main() {
  if (!fs.existsSync(path.join(auditModules, 'lighthouse'))) {
    throw new Error('Lighthouse is not installed: cd web/audit && npm ci');
  }
  const { default: lighthouse } = await import(path.join(auditModules, 'lighthouse', 'core', 'index.js'));
  const chromeLauncher = await import(path.join(auditModules, 'chrome-launcher', 'dist', 'index.js'));
  const desktopConfig = (await import(path.join(auditModules, 'lighthouse', 'core', 'config', 'desktop-config.js')))
    .default;

  const server = await serve(siteDir);
  const flags = ['--headless=new', ...quietFlags];
  if (process.getuid && process.getuid() === 0) {
    flags.push('--no-sandbox');
  }
  const chrome = await chromeLauncher.launch({ chromePath: findBrowser(browserName), chromeFlags: flags });
  const categories = ['performance', 'accessibility', 'best-practices', 'seo'];
  try {
    for (const [form, config] of [
      ['mobile', undefined],
      ['desktop', desktopConfig],
    ]) {
      const figures = { lcp: [], cls: [], bytes: [] };
      categories.forEach((name) => {
        figures[name] = [];
      });
      const failing = new Set();
      for (let run = 0; run < runs; run += 1) {
        const result = await lighthouse(server.url, { port: chrome.port, output: 'json', logLevel: 'error' }, config);
        const { lhr } = result;
        for (const name of categories) {
          figures[name].push(Math.round(lhr.categories[name].score * 100));
          for (const ref of lhr.categories[name].auditRefs) {
            const audit = lhr.audits[ref.id];
            if (ref.weight > 0 && audit.score !== null && audit.score < 1) {
              failing.add(`${name}: ${ref.id} (${audit.displayValue || audit.score})`);
            }
          }
        }
        figures.lcp.push(Math.round(lhr.audits['largest-contentful-paint'].numericValue));
        figures.cls.push(Number(lhr.audits['cumulative-layout-shift'].numericValue.toFixed(3)));
        figures.bytes.push(Math.round(lhr.audits['total-byte-weight'].numericValue / 1024));
      }
      console.log(
        `figure: Lighthouse ${form}, median of ${runs} runs (range): ` +
          categories.map((name) => `${name} ${spread(figures[name])}`).join(', '),
      );
      console.log(
        `figure: Lighthouse ${form}: largest contentful paint ${spread(figures.lcp)} ms, ` +
          `layout shift ${spread(figures.cls)}, sent ${spread(figures.bytes)} KiB`,
      );
      for (const line of failing) {
        console.log(`  below full marks: ${line}`);
      }
    }
  } finally {
    await chrome.kill();
    server.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
