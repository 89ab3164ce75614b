// Pictures beside the dialogue, drawn in SVG from the reports the program
// sends (onReport, in the module's contract, console/console_ends_web.js; their
// kinds and fields are those of reports/reports.h): each report goes to its
// picture (pictureOfReport), which takes it into what it shows. Each
// picture says in words what it shows; the dialogue stays the whole account.
//
//   const pictures = attachPictures(element);
//   pictures.take(report);   // each report, as the program sends it; gives
//                            // the words of what it drew anew, or null
//   pictures.clear();        // a new session
import { make } from './picture_frame.js';
import { fightPicture } from './picture_fight.js';
import { skyPicture } from './picture_sky.js';
import { tablePicture } from './picture_table.js';
import { targetPicture } from './picture_target.js';

// The sound of each shot comes with the pictures, beside them.
export { attachShotSound } from './shot_sound.js';

// The picture each kind of report goes to. A field report goes to none: it
// says where the next game is played.
export const pictureOfReport = {
  target: targetPicture,
  shot: targetPicture,
  alien: skyPicture,
  flash: skyPicture,
  radar: skyPicture,
  marshmallow: skyPicture,
  creature: fightPicture,
  strike: fightPicture,
  table: tablePicture,
};

// What the pictures hold: the picture shown ({ picture, data }) and the
// field the program last said the next game is on.
export const createPictureState = () => ({ shown: null, field: null });

// Takes a report into `state`. Gives null when nothing is drawn anew, or
// else the words for a screen reader of what was: where a shot landed and
// which way from the target, where an alien was seen (null for a report
// that draws no event).
export function takeReport(state, report) {
  if (report.what === 'field') {
    state.field = {
      size: report.size,
      revealLine: report.revealLine,
      cannon: { x: report.cannonX, y: report.cannonY },
    };
    return null;
  }
  const picture = pictureOfReport[report.what];
  if (!picture) {
    return null;
  }
  const shown = state.shown && state.shown.picture === picture ? state.shown.data : null;
  const taken = picture.take[report.what](report, { field: state.field, shown });
  if (!taken) {
    return null;
  }
  state.shown = { picture, data: taken.data };
  return { news: taken.news || null };
}

// The figure in `container`. The drawing is named by its title and the
// words below it follow it as text, so a screen reader hears them once.
function makeFigure(container) {
  const figure = document.createElement('figure');
  figure.className = 'picture';
  const svg = make('svg', { role: 'img', 'aria-labelledby': 'picture-title' });
  const title = make('title', { id: 'picture-title' }, svg);
  const caption = document.createElement('figcaption');
  // What a picture offers beside its drawing (the table's curve heard),
  // after the figure: the figure's words are the drawing's alone.
  const controls = document.createElement('div');
  controls.className = 'picture-controls';
  figure.append(svg, caption);
  container.hidden = true;
  container.append(figure, controls);
  return { container, figure, svg, title, caption, controls };
}

// Draws the picture shown, or hides the container when there is none.
function drawShown(view, shown) {
  view.svg.replaceChildren(view.title);
  if (shown) {
    const { picture, data } = shown;
    view.title.textContent = picture.title;
    view.svg.setAttribute('data-picture', picture.kind);
    picture.draw(view.svg, data);
    view.caption.textContent = picture.describe(data);
  }
  if (!shown || shown.data !== view.controlled) {
    view.controlled = shown && shown.data;
    view.controls.replaceChildren();
    if (shown && shown.picture.controls) {
      shown.picture.controls(view.controls, shown.data);
    }
  }
  view.container.hidden = !shown;
}

// Draws in `container`, which is hidden while there is nothing to draw.
// Reports come in bursts (a pasted script): one drawing per frame.
// The pictures' style comes with them: the first paint does without it.
function addStyle() {
  const style = document.createElement('link');
  style.rel = 'stylesheet';
  style.href = 'pictures.css';
  document.head.append(style);
}

export function attachPictures(container) {
  addStyle();
  const view = makeFigure(container);
  let state = createPictureState();
  let pending = null; // the frame that will draw

  function draw() {
    pending = null;
    drawShown(view, state.shown);
  }

  function later() {
    if (pending === null) {
      pending = requestAnimationFrame(draw);
    }
  }

  function take(report) {
    const taken = takeReport(state, report);
    if (!taken) {
      return null;
    }
    later();
    return taken.news;
  }

  function clear() {
    state = createPictureState();
    later();
  }

  return { take, clear };
}
