// Waiting in the browser tests for what a page, a browser or a desktop
// does in its own time.
'use strict';

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Asks `test` every `every` ms until it gives a true value, and returns it;
// throws, naming `what`, once `timeout` ms have passed without one.
async function waitFor(what, test, timeout = 20000, every = 100) {
  const end = Date.now() + timeout;
  for (;;) {
    const value = await test();
    if (value) {
      return value;
    }
    if (Date.now() > end) {
      throw new Error(`timed out after ${timeout} ms waiting for ${what}`);
    }
    await sleep(every);
  }
}

module.exports = { sleep, waitFor };
