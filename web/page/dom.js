// The one helper the page's modules share for making its elements.

// An element `name` of class `className` (none when empty) holding `text`.
export function element(name, className, text) {
  const node = document.createElement(name);
  if (className) {
    node.className = className;
  }
  if (text !== undefined) {
    node.textContent = text;
  }
  return node;
}
