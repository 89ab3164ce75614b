// Opened from a file rather than a server, the browser will not load the
// page's modules or the program: say how to serve the folder instead.
'use strict';
if (window.location.protocol === 'file:') {
  const notice = document.querySelector('#log .loading');
  if (notice) {
    notice.textContent =
      'This page has to be served, not opened as a file: in its folder run ' +
      '“python3 -m http.server 8000” (or any static file server), then open http://localhost:8000/.';
  }
}
