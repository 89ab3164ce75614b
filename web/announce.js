// What a screen reader hears, and when. The dialogue itself is a plain
// region, read back as any text; what is new is told here, in a region of
// its own that a screen reader reads politely: each turn's new output once,
// as one paragraph appended after the last, so that nothing is spoken
// twice, out of order, or lost when the next turn comes.
//
//   const announcer = createAnnouncer(element);
//   announcer.say(text);   // one paragraph, spoken after those before it
//   announcer.clear();     // a new session: nothing left to read back

// Paragraphs kept in the region: enough for a burst of turns (a pasted
// script) to be read out, few enough that the region stays small.
const kept = 50;

export function createAnnouncer(region) {
  function say(text) {
    if (!text) {
      return;
    }
    const paragraph = document.createElement('p');
    paragraph.append(text);
    region.append(paragraph);
    while (region.childElementCount > kept) {
      region.firstElementChild.remove();
    }
  }

  function clear() {
    region.replaceChildren();
  }

  return { say, clear };
}
