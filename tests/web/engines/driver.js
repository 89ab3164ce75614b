// One way to drive the page in each engine, so that a check is written once
// and runs in all three: Debian's chromium and firefox-esr through
// puppeteer-core (the DevTools protocol and WebDriver BiDi), and WebKitGTK's
// MiniBrowser through its WebDriver (WebKitWebDriver) on an Xvfb of its own.
//
//   const engine = await launch('firefox', { theme: 'dark' });
//   const page = await engine.open(url, { width: 1280, height: 800 });
//   await page.type('3'); await page.press('Enter'); await settle(page);
//   await page.evaluate((a) => ..., a); await page.click('#restart');
//   await page.close(); await engine.close();
//
// Each open() is a fresh profile: nothing kept by one check is seen by the
// next. engine.window(page, url) opens another window of the same profile.
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const net = require('net');
const { sleep, waitFor } = require('../waiting');

const engines = ['chromium', 'firefox', 'webkit'];
const miniBrowser = '/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser';

// What each engine cannot do under automation, and so skips: a check
// names the capability it needs.
const lacks = {
  chromium: new Set(),
  firefox: new Set(),
  // WebKitWebDriver starts each session with an empty profile and keeps
  // none across a restart of the browser.
  webkit: new Set(['profile across a restart']),
};

// Records the page's errors, unhandled rejections and policy violations
// where the page can read them back (WebKit's driver shows no console).
const errorRecorder = () => {
  if (window.pageErrors) {
    return;
  }
  window.pageErrors = [];
  window.addEventListener('error', (event) => window.pageErrors.push(`error: ${event.message}`));
  window.addEventListener('unhandledrejection', (event) =>
    window.pageErrors.push(`rejection: ${event.reason && event.reason.message}`),
  );
  document.addEventListener('securitypolicyviolation', (event) =>
    window.pageErrors.push(`policy: ${event.violatedDirective} ${event.blockedURI}`),
  );
};

// A free loopback port, for WebKitWebDriver.
const freePort = () =>
  new Promise((resolve, reject) => {
    const server = net.createServer();
    server.unref();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });

const until = (what, test, timeout) => waitFor(what, test, timeout, 25);

// ---- chromium and firefox, through puppeteer-core ----

function puppeteerPage(raw, context) {
  const modifiers = { Control: 'Control', Shift: 'Shift', Alt: 'Alt' };
  return {
    raw,
    alive: () => !raw.isClosed(),
    evaluate: (fn, ...args) => raw.evaluate(fn, ...args),
    url: () => raw.url(),
    goto: async (url) => {
      await raw.goto(url);
      await raw.evaluate(errorRecorder);
    },
    reload: async () => {
      await raw.reload();
      await raw.evaluate(errorRecorder);
    },
    type: (text) => raw.keyboard.type(text),
    // 'Enter', 'ArrowUp', 'Control+D', 'Shift+Tab'.
    press: async (key) => {
      const parts = key.split('+');
      const held = parts.slice(0, -1).map((part) => modifiers[part]);
      for (const modifier of held) {
        await raw.keyboard.down(modifier);
      }
      await raw.keyboard.press(parts[parts.length - 1]);
      for (const modifier of held.reverse()) {
        await raw.keyboard.up(modifier);
      }
    },
    click: (selector) => raw.click(selector),
    size: (width, height) => raw.setViewport({ width, height }),
    screenshot: (file) => raw.screenshot({ path: file }),
    close: () => context.close(),
  };
}

