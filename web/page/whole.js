// Short groups in brackets, such as "(y/n)" or "(ft)", kept on one line
// when the dialogue wraps: some engines break a line after the slash of
// "(y/n)". The text stays as it was; only the group gets a box of its own.
const group = /\([^\s()]{1,12}\)/g;

// Wraps each group in the text nodes that are children of `block`.
export function keepGroupsWhole(block) {
  for (const node of [...block.childNodes]) {
    if (node.nodeType !== Node.TEXT_NODE || !group.test(node.data)) {
      continue;
    }
    group.lastIndex = 0;
    const pieces = [];
    let at = 0;
    for (const match of node.data.matchAll(group)) {
      pieces.push(node.data.slice(at, match.index));
      const whole = document.createElement('span');
      whole.className = 'whole';
      whole.textContent = match[0];
      pieces.push(whole);
      at = match.index + match[0].length;
    }
    pieces.push(node.data.slice(at));
    node.replaceWith(...pieces.filter((piece) => piece !== ''));
  }
}
