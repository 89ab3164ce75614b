// A control beside the Artillery Table's picture that plays its curve as
// sound. Nothing sounds until it is pressed, and the sound's code
// (table_sound.js, with chart2music) is fetched only then.
export function hearingControl(box, table) {
  const button = document.createElement('button');
  button.type = 'button';
  button.className = 'hear';
  button.textContent = 'Hear the curve';
  button.title = 'Plays the range of each row as a pitch, in the rows’ order; then Left and Right step along it';
  button.addEventListener('click', async () => {
    // Made within the click: an engine may let sound start only then.
    const context = new AudioContext();
    const { hearCurve } = await import('./table_sound.js');
    button.remove();
    hearCurve(box, table, context);
  });
  box.append(button);
}
