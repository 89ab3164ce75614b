// What a screen reader hears, and when. The dialogue itself is a plain
// region, read back as any text; what is new is told here, in a region of
// its own that a screen reader reads politely: each turn's new output once,
// as one paragraph appended after the last, so that nothing is spoken
// twice, out of order, or lost when the next turn comes. Everything said
// in one task (a turn, then its picture's news) goes in one paragraph: two
// paragraphs added at once may reach the screen reader in either order.
//
//   const announcer = createAnnouncer(element);
//   announcer.say(text);   // said after all said before it
//   announcer.clear();     // a new session: nothing left to read back

// Paragraphs kept in the region: enough for a burst of turns (a pasted
// script) to be read out, few enough that the region stays small.
const kept = 50;

export function createAnnouncer(region) {
  let pending = [];

  function flush() {
    if (!pending.length) {
      return;
    }
    const paragraph = document.createElement('p');
    paragraph.append(pending.join(' '));
    pending = [];
    region.append(paragraph);
    while (region.childElementCount > kept) {
      region.firstElementChild.remove();
    }
  }

  function say(text) {
    if (!text) {
      return;
    }
    if (!pending.length) {
      queueMicrotask(flush);
    }
    pending.push(text);
  }

  function clear() {
    pending = [];
    region.replaceChildren();
  }

  return { say, clear };
}
