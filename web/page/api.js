// The page's calls for scripts and tests, `window.skyquell`: these stay as
// they are whatever the page's insides become.
import { linkOf } from '../keeping/link.js';

// `settled()` resolves once the page has followed the dialogue's end;
// `focus()` gives the answer field the keys.
export function publish(win, sessions, { settled, focus }) {
  const current = () => sessions.current();
  const waiting = () => {
    const session = current();
    return Boolean(session && session.asked && session.taken === session.sent);
  };
  win.skyquell = {
    output: () => (current() ? current().dialogue.printed() : ''),
    transcript: () => (current() ? current().dialogue.transcript() : ''),
    // The transcript of a session of any length, as the button saves it.
    transcriptBlob: () => new Blob(current() ? current().dialogue.transcriptParts() : [], { type: 'text/plain' }),
    // A promise of the address that plays this game again.
    gameLink: () => linkOf(win.location.href, { seed: current().seed, typed: current().typed }),
    type: (text) => sessions.type(text),
    takeBack: () => {
      sessions.takeBack();
      focus();
    },
    seed: () => (current() ? current().seed : null),
    ended: () => Boolean(current() && current().ended),
    waiting,
    // Resolves once the page shows everything printed before the program
    // last stopped to wait, and has followed it to the end.
    drawn: async () => {
      const session = current();
      await sessions.whenWaiting();
      if (session) {
        await session.dialogue.whenShown();
      }
      await settled();
    },
  };
}
