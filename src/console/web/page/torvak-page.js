// The page around the game: its parameters as the program's command line, the picture, the text
// of the screen, touch play, the buttons, the page's messages and the offline copy. The game
// (torvak.js) is loaded last, once the page knows it can run.
'use strict';

var Module = (() => {
  const element = (id) => document.getElementById(id);
  const page = element('page');
  const canvas = element('screen');
  const status = element('status');
  const help = element('help');
  const soundButton = element('sound');
  const fullScreenButton = element('full-screen');
  const parameters = new URLSearchParams(window.location.search);
  const soundKept = 'torvak-sound';

  // ?seed=7&speed=200&lang=en&mono&mute&noblink: the options of the command line, and only
  // those. Without lang the program follows the browser's languages.
  function commandLine() {
    const result = [];
    for (const name of ['seed', 'speed', 'lang']) {
      if (parameters.has(name)) result.push('--' + name + '=' + parameters.get(name));
    }
    if (parameters.has('mono')) result.push('--mono');
    if (parameters.has('mute')) result.push('--mute');
    if (parameters.has('noblink')) result.push('--no-blink');
    return result;
  }

  let notice = '';  // why the game is not kept, while it is not

  function badParameterText(name) {
    const given = '?' + name + '=' + (parameters.get(name) || '').slice(0, 40);
    switch (name) {
      case 'seed':
        return pageText('{1} kan niet: seed moet een heel getal van 0 tot 18446744073709551615 ' +
                        'zijn, bijvoorbeeld ?seed=7.', given);
      case 'speed':
        return pageText('{1} kan niet: speed moet een getal van 0.01 tot 1000000 zijn (met een ' +
                        'punt als komma), bijvoorbeeld ?speed=20.', given);
      default:
        return pageText('{1} kan niet: die waarde kent TORVAK niet.', given);
    }
  }

  const picture = makePagePicture({
    page, stage: element('stage'), side: element('side'), canvas,
    wholeSteps: parameters.get('scale') === 'whole',
    report: (kind, at) => module.torvakGlue && module.torvakGlue.painted(kind, at),
  });

  function say(text) {
    status.textContent = text;
    picture.place();
  }

  const screenText = makeScreenText({
    rowsElement: element('screen-rows'), diceElement: element('dice'), spoken: element('spoken')});
  const touch = makeTouchPlay({
    pad: element('pad'), canvas, screenText, picture,
    press: (code, key) => module.torvakGlue && module.torvakGlue.pressKey(code, key),
    startSound: () => module.torvakGlue && module.torvakGlue.startSound(),
    language: pageLanguage(),
    onShown: () => {
      page.classList.add('touch');
      showHelp();
      picture.place();
    },
  });

  touch.start();

  function showHelp() {
    const lines = touch.isShown() ?
      [
        // TRANSLATORS: {1} is the key that answers yes, J in Dutch.
        pageText('Tik op de toetsen: 1 tot 5 en 9 voor het menu, het aantal spelers en de stenen; ' +
                 'Enter, Esc, {1}/N, PgUp en PgDn.', pageLanguage() === 'en' ? 'Y' : 'J'),
        pageText('Tik op een steen om hem vast te houden of los te laten, op een regel van het ' +
                 'menu om die te kiezen.'),
        pageText('Een naam: tik op het veld "Naam typen", typ hem en tik op Enter.')] :
      [
        // TRANSLATORS: {1} is the key that answers yes, J in Dutch.
        pageText('Toetsen: de cijfers (1 tot 5 en 9), Enter, Esc, {1} en N, PgUp en PgDn; bij ' +
                 'een naam ook de pijltjes, Home, End, Backspace, Del en Ins. Alt+Enter: ' +
                 'volledig scherm.', pageLanguage() === 'en' ? 'Y' : 'J')];
    lines.push(pageText('De uitleg van het spel: keuze 2 in het menu.'));
    help.replaceChildren(...lines.flatMap((line, i) => i ? [document.createElement('br'), line] : [line]));
  }

  // --- Sound and full screen. ---

  let soundOn = !parameters.has('mute') && window.localStorage?.getItem(soundKept) !== 'off';
  function showSound() {
    soundButton.textContent = soundOn ? pageText('Geluid uit') : pageText('Geluid aan');
  }
  soundButton.addEventListener('click', () => {
    soundOn = !soundOn;
    try {
      window.localStorage.setItem(soundKept, soundOn ? 'on' : 'off');
    } catch {
      // Without storage the choice lasts as long as the page.
    }
    if (module.torvakGlue) module.torvakGlue.setSound(soundOn);
    showSound();
  });

  function toggleFullScreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    } else if (document.documentElement.requestFullscreen) {
      document.documentElement.requestFullscreen({navigationUI: 'hide'}).catch(() => {});
    }
  }
  function showFullScreen() {
    fullScreenButton.textContent = document.fullscreenElement ? pageText('Volledig scherm uit') :
                                                                pageText('Volledig scherm');
  }
  fullScreenButton.hidden = !document.fullscreenEnabled;
  fullScreenButton.addEventListener('click', toggleFullScreen);
  document.addEventListener('fullscreenchange', () => {
    showFullScreen();
    picture.place();
  });

  // A button takes Enter and Space as a button does; then the keys are the game's again.
  for (const button of [soundButton, fullScreenButton]) {
    button.addEventListener('keydown', (event) => {
      if (event.key === 'Enter' || event.key === ' ') event.stopPropagation();
    });
    button.addEventListener('pointerdown', (event) => event.preventDefault());
  }

  // --- Texts, the picture's place. ---

  canvas.setAttribute('aria-label', pageText('Het spelscherm van TORVAK; de tekst ervan volgt.'));
  element('screen-text-title').textContent = pageText('Het scherm als tekst');
  showHelp();
  showSound();
  showFullScreen();
  picture.place();
  window.addEventListener('resize', () => picture.place());
  window.addEventListener('orientationchange', () => picture.place());
  function watchPixelRatio() {
    window.matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`)
        .addEventListener('change', () => {
          picture.place();
          watchPixelRatio();
        }, {once: true});
  }
  watchPixelRatio();

  // --- The game. ---

  const module = {
    arguments: commandLine(),
    torvakMute: !soundOn,
    torvakPage: {
      paint: picture.paint,
      // The canvas's RGBA in a rectangle and its whole steps, for the tests.
      readPicture: picture.read,
      pictureSteps: picture.steps,
      screenRow: screenText.setRow,
      // Row 1..25 as the picture shows it, for the tests.
      shownRow: screenText.row,
      waitingForKey: screenText.waitingForKey,
      typing: touch.setTyping,
      toggleFullScreen,
      notice: (text) => {
        notice = text;
        say(text);
      },
      ended: (exitStatus) => {
        if (exitStatus === 0) {
          say((pageText('TORVAK is beëindigd. Laad de pagina opnieuw om weer te spelen.') + ' ' +
               notice).trim());
        } else if (exitStatus !== 2) {
          say(pageText('TORVAK is gestopt door een fout.'));
        }
      },
      badParameter: (name) => say(badParameterText(name)),
    },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onRuntimeInitialized: () => say(''),
    onAbort: (what) => say(pageText('TORVAK is gestopt door een fout: {1}', what)),
  };

  if (window.location.protocol === 'file:') {
    say(pageText('Deze pagina moet door een webserver gegeven worden; als bestand geopend kan ' +
                 'TORVAK niet laden. Start in de map van TORVAK "make serve-web" en open ' +
                 'http://127.0.0.1:8000/.'));
    return module;
  }

  function load(script) {
    const game = document.createElement('script');
    game.src = script;
    game.addEventListener('error', () => say(pageText('TORVAK kon niet geladen worden. Laad de pagina opnieuw.')));
    document.body.append(game);
    canvas.focus();
  }

  // A join address shows a host's table, and keeps no offline copy: without the host it is of no use.
  const join = joinAddress(window.location.hash);
  if (join) {
    const options = module.arguments.filter((option) => option === '--mono' || option === '--no-blink');
    joinTable({join, module, side: element('side'), say, load, options});
    return module;
  }

  say(pageText('TORVAK wordt geladen…'));
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('offline.js').catch((error) => {
      console.warn('TORVAK: no offline copy: ' + error);
    });
  }
  load('torvak.js');
  return module;
})();
