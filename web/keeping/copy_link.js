// Copies a game's link while the click that asked for it still counts: an
// engine may allow a clipboard write only then, and making the link (its
// compression) takes a moment. The write starts at once, with the link
// given as a promise; where the engine takes no promise, the link is
// written when it is made, which the others allow.
//
//   const { copied, link } = await copyLink(navigator.clipboard, linkOf(...));
//   // copied false: the engine refused; show `link` to copy by hand.

const asBlob = (text) => new Blob([text], { type: 'text/plain' });

// Starts the write before anything is awaited.
function writeAtOnce(clipboard, link) {
  if (typeof ClipboardItem !== 'function' || !clipboard.write) {
    return Promise.reject(new Error('no ClipboardItem'));
  }
  return clipboard.write([new ClipboardItem({ 'text/plain': link.then(asBlob) })]);
}

export async function copyLink(clipboard, making) {
  const link = Promise.resolve(making);
  if (!clipboard) {
    return { copied: false, link: await link };
  }
  let started;
  try {
    started = writeAtOnce(clipboard, link);
  } catch (error) {
    started = Promise.reject(error);
  }
  try {
    await started;
    return { copied: true, link: await link };
  } catch {
    // A failure to make the link is the caller's, not the clipboard's.
    const text = await link;
    try {
      await clipboard.writeText(text);
      return { copied: true, link: text };
    } catch {
      return { copied: false, link: text };
    }
  }
}
