// The contract between the compiled program and whoever runs it: the page's
// worker (web/program/session_worker.js), the tests under node
// (tests/web/module_session.js, web/build/run_module.cjs), or node at a
// console. This file is compiled into the module's loader, and it is the
// only JavaScript the program's C++ calls; each side keeps to the names
// below and to no other.
//
// What the program calls, defined here:
//   Module.skyquellRead(buffer, capacity)   (console/console_ends_web.cpp)
//       waits for typed bytes and copies up to `capacity` of them to the
//       program's memory at `buffer`: resolves to their count, 0 at the end
//       of input, or minus the errno value of a failed read;
//   Module.skyquellWrite(descriptor, data, length)   (the same file)
//       takes `length` bytes at `data` for standard output (1) or standard
//       error (2): 0, or the errno value of a failed write;
//   Module.skyquellListens()   (reports/reports_page.cpp)
//       whether anyone takes the reports;
//   Module.skyquellReport(json)   (the same file)
//       hands on one report, a JSON object (reports/reports.h has its
//       kinds and fields); a fault of the listener's is logged, and the
//       dialogue goes on.
//
// What a page passes to createSkyquell(options), all of them optional:
//   arguments         the command line, as ['--seed', '42'];
//   readInput()       resolves to a Uint8Array of typed bytes, or null at
//                     the end of input;
//   writeOutput(data) takes each Uint8Array the program writes;
//   printErr(line)    takes each line of standard error, as text;
//   onReport(report)  takes each report, as an object;
//   onExit(status), onAbort(what), instantiateWasm(imports, receive)
//                     as the compiler's loader defines them.
// Without the ends, under node, the process's descriptors 0, 1 and 2
// serve, as they do the native program: waited for while not ready,
// written as raw bytes, and a reader gone from standard output or error
// ends the process by SIGPIPE.
(function keepContract() {
  // errno values of the module's C library, for the program's message.
  const errnoOfCode = {
    EACCES: 2,
    EAGAIN: 6,
    EBADF: 8,
    ECONNRESET: 15,
    EDQUOT: 19,
    EFBIG: 22,
    EINTR: 27,
    EINVAL: 28,
    EIO: 29,
    EISDIR: 31,
    ENOENT: 44,
    ENOSPC: 51,
    ENOTCONN: 53,
    ENXIO: 60,
    EPERM: 63,
    EPIPE: 64,
    EROFS: 69,
  };
  let pending = null;
  let ended = false;
  let errorLine = '';
  const errorDecoder = new TextDecoder();

  function sleep(milliseconds) {
    return new Promise((resolve) => setTimeout(resolve, milliseconds));
  }

  // A write cannot wait on the event loop: the program goes on at once.
  // Node's main thread may block on Atomics.wait, so a descriptor that is
  // not ready is waited for here.
  const pause = typeof SharedArrayBuffer === 'function' ? new Int32Array(new SharedArrayBuffer(4)) : null;
  function sleepHere(milliseconds) {
    Atomics.wait(pause, 0, 0, milliseconds);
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

  // The native program dies by SIGPIPE at a write to a pipe with no
  // reader. Node ignores the signal; removing a listener of its own puts
  // back the default action, and the process then ends by it.
  function endBySigpipe() {
    const listener = () => {};
    process.on('SIGPIPE', listener);
    process.removeListener('SIGPIPE', listener);
    process.kill(process.pid, 'SIGPIPE');
    sleepHere(1000);
  }

  function writeDescriptor(descriptor, data) {
    const fs = require('fs');
    for (let offset = 0; offset < data.length;) {
      try {
        offset += fs.writeSync(descriptor, data, offset, data.length - offset);
      } catch (error) {
        if (error.code === 'EAGAIN') {
          sleepHere(5);
        } else {
          if (error.code === 'EPIPE') {
            endBySigpipe();
          }
          throw error;
        }
      }
    }
  }

  // On a page, standard error goes to its printErr (or the console) a line
  // at a time, as the module's own printing would.
  function writeErrorLines(bytes) {
    errorLine += errorDecoder.decode(bytes, { stream: true });
    for (let end = errorLine.indexOf('\n'); end >= 0; end = errorLine.indexOf('\n')) {
      err(errorLine.slice(0, end));
      errorLine = errorLine.slice(end + 1);
    }
  }

  function writerFor(descriptor) {
    const onPage = Module['writeOutput'] !== undefined;
    if (descriptor === 1 && onPage) {
      return Module['writeOutput'];
    }
    if (descriptor === 2 && onPage) {
      return writeErrorLines;
    }
    return (bytes) => writeDescriptor(descriptor, bytes);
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

  Module['skyquellWrite'] = function (descriptor, data, length) {
    // A copy: the program's memory may move when it grows.
    const bytes = HEAPU8.slice(data, data + length);
    try {
      writerFor(descriptor)(bytes);
      return 0;
    } catch (error) {
      return errnoOfCode[error.code] || errnoOfCode.EIO;
    }
  };

  Module['skyquellListens'] = () => Module['onReport'] instanceof Function;

  Module['skyquellReport'] = function (json) {
    try {
      Module['onReport'](JSON.parse(UTF8ToString(json)));
    } catch (error) {
      console.error(error);
    }
  };

  // Under node the program sees the process's environment, as the native
  // one does (POSIXLY_CORRECT, for one, changes how options are read).
  function takeEnvironment() {
    if (typeof process === 'object' && Module['readInput'] === undefined) {
      Object.assign(ENV, process.env);
    }
  }
  Module['preRun'] = [].concat(Module['preRun'] || [], takeEnvironment);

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