async function launchPuppeteer(name, { theme, headless = true, env, args = [], profile }) {
  const puppeteer = require('puppeteer-core');
  const options =
    name === 'firefox'
      ? {
          browser: 'firefox',
          executablePath: '/usr/bin/firefox-esr',
          // 0 dark, 1 light: the page's colour preference.
          extraPrefsFirefox: theme
            ? { 'layout.css.prefers-color-scheme.content-override': theme === 'dark' ? 0 : 1 }
            : {},
          args,
        }
      : {
          executablePath: require('../browser').findBrowser(process.env.SKYQUELL_CHROMIUM || 'chromium'),
          args: [...require('../browser').quietFlags, ...(process.getuid() === 0 ? ['--no-sandbox'] : []), ...args],
        };
  const browser = await puppeteer.launch({
    ...options,
    headless,
    env: env || process.env,
    protocolTimeout: 120000,
    ...(profile ? { userDataDir: profile } : {}),
  });
  const prepared = async (raw, width, height) => {
    await raw.setViewport({ width, height });
    if (name === 'chromium' && theme) {
      await raw.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: theme }]);
    }
    await raw.evaluateOnNewDocument(errorRecorder);
    raw.setDefaultTimeout(60000);
    return raw;
  };
  return {
    name,
    lacks: lacks[name],
    browser,
    async open(url, { width = 1280, height = 800 } = {}) {
      // A profile given is kept on disk: its own pages; else a fresh one.
      const context = profile ? browser.defaultBrowserContext() : await browser.createBrowserContext();
      const raw = await prepared(await context.newPage(), width, height);
      const page = puppeteerPage(raw, profile ? { close: () => raw.close() } : context);
      page.context = context;
      await page.goto(url);
      return page;
    },
    // Another window of the profile that `page` is in.
    async window(page, url, { width = 1280, height = 800 } = {}) {
      const raw = await prepared(await page.context.newPage(), width, height);
      const other = puppeteerPage(raw, { close: () => raw.close() });
      other.context = page.context;
      await other.goto(url);
      return other;
    },
    close: () => browser.close(),
  };
}

// ---- WebKitGTK, through WebKitWebDriver ----

// An X display of its own for MiniBrowser.
async function startXvfb() {
  const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1600x1200x24', '-nolisten', 'tcp', '-noreset'], {
    stdio: ['ignore', 'ignore', 'ignore', 'pipe'],
  });
  const display = await new Promise((resolve, reject) => {
    let text = '';
    xvfb.stdio[3].on('data', (data) => {
      text += data;
      if (text.includes('\n')) {
        resolve(text.trim());
      }
    });
    xvfb.on('exit', () => reject(new Error('Xvfb ended before it gave a display')));
  });
  return { xvfb, display: `:${display}` };
}

// MiniBrowser's window is at least 447 px wide: a narrower page is shown
// in a frame of that width, in a page of the serving server's (serve.js).
const narrowest = 447;

function webdriverPage(driver, session) {
  const { By, Key } = require('selenium-webdriver');
  const keys = {
    Enter: Key.ENTER,
    Tab: Key.TAB,
    Backspace: Key.BACK_SPACE,
    Delete: Key.DELETE,
    Home: Key.HOME,
    End: Key.END,
    ArrowLeft: Key.ARROW_LEFT,
    ArrowRight: Key.ARROW_RIGHT,
    ArrowUp: Key.ARROW_UP,
    ArrowDown: Key.ARROW_DOWN,
    F5: Key.F5,
    Control: Key.CONTROL,
    Shift: Key.SHIFT,
  };
  let framed = null; // the frame's width and height, when the page is in one
  let address = null;
  const page = {
    driver,
    alive: () => session.alive(),
    evaluate: (fn, ...args) => driver.executeScript(`return (${fn}).apply(null, arguments);`, ...args),
    url: () => page.evaluate(() => window.location.href),
    async goto(url) {
      address = url;
      if (framed) {
        await driver.switchTo().defaultContent();
        const frame = new URL('/_frame', url);
        frame.search = new URLSearchParams({ src: url, width: framed.width, height: framed.height }).toString();
        await driver.get(frame.href);
        await driver.switchTo().frame(await driver.findElement(By.css('iframe')));
        await until('the frame to load', () => page.evaluate(() => document.readyState === 'complete'), 20000);
      } else {
        await driver.get(url);
      }
      await page.evaluate(errorRecorder);
    },
    async reload() {
      if (framed) {
        await page.evaluate(() => window.location.reload());
        await sleep(300);
        await until('the page to load', () => page.evaluate(() => document.readyState === 'complete'), 20000);
      } else {
        await driver.navigate().refresh();
      }
      await page.evaluate(errorRecorder);
    },
    type: (text) => driver.actions().sendKeys(text).perform(),
    async press(key) {
      const parts = key.split('+').map((part) => keys[part] || part.toLowerCase());
      let actions = driver.actions();
      for (const modifier of parts.slice(0, -1)) {
        actions = actions.keyDown(modifier);
      }
      actions = actions.sendKeys(parts[parts.length - 1]);
      for (const modifier of parts.slice(0, -1).reverse()) {
        actions = actions.keyUp(modifier);
      }
      await actions.perform();
    },
    async click(selector) {
      await (await driver.findElement(By.css(selector))).click();
    },
    async size(width, height) {
      const wanted = width < narrowest ? { width, height } : null;
      const moved = JSON.stringify(wanted) !== JSON.stringify(framed);
      framed = wanted;
      await session.fit(wanted ? narrowest + 40 : width, wanted ? height + 40 : height);
      if (moved && address) {
        // The page is shown anew in or out of its frame: what it keeps
        // brings its session back.
        await page.goto(await page.url());
      }
    },
    async screenshot(file) {
      fs.writeFileSync(file, Buffer.from(await driver.takeScreenshot(), 'base64'));
    },
    close: () => session.quit(),
  };
  return page;
}

