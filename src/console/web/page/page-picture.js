// The game's picture on the page: how large it is and where it goes, and the painting of what
// changed in it. By default it is the largest 4:3 rectangle the room holds: the canvas holds the
// 720 x 400 picture enlarged in whole steps, pixel for pixel, to at least that size, and the
// browser's smooth filter brings it to the exact size, so every pixel stays a sharp block and no
// column is doubled or lost. ?scale=whole keeps whole steps of 720 x 540 with black bars.
'use strict';

function makePagePicture({page, stage, side, canvas, wholeSteps, report}) {
  const pictureWidth = 720;
  const pictureHeight = 400;
  const stepWidth = 720;  // one whole step at the 4:3 of a VGA monitor
  const stepHeight = 540;
  const painter = makePainter(canvas);
  canvas.classList.toggle('whole', wholeSteps);

  // The picture's size in device pixels for a room of `width` x `height` device pixels.
  function fillSize(width, height) {
    if (width * 3 <= height * 4) return {width, height: Math.floor(width * 3 / 4)};
    return {width: Math.floor(height * 4 / 3), height};
  }

  function wholeStepSize(width, height) {
    const steps = Math.min(Math.floor(width / stepWidth), Math.floor(height / stepHeight));
    if (steps >= 1) return {width: stepWidth * steps, height: stepHeight * steps};
    const scale = Math.min(width / stepWidth, height / stepHeight);
    const clamp = (value, most) => Math.min(Math.max(value, 1), most);
    return {width: clamp(Math.round(stepWidth * scale), width),
            height: clamp(Math.round(stepHeight * scale), height)};
  }

  function pictureSize(width, height) {
    width = Math.max(width, 1);
    height = Math.max(height, 1);
    return wholeSteps ? wholeStepSize(width, height) : fillSize(width, height);
  }

  // The picture as large as the page allows, with the rest beside it or below it, whichever
  // leaves it the more room.
  function place() {
    const ratio = window.devicePixelRatio || 1;
    page.classList.remove('placed');
    for (const property of ['width', 'height', 'marginLeft', 'marginTop']) stage.style[property] = '';
    let best = null;
    for (const layout of ['beside', 'below']) {
      page.classList.toggle('beside', layout === 'beside');
      page.classList.toggle('below', layout === 'below');
      const size = pictureSize(Math.floor(stage.clientWidth * ratio),
                               Math.floor(stage.clientHeight * ratio));
      if (!best || size.width * size.height > best.size.width * best.size.height) {
        best = {layout, size};
      }
    }
    page.classList.toggle('beside', best.layout === 'beside');
    page.classList.toggle('below', best.layout === 'below');
    const {width, height} = best.size;
    for (const element of [stage, canvas]) {
      element.style.width = width / ratio + 'px';
      element.style.height = height / ratio + 'px';
    }
    // Centred, on whole device pixels.
    page.classList.add('placed');
    const beside = best.layout === 'beside';
    const free = (room, used) => Math.max(0, Math.floor((room * ratio - used) / 2)) / ratio;
    stage.style.marginLeft = free(page.clientWidth - (beside ? side.offsetWidth : 0), width) + 'px';
    stage.style.marginTop = free(page.clientHeight - (beside ? 0 : side.offsetHeight), height) + 'px';
    painter.setSteps(wholeSteps ? 1 : Math.ceil(width / pictureWidth),
                     wholeSteps ? 1 : Math.ceil(height / pictureHeight));
  }

  // The picture's pixel (0..719, 0..399) under a point of the page, or null.
  function pixelAt(clientX, clientY) {
    const box = canvas.getBoundingClientRect();
    const x = Math.floor((clientX - box.left) / box.width * pictureWidth);
    const y = Math.floor((clientY - box.top) / box.height * pictureHeight);
    if (x < 0 || y < 0 || x >= pictureWidth || y >= pictureHeight) return null;
    return {x, y};
  }

  // `frameWanted`: the first picture after a key, whose moments on screen `report` hears.
  function paint(picture, x, y, width, height, frameWanted) {
    painter.paint(picture, x, y, width, height);
    if (!frameWanted) return;
    report('painted', performance.now());
    requestAnimationFrame(() => report('frame', performance.now()));
  }

  // The canvas's RGBA in a rectangle, and its whole steps, for the tests.
  const read = (x, y, width, height) => Promise.resolve(painter.read(x, y, width, height));

  return {place, paint, read, steps: painter.steps, pixelAt};
}
