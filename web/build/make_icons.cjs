// Draws the page's icon (icon.svg) as the PNG files that phones want on a
// home screen: 192 and 512 pixels for the web app manifest, and 180 for
// iOS, which takes no SVG. The PNGs are kept in the tree, so the site is
// the same bytes whatever chromium a machine has; run this again after a
// change to the icon, from the project's folder:
//
//   NODE_PATH=build/web/npm/node_modules node web/build/make_icons.cjs
'use strict';
const fs = require('node:fs');
const path = require('node:path');
const { chromium } = require('playwright-core');
const { findBrowser, quietFlags } = require('./browser.cjs');

const sizes = { 'icon-180.png': 180, 'icon-192.png': 192, 'icon-512.png': 512 };

async function draw() {
  const svg = fs.readFileSync(path.join(__dirname, '../static/icon.svg'), 'utf8');
  const browser = await chromium.launch({ executablePath: findBrowser('chromium'), args: quietFlags });
  try {
    for (const [name, size] of Object.entries(sizes)) {
      const page = await browser.newPage({ viewport: { width: size, height: size } });
      const drawn = svg.replace('<svg ', `<svg width="${size}" height="${size}" `);
      await page.setContent(`<body style="margin:0">${drawn}</body>`);
      await page.screenshot({ path: path.join(__dirname, '../static', name), omitBackground: true });
      await page.close();
    }
  } finally {
    await browser.close();
  }
}

draw().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
