// The page around the game: the canvas at a whole scale, the page's parameters as the program's
// command line, the status line, and the offline copy. torvak.js (the game) comes after this.
'use strict';

var Module = (() => {
  const canvas = document.getElementById('screen');
  const status = document.getElementById('status');
  const pictureWidth = 720;
  const pictureHeight = 540;  // 400 lines at 4:3

  // The largest whole number of device pixels per picture pixel that fits; below 1, as large as
  // fits.
  function placeCanvas() {
    const ratio = window.devicePixelRatio || 1;
    const room = document.documentElement;
    const help = document.getElementById('help');
    const width = room.clientWidth;
    const height = room.clientHeight - help.offsetHeight - status.offsetHeight - 16;
    const fit = Math.min(width / pictureWidth, height / pictureHeight);
    const whole = Math.floor(fit * ratio);
    const scale = whole >= 1 ? whole / ratio : fit;
    canvas.style.width = Math.floor(pictureWidth * scale) + 'px';
    canvas.style.height = Math.floor(pictureHeight * scale) + 'px';
  }
  window.addEventListener('resize', placeCanvas);
  placeCanvas();

  // ?seed=7&speed=200&lang=en&mono&mute&noblink: the options of the command line, and only
  // those. Without lang the program follows the browser's languages.
  function commandLine() {
    const parameters = new URLSearchParams(window.location.search);
    const result = [];
    for (const name of ['seed', 'speed', 'lang']) {
      if (parameters.has(name)) result.push('--' + name, parameters.get(name));
    }
    if (parameters.has('mono')) result.push('--mono');
    if (parameters.has('mute')) result.push('--mute');
    if (parameters.has('noblink')) result.push('--no-blink');
    return result;
  }

  let notice = '';  // why the game is not kept, while it is not

  function say(text) {
    status.textContent = text;
    placeCanvas();
  }

  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('offline.js').catch((error) => {
      console.warn('TORVAK: no offline copy: ' + error);
    });
  }

  canvas.focus();
  return {
    canvas,
    arguments: commandLine(),
    torvakMute: new URLSearchParams(window.location.search).has('mute'),
    print: (text) => console.log(text),
    printErr: (text) => {
      console.warn(text);
      say(text);
    },
    onRuntimeInitialized: () => say(''),
    onTorvakNotice: (text) => {
      notice = text;
      say(text);
    },
    onTorvakEnd: (exitStatus) => {
      if (exitStatus === 0) {
        say(('TORVAK is beëindigd. Laad de pagina opnieuw om weer te spelen. ' + notice).trim());
      }
    },
    onAbort: (what) => say('TORVAK is gestopt door een fout: ' + what),
  };
})();
