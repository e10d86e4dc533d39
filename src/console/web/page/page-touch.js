// Play by touch, where there is no keyboard: a pad with the keys the game takes, a text field
// that raises the device's keyboard for the names, and taps on the picture: a die holds or
// releases it, a menu line ("1. ...") chooses it. Each goes to the game exactly as a typed key.
'use strict';

function makeTouchPlay({pad, canvas, screenText, picture, press, startSound, language, onShown}) {
  const nameLength = 15;
  const yes = language === 'en' ? {code: 'KeyY', key: 'y', label: 'Y'} :
                                  {code: 'KeyJ', key: 'j', label: 'J'};
  const digit = (n) => ({code: 'Digit' + n, key: String(n), label: String(n)});
  const keys = [
    digit(1), digit(2), digit(3), digit(4), digit(5),
    digit(9), yes, {code: 'KeyN', key: 'n', label: 'N'},
    {code: 'PageUp', key: 'PageUp', label: 'PgUp', name: pageText('Pagina terug')},
    {code: 'PageDown', key: 'PageDown', label: 'PgDn', name: pageText('Pagina verder')},
    {code: 'Escape', key: 'Escape', label: 'Esc'},
    {code: 'Enter', key: 'Enter', label: 'Enter', wide: true},
  ];
  let shown = false;
  let pointerPressed = null;

  for (const key of keys) {
    const button = document.createElement('button');
    button.type = 'button';
    button.textContent = key.label;
    button.dataset.key = key.label;
    if (key.name) button.setAttribute('aria-label', key.name);
    if (key.wide) button.className = 'wide';
    // The key goes as the finger comes down; a screen reader's activation comes as a click alone.
    const send = () => {
      press(key.code, key.key);
      // A name ends with Enter or Esc: what the field holds was for it.
      if (key.code === 'Enter' || key.code === 'Escape') emptyField();
    };
    button.addEventListener('pointerdown', (event) => {
      if (event.button !== 0) return;
      event.preventDefault();
      pointerPressed = button;
      send();
    });
    button.addEventListener('click', () => {
      if (pointerPressed !== button) send();
      pointerPressed = null;
      startSound();
    });
    pad.append(button);
  }

  // --- The names: what the field holds is what was typed since the last Enter; each change goes
  // to the game as the keys that make it (Backspace for what went, the characters that came). ---
  const field = document.createElement('input');
  field.type = 'text';
  field.maxLength = nameLength;
  field.autocomplete = 'off';
  field.spellcheck = false;
  field.setAttribute('autocapitalize', 'words');
  field.setAttribute('autocorrect', 'off');
  field.enterKeyHint = 'enter';
  field.placeholder = pageText('Naam typen');
  field.setAttribute('aria-label', pageText('Naam typen'));
  pad.append(field);
  let typed = '';

  function sendChange() {
    const now = field.value;
    let same = 0;
    while (same < typed.length && same < now.length && typed[same] === now[same]) ++same;
    for (let i = same; i < typed.length; ++i) press('Backspace', 'Backspace');
    for (const character of now.slice(same)) press('', character);
    typed = now;
  }

  function emptyField() {
    field.value = '';
    typed = '';
  }

  field.addEventListener('input', (event) => {
    if (!event.isComposing) sendChange();
  });
  field.addEventListener('compositionend', sendChange);
  field.addEventListener('keydown', (event) => {
    // The field's keys are its own; the page's handler takes only those of the game.
    event.stopPropagation();
    if (event.isComposing) return;
    if (event.key === 'Enter' || event.key === 'Escape') {
      event.preventDefault();
      sendChange();
      press(event.key === 'Enter' ? 'Enter' : 'Escape', event.key);
      emptyField();
      startSound();
    } else if (event.key === 'Backspace' && field.value === '') {
      press('Backspace', 'Backspace');
    }
  });

  // The field is wanted while the game takes a name (it shows its cursor only then); once it no
  // longer does, the device's keyboard goes away.
  let leaveTimer = 0;
  function setTyping(typing) {
    field.classList.toggle('wanted', typing);
    clearTimeout(leaveTimer);
    if (typing) return;
    emptyField();
    if (document.activeElement === field) leaveTimer = setTimeout(() => field.blur(), 300);
  }

  // --- Taps on the picture. ---

  function cellAt(clientX, clientY) {
    const pixel = picture.pixelAt(clientX, clientY);
    return pixel && {row: Math.floor(pixel.y / 16) + 1, column: Math.floor(pixel.x / 9) + 1};
  }

  // The key a tap on a cell stands for where the screen offers one, or null.
  function keyForCell({row, column}) {
    if (row >= 20 && row <= 24) {
      for (let n = 1; n <= 5; ++n) {
        const left = screenText.dieColumn(n);
        if (column >= left && column <= left + 10 && screenText.dieBoxShown(n)) return digit(n);
      }
    }
    const choice = /^([0-9])\. /.exec(screenText.readerText(screenText.row(row)));
    return choice ? digit(Number(choice[1])) : null;
  }

  let tapStart = null;
  canvas.addEventListener('pointerdown', (event) => {
    if (event.pointerType === 'mouse') return;
    show();
    tapStart = {id: event.pointerId, cell: cellAt(event.clientX, event.clientY)};
  });
  canvas.addEventListener('pointerup', (event) => {
    if (event.pointerType === 'mouse' || !tapStart || tapStart.id !== event.pointerId) return;
    const cell = cellAt(event.clientX, event.clientY);
    const start = tapStart.cell;
    tapStart = null;
    if (!cell || !start || cell.row !== start.row || cell.column !== start.column) return;
    const key = keyForCell(cell);
    if (key) press(key.code, key.key);
    startSound();
  });

  function show() {
    if (shown) return;
    shown = true;
    pad.hidden = false;
    onShown();
  }

  // A device whose main pointer is a finger gets the pad at once; any other at its first touch.
  function start() {
    const coarse = window.matchMedia('(pointer: coarse)');
    if (coarse.matches) show();
    coarse.addEventListener('change', () => coarse.matches && show());
    window.addEventListener('pointerdown', (event) => {
      if (event.pointerType === 'touch') show();
    }, {capture: true, passive: true});
  }

  return {
    start,
    setTyping,
    isShown: () => shown,
  };
}
