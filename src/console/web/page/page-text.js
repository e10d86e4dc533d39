// Every text the page shows goes through pageText, so that the build extracts its texts
// (xgettext --language=JavaScript --keyword=pageText) for translation. The translations come in
// torvak-texts.js, which the build makes from the PO files and the page loads before this.
// {1}, {2} ... stand for the values after it.
'use strict';

const {pageText, pageLanguage} = (() => {
  const catalogues = typeof torvakPageTexts === 'object' && torvakPageTexts ? torvakPageTexts : {};
  const hasOwn = (object, key) => Object.prototype.hasOwnProperty.call(object, key);
  const known = (code) => code === 'nl' || hasOwn(catalogues, code);

  // The game's rule: the page's lang parameter when it names a language, else the first of the
  // browser's languages that the page has, else Dutch.
  function chooseLanguage() {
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

  const language = chooseLanguage();
  const catalogue = language === 'nl' ? {} : catalogues[language];
  document.documentElement.lang = language;

  function translate(text, ...values) {
    const translated = (hasOwn(catalogue, text) && catalogue[text]) || text;
    return translated.replace(/\{([1-9])\}/g, (whole, number) =>
      number <= values.length ? String(values[number - 1]) : whole);
  }

  // pageLanguage(): the language the page speaks, "nl", "en" ...
  return {pageText: translate, pageLanguage: () => language};
})();
