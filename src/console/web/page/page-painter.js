// The painter of the page's picture: it keeps the game's 720 x 400 picture and paints the canvas
// from it, enlarged in whole steps pixel for pixel, only where it changed. It paints at once: a
// worker with the canvas handed over spared the page's thread little (the browser's own work for
// each frame stays there) and cost a frame of delay after every key.
'use strict';

function makePainter(canvas) {
  const pictureWidth = 720;
  const pictureHeight = 400;
  const source = document.createElement('canvas');
  source.width = pictureWidth;
  source.height = pictureHeight;
  const sourceContext = source.getContext('2d', {alpha: false});
  const context = canvas.getContext('2d', {alpha: false});
  let stepX = 1;
  let stepY = 1;

  function copy(x, y, width, height) {
    context.imageSmoothingEnabled = false;
    context.drawImage(source, x, y, width, height, x * stepX, y * stepY, width * stepX,
                      height * stepY);
  }

  return {
    // Whole steps across and down: the canvas becomes that large and is painted anew.
    setSteps(across, down) {
      if (across === stepX && down === stepY) return;
      stepX = across;
      stepY = down;
      canvas.width = pictureWidth * stepX;
      canvas.height = pictureHeight * stepY;
      copy(0, 0, pictureWidth, pictureHeight);
    },
    // `picture`: the game's 720 x 400 RGBA picture, changed in this rectangle.
    paint(picture, x, y, width, height) {
      sourceContext.putImageData(new ImageData(picture, pictureWidth, pictureHeight), 0, 0, x, y,
                                 width, height);
      copy(x, y, width, height);
    },
    // The canvas's RGBA in a rectangle (for the tests).
    read(x, y, width, height) {
      return context.getImageData(x, y, width, height).data;
    },
    steps: () => ({across: stepX, down: stepY}),
  };
}
