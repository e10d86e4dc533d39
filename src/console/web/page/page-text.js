// Every text the page shows goes through pageText, so that the build extracts its texts
// (xgettext --language=JavaScript --keyword=pageText) for translation. The translations come in
// torvak-texts.js, which the build makes from the PO files and the page loads before this.
// {1}, {2} ... stand for the values after it.
'use strict';

function pageText(text, ...values) {
  const catalogue = pageCatalogues()[pageLanguage()];
  const translated = (catalogue && hasOwn(catalogue, text) && catalogue[text]) || text;
  return translated.replace(/\{([1-9])\}/g, (whole, number) =>
    number <= values.length ? String(values[number - 1]) : whole);
}

function hasOwn(object, key) {
  return Object.prototype.hasOwnProperty.call(object, key);
}

function pageCatalogues() {
  return typeof torvakPageTexts === 'object' && torvakPageTexts ? torvakPageTexts : {};
}

// The language the page speaks, by the game's rule: the page's lang parameter when it names a
// language, else the first of the browser's languages that the page has, else Dutch.
function pageLanguage() {
  const known = (code) => code === 'nl' || hasOwn(pageCatalogues(), code);
  const chosen = new URLSearchParams(window.location.search).get('lang');
  if (chosen !== null && known(chosen)) return chosen;
  const browser = navigator.languages && navigator.languages.length ? navigator.languages :
                                                                       [navigator.language || ''];
  for (const name of browser) {
    const code = name.toLowerCase().split(/[-_.@]/)[0];
    if (known(code)) return code;
  }
  return 'nl';
}

document.documentElement.lang = pageLanguage();
