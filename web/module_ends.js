// The console's two ends as the compiled program sees them
// (console/console_ends_web.cpp calls Module.skyquellRead and
// Module.skyquellWrite).
//
// A page passes in its own ends when it creates the module:
//   readInput()       resolves to a Uint8Array of typed bytes, or null at
//                     the end of input;
//   writeOutput(data) takes each Uint8Array the program writes.
// Without them, under node, the process's standard input and output serve.
(function connectEnds() {
  // errno values of the module's C library, for the program's message.
  const errnoOfCode = { EBADF: 8, EIO: 29, EISDIR: 31, ENOSPC: 51, EPIPE: 64 };
  let pending = null;
  let ended = false;

  function sleep(milliseconds) {
    return new Promise((resolve) => setTimeout(resolve, milliseconds));
  }

  // Standard input may be a terminal set non-blocking: wait and try again.
  async function readStandardInput(capacity) {
    const fs = require('fs');
    const bytes = Buffer.alloc(capacity);
    for (;;) {
      try {
        const count = fs.readSync(0, bytes, 0, capacity, null);
        return count > 0 ? new Uint8Array(bytes.buffer, bytes.byteOffset, count) : null;
      } catch (error) {
        if (error.code === 'EAGAIN') {
          await sleep(10);
        } else if (error.code === 'EOF') {
          return null;
        } else {
          throw error;
        }
      }
    }
  }

  function writeStandardOutput(data) {
    const fs = require('fs');
    for (let offset = 0; offset < data.length; ) {
      offset += fs.writeSync(1, data, offset, data.length - offset);
    }
  }

  Module['skyquellRead'] = async function (buffer, capacity) {
    if (ended) {
      return 0;
    }
    if (pending === null || pending.length === 0) {
      const read = Module['readInput'] || readStandardInput;
      try {
        pending = await read(capacity);
      } catch (error) {
        return -(errnoOfCode[error.code] || errnoOfCode.EIO);
      }
      if (pending === null || pending.length === 0) {
        ended = true;
        return 0;
      }
    }
    const count = Math.min(capacity, pending.length);
    HEAPU8.set(pending.subarray(0, count), buffer);
    pending = pending.subarray(count);
    return count;
  };

  Module['skyquellWrite'] = function (data, length) {
    // A copy: the program's memory may move when it grows.
    const bytes = HEAPU8.slice(data, data + length);
    try {
      (Module['writeOutput'] || writeStandardOutput)(bytes);
      return 0;
    } catch (error) {
      return errnoOfCode[error.code] || errnoOfCode.EIO;
    }
  };

  // Once the program has waited for input, main returns at the end of an
  // asynchronous resumption, which the loader does not follow to exit():
  // end the run there with main's status, as at a console.
  function exitWhenMainReturns() {
    if (!Asyncify.currData) {
      return;
    }
    Asyncify.whenDone().then((status) => {
      try {
        exit(status);
      } catch (thrown) {
        if (!(thrown instanceof ExitStatus)) {
          throw thrown;
        }
      }
    });
  }
  Module['postRun'] = [].concat(Module['postRun'] || [], exitWhenMainReturns);
})();
