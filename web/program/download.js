// The program's download, begun as soon as the page is painted: on a slow
// line the page and its introduction show first, without sharing the line,
// and the download need not wait a round trip more for page.js to come.
// make_page.js writes this script into the page. It asks for the program's
// files as preloads, which program.js's fetches then take, and for the style
// of the dialogue that the program prints; and it tells program.js so
// (the attribute data-download on the page's root, and the event
// skyquell-download).
//
// The paint's entry is in the timeline once the frame is on the screen,
// and each animation frame looks for it; but on a slow phone the entry
// comes a few hundred milliseconds after the frame, so the wait ends at the
// latest `paintLate` after the first frame. A page that is not being
// painted (a tab in the background) loads at once.
const paintLate = 50; // ms
const painted = () => document.visibilityState !== 'visible' || performance.getEntriesByType('paint').length > 0;

// The program, its worker's script, and the style of what the program
// shows (dialogue.css; the first screen's is in the page).
const files = [
  { href: 'dialogue.css', rel: 'stylesheet' },
  { href: 'skyquell.wasm', rel: 'preload', as: 'fetch' },
  { href: 'session.js', rel: 'preload', as: 'fetch' },
];

function download() {
  for (const { href, rel, as } of files) {
    const link = document.createElement('link');
    link.rel = rel;
    link.href = href;
    if (as) {
      // as a fetch() with its defaults asks for it
      link.as = as;
      link.crossOrigin = 'anonymous';
    }
    document.head.append(link);
  }
  document.documentElement.setAttribute('data-download', '');
  document.dispatchEvent(new Event('skyquell-download'));
}

let over = false;
const stop = () => {
  if (!over) {
    over = true;
    document.removeEventListener('visibilitychange', look);
    download();
  }
};
function look() {
  if (painted()) {
    stop();
  } else if (!over) {
    requestAnimationFrame(look);
  }
}
// Opened from a file rather than a server, the browser will not load the
// page's modules or the program: the page says how to serve the folder
// instead.
function servedOnly() {
  const notice = document.querySelector('#log .loading');
  if (notice) {
    notice.textContent =
      'This page has to be served, not opened as a file: in its folder run ' +
      '“python3 -m http.server 8000” (or any static file server), then open http://localhost:8000/.';
  }
}

if (window.location.protocol === 'file:') {
  servedOnly();
} else if (painted()) {
  stop();
} else {
  document.addEventListener('visibilitychange', look);
  requestAnimationFrame(() => {
    setTimeout(stop, paintLate);
    look();
  });
}