async function launchWebKit({ theme }) {
  const { Builder } = require('selenium-webdriver');
  const { xvfb, display } = await startXvfb();
  const port = await freePort();
  const webdriver = spawn('WebKitWebDriver', [`--port=${port}`, '--host=127.0.0.1'], {
    env: { ...process.env, DISPLAY: display },
    stdio: 'ignore',
  });
  await until(
    'WebKitWebDriver',
    () =>
      new Promise((resolve) => {
        const socket = net.connect(port, '127.0.0.1', () => resolve(socket.end() || true));
        socket.on('error', () => resolve(false));
      }),
    10000,
  );
  const args = ['--automation', ...(theme === 'dark' ? ['--dark-mode'] : [])];
  // The driver holds one session at a time: a new page ends the one before.
  let current = null;
  async function newSession(width, height) {
    if (current) {
      await current.quit().catch(() => {});
    }
    const driver = await new Builder()
      .usingServer(`http://127.0.0.1:${port}`)
      .withCapabilities({ browserName: 'MiniBrowser', 'webkitgtk:browserOptions': { binary: miniBrowser, args } })
      .build();
    await driver.manage().setTimeouts({ script: 60000, pageLoad: 60000 });
    const session = {
      alive: () => current === session,
      // The window sized so that the page's own width and height are these.
      async fit(w, h) {
        await driver.manage().window().setRect({ width: w, height: h });
        const inner = await driver.executeScript('return [window.innerWidth, window.innerHeight]');
        await driver
          .manage()
          .window()
          .setRect({ width: w + (w - inner[0]), height: h + (h - inner[1]) });
      },
      quit: async () => {
        if (current === session) {
          current = null;
          await driver.quit();
        }
      },
    };
    current = session;
    await session.fit(width, height);
    return { driver, session };
  }
  return {
    name: 'webkit',
    lacks: lacks.webkit,
    async open(url, { width = 1280, height = 800 } = {}) {
      const { driver, session } = await newSession(Math.max(width, narrowest), height);
      const page = webdriverPage(driver, session);
      if (width < narrowest) {
        await page.size(width, height);
      }
      await page.goto(url);
      return page;
    },
    // Another window of the same session: the same profile.
    async window(page, url) {
      const { driver } = page;
      const first = await driver.getWindowHandle();
      await driver.switchTo().newWindow('window');
      let open = true;
      const other = webdriverPage(driver, {
        alive: () => open && page.alive(),
        fit: async () => {},
        quit: async () => {
          open = false;
          await driver.close();
          await driver.switchTo().window(first);
        },
      });
      await other.goto(url);
      return other;
    },
    async close() {
      if (current) {
        await current.quit().catch(() => {});
      }
      webdriver.kill();
      xvfb.kill();
    },
  };
}

async function launch(name, options = {}) {
  if (!engines.includes(name)) {
    throw new Error(`no engine ${name}: one of ${engines.join(', ')}`);
  }
  return name === 'webkit' ? launchWebKit(options) : launchPuppeteer(name, options);
}

// Until the program waits for an answer (or has ended) and, unless told
// not to, the page shows everything printed.
async function settle(page, { drawn = true } = {}) {
  await until(
    'the program to wait',
    () => page.evaluate(() => Boolean(window.skyquell && (window.skyquell.waiting() || window.skyquell.ended()))),
    20000,
  );
  if (drawn) {
    await page.evaluate(() => window.skyquell.drawn());
  }
}

const output = (page) => page.evaluate(() => window.skyquell.output());
const errorsOf = (page) => page.evaluate(() => window.pageErrors || []);

module.exports = { engines, launch, settle, output, errorsOf, until, sleep };
