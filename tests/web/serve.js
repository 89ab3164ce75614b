// A static file server on a loopback port for the browser tests and the
// page's audits. It sends a file's precompressed copy (NAME.br, NAME.gz)
// when the browser accepts its encoding, as static hosts do, compresses
// with gzip where there is none, and counts the bytes it sends. Each answer
// carries a validator (an ETag of the bytes sent), and a request for a copy
// the browser holds already is answered 304, with no body. With
// `server.refusing` set it drops every request, as a network that is gone;
// /_frame?src=URL&width=W&height=H is a page holding URL in a frame of that
// size, for a browser whose window cannot be made that narrow.
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.svg': 'image/svg+xml',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
};

// The body to send for `file` and its encoding, by what the browser accepts.
function encoded(file, accepted) {
  for (const [encoding, suffix] of [
    ['br', '.br'],
    ['gzip', '.gz'],
  ]) {
    if (new RegExp(`\\b${encoding}\\b`).test(accepted) && fs.existsSync(file + suffix)) {
      return { body: fs.readFileSync(file + suffix), encoding };
    }
  }
  const body = fs.readFileSync(file);
  return /\bgzip\b/.test(accepted) ? { body: zlib.gzipSync(body, { level: 9 }), encoding: 'gzip' } : { body };
}

function serve(folder) {
  const root = path.resolve(folder);
  // held: the names answered 304; sizes: the bytes of each name's last body
  const sent = { bytes: 0, files: [], held: [], sizes: {} };
  const server = http.createServer((request, response) => {
    if (server.refusing) {
      request.socket.destroy();
      return;
    }
    const url = new URL(request.url, 'http://localhost');
    if (url.pathname === '/_frame') {
      const [src, width, height] = ['src', 'width', 'height'].map((key) => url.searchParams.get(key) || '');
      const attribute = (text) => text.replace(/[&"<>]/g, (c) => `&#${c.charCodeAt(0)};`);
      const page = `<!doctype html><body style="margin:0"><iframe src="${attribute(src)}" style="border:0;width:${Number(width)}px;height:${Number(height)}px"></iframe>`;
      response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' }).end(page);
      return;
    }
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    const file = path.join(root, name === '/' ? 'index.html' : name);
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404).end();
      return;
    }
    const { body, encoding } = encoded(file, request.headers['accept-encoding'] || '');
    const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' };
    if (encoding) {
      headers['Content-Encoding'] = encoding;
    }
    headers.ETag = `"${crypto.createHash('sha256').update(body).digest('hex').slice(0, 32)}"`;
    headers.Vary = 'Accept-Encoding';
    const held = (request.headers['if-none-match'] || '').split(/\s*,\s*/);
    if (held.includes(headers.ETag) || held.includes(`W/${headers.ETag}`)) {
      sent.held.push(name);
      response.writeHead(304, { ETag: headers.ETag, Vary: headers.Vary }).end();
      return;
    }
    headers['Content-Length'] = body.length;
    sent.bytes += body.length;
    sent.files.push(name);
    sent.sizes[name] = body.length;
    response.writeHead(200, headers).end(body);
  });
  return new Promise((resolve) =>
    server.listen(0, '127.0.0.1', () => {
      server.sent = sent;
      server.url = `http://127.0.0.1:${server.address().port}/`;
      resolve(server);
    }),
  );
}

module.exports = { serve };
