// A game as a link: its seed and every piece typed, compressed into the
// address's fragment, which no server is ever sent. Opening the link plays
// the game again, and the visitor plays on from there.
//
//   const address = await linkOf(base, { seed, typed });
//   const game = await gameOfLink(address);   // null: no game; throws: a damaged one
import { sessionOf } from './seed.js';

const marker = '#game=';
// The most a link's game may unpack to: a long game is a few hundred
// kilobytes; a link that unpacks to more is taken as damaged.
export const largestGame = 1 << 24;

const toBase64url = (bytes) =>
  btoa(Array.from(bytes, (b) => String.fromCharCode(b)).join(''))
    .replace(/\+/g, '-')
    .replace(/\//g, '_')
    .replace(/=+$/, '');

function fromBase64url(text) {
  if (!/^[A-Za-z0-9_-]*$/.test(text)) {
    throw new Error('not base64url');
  }
  const binary = atob(text.replace(/-/g, '+').replace(/_/g, '/'));
  return Uint8Array.from(binary, (c) => c.charCodeAt(0));
}

async function squeezed(text) {
  const stream = new Blob([text]).stream().pipeThrough(new CompressionStream('deflate-raw'));
  return new Uint8Array(await new Response(stream).arrayBuffer());
}

// Unpacks at most `largestGame` bytes, however much the data claims.
async function unpacked(bytes) {
  const reader = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate-raw')).getReader();
  const pieces = [];
  let size = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) {
      break;
    }
    size += value.length;
    if (size > largestGame) {
      await reader.cancel();
      throw new Error('too large');
    }
    pieces.push(value);
  }
  return new TextDecoder('utf-8', { fatal: true }).decode(await new Blob(pieces).arrayBuffer());
}

// The address of the page at `base` that plays `game` again.
export async function linkOf(base, game) {
  const url = new URL(base);
  url.search = `?seed=${game.seed}`;
  url.hash = '';
  return `${url.href}${marker}${toBase64url(await squeezed(JSON.stringify(game.typed)))}`;
}

// The game an address holds; null when it holds none. A link that is
// damaged, or made to harm, throws: nothing of it is run.
export async function gameOfLink(address) {
  const url = new URL(address);
  if (!url.hash.startsWith(marker)) {
    return null;
  }
  const typed = JSON.parse(await unpacked(fromBase64url(url.hash.slice(marker.length))));
  const game = sessionOf({ seed: new URLSearchParams(url.search).get('seed'), typed });
  if (!game) {
    throw new Error('not a game');
  }
  return game;
}
