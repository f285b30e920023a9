// The page around the game: the main window's menu bar and pop-up menu, the
// three information dialogs and the message box, full screen, focus and
// visibility, the title and the notice that the game has ended.
//
// The game itself (plumora.js, loaded after this file) calls window.PlumoraUi
// and is called back through its exported functions: the page hands it keys,
// menu commands, dialog buttons and links, and tells it when a menu is open,
// when the page gains or loses the focus and when the browser left full
// screen on its own. The page decides nothing about the game: it only shows
// what it is told and reports what the player did.
'use strict';

window.PlumoraUi = (() => {
  // ---- The menus, as the desktop's main window defines them --------------
  // A caption marks its access key with "&"; the bracketed key names are
  // part of the captions, and no item has a shortcut of its own.

  const item = (name, caption, more = {}) => ({
    name, caption, shortcut: '', checkable: false, checked: false, enabled: true, ...more,
  });
  const separator = (name) => ({ name, separator: true });

  const menuBar = [
    item('MenuFile', '&File', {
      items: [
        item('MenuFileNew', '&New Game [F2]'),
        separator('N2'),
        item('MenuFilePause', '&Pause  [Pause]'),
        separator('MenuFileLinia'),
        item('MenuFileClose', '&Close  [ESC]'),
      ],
    }),
    separator('N4'),
    item('View1', 'View', {
      items: [
        item('MenuViewFull', 'Full Screen  [F11]', { checkable: true }),
        item('MenuViewWindow', 'Small Window [F11]', { checkable: true, checked: true }),
      ],
    }),
    separator('N1'),
    item('MenuHelp', '&Help', {
      items: [
        item('MenuHelpPomoc1', '&Help   [F1]'),
        item('MenuHelpAbout', '&About'),
        item('MenuHelpReklama', 'A&dvertisement'),
      ],
    }),
    separator('N3'),
    item('Close1', 'Close'),  // acts at once: no menu of its own
  ];

  const popupMenu = {
    name: 'PopupMenu1',
    items: [
      item('PopupNew', 'New Game [F2]'),
      separator('N5'),
      item('PopupPause', 'Pause [Pause]'),
      separator('N6'),
      item('PopupFull', 'Full Screen [F11]'),
      separator('N7'),
      item('PopupHelp', 'Help  [F1]'),
      item('PopupAbout', 'About'),
      separator('N8'),
      item('PopupClose', 'Close  [Esc]'),
    ],
  };

  // The keys bound to the game's input states (the desktop's bindings:
  // arrows, K/J/H/L, the keypad's 8/2/4/6, Z and Space, X and Enter, Shift,
  // F2). They stay the game's while a menu is open: a press closes the menus
  // and goes to the game, so no run of game keys can walk to a command.
  const gameKeys = new Set([
    'ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'KeyK', 'KeyJ', 'KeyH', 'KeyL',
    'Numpad8', 'Numpad2', 'Numpad4', 'Numpad6', 'KeyZ', 'Space', 'KeyX', 'Enter', 'NumpadEnter',
    'ShiftLeft', 'ShiftRight', 'F2',
  ]);

  // Keys the browser would act on itself (help, full screen, scrolling):
  // held back while the game runs, whether or not the game uses them.
  const browserKeys = new Set([
    'F1', 'F11', 'Space', 'ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight',
    'PageUp', 'PageDown', 'Home', 'End',
  ]);

  const $ = (selector, root = document) => root.querySelector(selector);
  const game = $('#game');
  const bar = $('#menubar');
  const canvas = $('#playfield');
  const shield = $('#menu-shield');
  const menuLayer = $('#menus');

  let module = null;     // the game, once it is ready
  let ended = false;     // the game has ended: nothing more is sent to it
  let pageActive = null; // the last focus state told to the game

  // ---- Calls into the game -------------------------------------------------

  // Calls an exported function of the game, strings passed as UTF-8. Before
  // the game is ready and after it has ended nothing is called.
  function callGame(name, ...args) {
    if (!module || ended) return 0;
    const fn = module['_' + name];
    if (typeof fn !== 'function') return 0;
    if (!args.some((a) => typeof a === 'string')) return fn(...args);
    if (typeof module.ccall === 'function') {
      return module.ccall(name, 'number', args.map((a) => (typeof a === 'string' ? 'string' : 'number')), args);
    }
    // Without ccall: the strings copied into the game's memory and freed after.
    const encoder = new TextEncoder();
    const owned = [];
    try {
      const passed = args.map((a) => {
        if (typeof a !== 'string') return a;
        const bytes = encoder.encode(a);
        const at = module._malloc(bytes.length + 1);
        owned.push(at);
        module.HEAPU8.set(bytes, at);
        module.HEAPU8[at + bytes.length] = 0;
        return at;
      });
      return fn(...passed);
    } finally {
      owned.forEach((at) => module._free(at));
    }
  }

  // ---- Captions ------------------------------------------------------------

  // Fills `element` with a caption: "&X" underlines X (the access key), "&&"
  // is a plain "&". Returns the access key in lower case, or ''.
  function renderCaption(element, caption) {
    element.textContent = '';
    let accessKey = '';
    let text = '';
    for (let i = 0; i < caption.length; i++) {
      const c = caption[i];
      if (c === '&' && i + 1 < caption.length) {
        const next = caption[++i];
        if (next !== '&' && !accessKey) {
          element.append(text);
          text = '';
          const u = document.createElement('u');
          u.textContent = next;
          element.append(u);
          accessKey = next.toLowerCase();
          continue;
        }
        text += next;
      } else {
        text += c;
      }
    }
    element.append(text);
    return accessKey;
  }

  // The access key of the key event, if it is a letter or digit.
  function eventLetter(event) {
    if (event.key && event.key.length === 1) return event.key.toLowerCase();
    const m = /^(?:Key|Digit)(.)$/.exec(event.code);
    return m ? m[1].toLowerCase() : '';
  }

  // ---- Building the menus --------------------------------------------------

  const elements = new Map();  // item name -> its element (bar and menus)

  function renderItem(entry) {
    const el = elements.get(entry.name);
    if (!el) return;
    el.dataset.caption = entry.caption;
    el.dataset.shortcut = entry.shortcut;
    entry.accessKey = renderCaption(el.querySelector('.caption'), entry.caption);
    el.querySelector('.shortcut').textContent = entry.shortcut;
    el.classList.toggle('checked', entry.checked);
    el.classList.toggle('disabled', !entry.enabled);
    el.setAttribute('aria-disabled', String(!entry.enabled));
    if (entry.checkable) el.setAttribute('aria-checked', String(entry.checked));
  }

  function buildMenu(menu) {
    const box = document.createElement('div');
    box.className = 'menu';
    box.setAttribute('role', 'menu');
    box.dataset.menu = menu.name;
    box.hidden = true;
    menu.items.forEach((entry, index) => {
      const el = document.createElement('div');
      el.dataset.name = entry.name;
      if (entry.separator) {
        el.className = 'menu-separator';
        el.setAttribute('role', 'separator');
      } else {
        el.className = 'menu-item' + (entry.checkable ? ' checkable' : '');
        el.setAttribute('role', entry.checkable ? 'menuitemcheckbox' : 'menuitem');
        el.innerHTML = '<span class="check"></span><span class="caption"></span><span class="shortcut"></span>';
        el.addEventListener('mouseenter', () => highlight(index));
        el.addEventListener('mouseleave', () => { if (open && open.highlighted === index) highlight(-1); });
        el.addEventListener('mouseup', (event) => onItemRelease(event, entry));
        elements.set(entry.name, el);
      }
      box.append(el);
    });
    menu.box = box;
    menuLayer.append(box);
    menu.items.forEach(renderItem);
  }

  function buildMenuBar() {
    menuBar.forEach((entry, index) => {
      const el = document.createElement('span');
      el.dataset.name = entry.name;
      if (entry.separator) {
        el.className = 'bar-separator';
        el.setAttribute('role', 'separator');
      } else {
        el.className = 'bar-item';
        el.setAttribute('role', 'menuitem');
        if (entry.items) el.setAttribute('aria-haspopup', 'menu');
        el.innerHTML = '<span class="caption"></span><span class="shortcut"></span>';
        el.addEventListener('mousedown', (event) => onBarPress(event, index));
        el.addEventListener('mouseenter', () => onBarHover(index));
        el.addEventListener('mouseup', (event) => onBarRelease(event, index));
        elements.set(entry.name, el);
        if (entry.items) buildMenu(entry);
      }
      bar.append(el);
      if (!entry.separator) renderItem(entry);
    });
    buildMenu(popupMenu);
    sizeBar();
  }

  // A bar item is as wide as its caption in whole pixels, rounded up, and
  // four pixels either side, as the desktop lays its menu bar out.
  function sizeBar() {
    for (const entry of menuBar) {
      const el = elements.get(entry.name);
      if (!el) continue;
      el.style.width = '';
      const text = el.querySelector('.caption').getBoundingClientRect().width;
      el.style.width = `${Math.ceil(text) + 8}px`;
    }
  }

  function findEntry(name) {
    for (const entry of [...menuBar, ...popupMenu.items]) {
      if (entry.name === name) return entry;
      const inner = entry.items && entry.items.find((e) => e.name === name);
      if (inner) return inner;
    }
    return null;
  }

  // ---- Menu state ------------------------------------------------------------
  // `open` is the menu shown now (a menu of the bar or the pop-up menu) with
  // its highlighted item; `barFocus` is the bar item that has the keyboard
  // while the bar is used from the keyboard (Alt, or Esc out of a menu).

  let open = null;        // { menu, barIndex (-1 for the pop-up), highlighted, moved }
  let barFocus = -1;
  let menuOpenTold = false;

  function tellMenuOpen() {
    const isOpen = open !== null;
    if (isOpen !== menuOpenTold) {
      menuOpenTold = isOpen;
      callGame('plumora_menu_open', isOpen ? 1 : 0);
    }
  }

  function selectable(entry) {
    return entry && !entry.separator && entry.enabled;
  }

  // The bar item whose menu is open is highlighted; the one that has the
  // keyboard with no menu open is outlined.
  function showBarHighlight() {
    const openIndex = open && open.barIndex >= 0 ? open.barIndex : -1;
    menuBar.forEach((entry, index) => {
      const el = elements.get(entry.name);
      if (!el) return;
      el.classList.toggle('active', index === openIndex);
      el.classList.toggle('focused', openIndex < 0 && index === barFocus);
    });
  }

  function highlight(index) {
    if (!open) return;
    open.highlighted = index;
    open.menu.items.forEach((entry, i) => {
      const el = elements.get(entry.name);
      if (el && !entry.separator) el.classList.toggle('active', i === index);
    });
  }

  // Places a menu box with its top-left corner at (x, y), kept inside the
  // page: a menu that would reach past the right or bottom edge opens to the
  // left of or above that point instead.
  function place(box, x, y) {
    box.hidden = false;
    const w = box.offsetWidth;
    const h = box.offsetHeight;
    const W = document.documentElement.clientWidth;
    const H = document.documentElement.clientHeight;
    if (x + w > W) x = Math.max(0, x - w);
    if (y + h > H) y = Math.max(0, y - h);
    box.style.left = `${x}px`;
    box.style.top = `${y}px`;
  }

  function closeMenu() {
    if (!open) return;
    open.menu.box.hidden = true;
    highlight(-1);
    open = null;
    shield.hidden = true;
    showBarHighlight();
    tellMenuOpen();
  }

  // Opens the bar's menu at `index`; from the keyboard its first item is
  // highlighted. An item of the bar without a menu (Close) is only
  // highlighted.
  function openBarMenu(index, fromKeyboard) {
    closeMenu();
    const entry = menuBar[index];
    barFocus = index;
    if (!entry.items) {
      showBarHighlight();
      return;
    }
    const r = elements.get(entry.name).getBoundingClientRect();
    open = { menu: entry, barIndex: index, highlighted: -1, moved: false };
    // Over the bar's bottom line, as the desktop's menus open.
    place(entry.box, Math.round(r.left), Math.round(r.bottom));
    shield.hidden = false;
    showBarHighlight();
    if (fromKeyboard) highlight(nextSelectable(entry.items, -1, 1));
    tellMenuOpen();
  }

  function openPopup(x, y) {
    closeMenu();
    leaveBar();
    open = { menu: popupMenu, barIndex: -1, highlighted: -1, moved: false };
    place(popupMenu.box, x, y);
    shield.hidden = false;
    tellMenuOpen();
  }

  function leaveBar() {
    barFocus = -1;
    showBarHighlight();
  }

  // Closes every menu, gives the keyboard back to the game and carries out
  // the item's command.
  function activate(entry) {
    if (!selectable(entry)) return;
    closeMenu();
    leaveBar();
    focusGame();
    callGame('plumora_command', entry.name);
  }

  function nextSelectable(items, from, step) {
    const n = items.length;
    for (let k = 1; k <= n; k++) {
      const i = (((from + step * k) % n) + n) % n;
      if (selectable(items[i])) return i;
    }
    return -1;
  }

  function nextBarItem(from, step) {
    return nextSelectable(menuBar, from, step);
  }

  // ---- Menu mouse handling ---------------------------------------------------

  function onBarPress(event, index) {
    if (event.button !== 0 || ended) return;
    event.preventDefault();
    const entry = menuBar[index];
    if (!entry.items) return;  // Close acts on release
    if (open && open.barIndex === index) {
      closeMenu();
      leaveBar();
    } else {
      openBarMenu(index, false);
    }
  }

  function onBarHover(index) {
    if (open && open.barIndex >= 0 && open.barIndex !== index && menuBar[index].items) {
      openBarMenu(index, false);
    }
  }

  function onBarRelease(event, index) {
    if (event.button !== 0 || ended) return;
    if (!menuBar[index].items) activate(menuBar[index]);
  }

  function onItemRelease(event, entry) {
    // A left release chooses; so does the right button's release once the
    // pointer has moved on from where it opened the pop-up menu.
    if (event.button === 0 || (event.button === 2 && open && open.moved)) activate(entry);
  }

  shield.addEventListener('mousedown', (event) => {
    event.preventDefault();
    closeMenu();
    leaveBar();
  });
  shield.addEventListener('contextmenu', (event) => event.preventDefault());
  menuLayer.addEventListener('mousemove', () => { if (open) open.moved = true; });
  menuLayer.addEventListener('contextmenu', (event) => event.preventDefault());
  menuLayer.addEventListener('mousedown', (event) => event.preventDefault());

  canvas.addEventListener('contextmenu', (event) => {
    event.preventDefault();
    if (ended || modalOpen()) return;
    openPopup(event.clientX, event.clientY);
  });

  // No browser menu anywhere in the page, except in the editable memo.
  document.addEventListener('contextmenu', (event) => {
    if (!(event.target instanceof HTMLTextAreaElement)) event.preventDefault();
  });

  // ---- Menu keyboard handling --------------------------------------------------

  // A key while a menu is open or the bar has the keyboard (the game's own
  // keys never come here). Returns whether the key was the menu's.
  function menuKey(event) {
    const key = event.key;
    if (open) {
      const items = open.menu.items;
      switch (key) {
        case 'Escape':
          // Only the menu closes; a menu of the bar leaves the bar the
          // keyboard, and the next Esc takes it from the bar.
          closeMenu();
          return true;
        case 'Home':
          highlight(nextSelectable(items, -1, 1));
          return true;
        case 'End':
          highlight(nextSelectable(items, 0, -1));
          return true;
        default: {
          const letter = eventLetter(event);
          const hit = letter && items.find((e) => selectable(e) && e.accessKey === letter);
          if (hit) activate(hit);
          return true;  // an open menu takes every other key
        }
      }
    }
    if (barFocus >= 0) {
      if (key === 'Escape') {
        leaveBar();
        return true;
      }
      const letter = eventLetter(event);
      const index = letter ? menuBar.findIndex((e) => selectable(e) && e.accessKey === letter) : -1;
      if (index >= 0) {
        openBarMenu(index, true);
        return true;
      }
      // Any other key leaves the bar and goes to the game.
      leaveBar();
    }
    return false;
  }

  // Alt with a letter opens the bar's menu of that access key; Alt pressed
  // and released alone gives the bar the keyboard.
  let altAlone = false;

  function altKey(event) {
    if (!event.altKey || event.ctrlKey || event.metaKey) return false;
    const letter = eventLetter(event);
    const index = letter ? menuBar.findIndex((e) => selectable(e) && e.accessKey === letter) : -1;
    if (index < 0) return false;
    openBarMenu(index, true);
    return true;
  }

  // ---- Dialogs and the message box -------------------------------------------

  const dialogs = {
    AboutBox: { ok: 'OKButton', first: 'OKButton' },
    OKBottomDlg: { ok: 'OKBtn', first: 'OKBtn' },
    PagesDlg: { ok: 'OKBtn', first: null },  // the page tabs have the focus
  };
  const messageBox = $('#message');
  const modalStack = [];     // open dialog names, the top one last ('message' for the box)
  const closesWith = new Map();  // a dialog -> the one under it that closes when it does

  for (const [name, d] of Object.entries(dialogs)) {
    d.element = $('#' + name);
    d.okButton = $(`[data-name="${d.ok}"]`, d.element);
    d.lastFocus = d.first ? $(`[data-name="${d.first}"]`, d.element) : null;
    d.okButton.addEventListener('click', () => dialogOk(name));
    guardDialog(d.element, () => d.okButton.click());
    d.element.addEventListener('focusin', (event) => { d.lastFocus = event.target; });
  }

  function modalOpen() {
    return modalStack.length > 0;
  }

  // What every modal box of the page shares: Enter presses its OK unless the
  // focus is in a memo (which keeps Enter) or on another button (which takes
  // it as a press of its own); Esc does nothing, and the browser may not
  // close the box on its own. `onEscape` is for the message box, whose only
  // button is also its Esc button, as on the desktop.
  function guardDialog(element, pressOk, onEscape = null) {
    element.addEventListener('keydown', (event) => {
      if (event.key === 'Escape') {
        event.preventDefault();  // keeps the browser's close request away
        if (onEscape) onEscape();
      } else if (event.key === 'Enter') {
        const t = event.target;
        if (t instanceof HTMLTextAreaElement) return;
        if (t instanceof HTMLButtonElement && t.getAttribute('role') !== 'tab') return;
        event.preventDefault();
        pressOk();
      } else if (event.key === 'F1' || event.key === 'F11') {
        event.preventDefault();
      }
    });
    element.addEventListener('cancel', (event) => event.preventDefault());
    // Should the browser close it all the same, it comes straight back.
    element.addEventListener('close', () => {
      const name = element === messageBox ? 'message' : element.id;
      if (modalStack.includes(name) && !ended) element.showModal();
    });
  }

  // Centres a box in the page on whole pixels (a box centred by the
  // browser may sit half a pixel off and blur its text).
  function centre(element) {
    element.style.margin = '0';
    element.style.left = `${Math.max(0, Math.round((window.innerWidth - element.offsetWidth) / 2))}px`;
    element.style.top = `${Math.max(0, Math.round((window.innerHeight - element.offsetHeight) / 2))}px`;
  }

  function openModal(name, element, focus) {
    closeMenu();
    leaveBar();
    modalStack.push(name);
    element.showModal();
    centre(element);
    if (focus) focus.focus({ preventScroll: true });
  }

  function closeModal(name, element) {
    const at = modalStack.indexOf(name);
    if (at < 0) return;
    modalStack.splice(at, 1);
    element.close();
    const under = closesWith.get(name);
    closesWith.delete(name);
    if (under) closeModal(under, dialogs[under].element);
    if (!modalOpen()) focusGame();
  }

  function showDialog(name) {
    const d = dialogs[name];
    if (!d || ended || modalStack.includes(name)) return;
    // The focus is where it was left, at first on OK; on the description's
    // tabs it is on the page shown.
    let focus = d.lastFocus || d.okButton;
    if (name === 'PagesDlg' && (!d.lastFocus || tabs.includes(d.lastFocus))) focus = currentTab();
    openModal(name, d.element, focus);
  }

  // OK: the game is told first, as the desktop runs the button's handler
  // before the dialog closes. Should the handler open another dialog on top
  // (About leads on to the Advertisement), this one stays open beneath it
  // and closes when that one does.
  function dialogOk(name) {
    if (modalStack[modalStack.length - 1] !== name) return;
    callGame('plumora_dialog_ok', name);
    const top = modalStack[modalStack.length - 1];
    if (top === name) closeModal(name, dialogs[name].element);
    else if (modalStack.includes(name)) closesWith.set(top, name);
  }

  function showMessage(text) {
    if (ended) return;
    $('#message-text').textContent = text;
    openModal('message', messageBox, $('[data-name="OK"]', messageBox));
  }

  function messageOk() {
    if (modalStack[modalStack.length - 1] !== 'message') return;
    closeModal('message', messageBox);
    callGame('plumora_message_closed');
  }

  $('[data-name="OK"]', messageBox).addEventListener('click', messageOk);
  guardDialog(messageBox, messageOk, messageOk);

  // The links of the About box and the Advertisement's two address buttons:
  // the game decides what to open (openAddress) and what follows.
  for (const [dialog, link] of [['AboutBox', 'Label6'], ['AboutBox', 'Label7'],
    ['OKBottomDlg', 'Button1'], ['OKBottomDlg', 'Button2']]) {
    $(`[data-name="${link}"]`, dialogs[dialog].element).addEventListener('click', (event) => {
      if (event.button !== 0) return;
      callGame('plumora_link', dialog, link);
    });
  }

  // ---- The description's pages ---------------------------------------------------

  const tabs = [...document.querySelectorAll('#PagesDlg .tab')];

  function currentTab() {
    return tabs.find((t) => t.getAttribute('aria-selected') === 'true') || tabs[0];
  }

  function selectTab(tab) {
    for (const t of tabs) {
      const on = t === tab;
      t.setAttribute('aria-selected', String(on));
      t.tabIndex = on ? 0 : -1;
      document.getElementById(t.dataset.page).hidden = !on;
    }
  }

  tabs.forEach((tab, i) => {
    tab.addEventListener('mousedown', () => selectTab(tab));
    tab.addEventListener('click', () => { selectTab(tab); tab.focus({ preventScroll: true }); });
    tab.addEventListener('keydown', (event) => {
      // The arrows turn the pages, as a tab bar does; they stop at the ends.
      const step = { ArrowLeft: -1, ArrowUp: -1, ArrowRight: 1, ArrowDown: 1 }[event.key];
      if (!step) return;
      event.preventDefault();
      const next = tabs[i + step];
      if (next) {
        selectTab(next);
        next.focus({ preventScroll: true });
      }
    });
  });
  selectTab(tabs[0]);

  // ---- The advertisement picture ---------------------------------------------

  function drawAdvert() {
    const picture = $('#OKBottomDlg [data-name="Image1"]');
    if (!module || typeof module._plumora_advert_rgba !== 'function') return;
    const w = module._plumora_advert_width();
    const h = module._plumora_advert_height();
    const at = module._plumora_advert_rgba();
    if (!at || w <= 0 || h <= 0) return;
    picture.width = w;
    picture.height = h;
    picture.style.width = `${w}px`;
    picture.style.height = `${h}px`;
    const pixels = new Uint8ClampedArray(module.HEAPU8.buffer, at, w * h * 4).slice();
    picture.getContext('2d').putImageData(new ImageData(pixels, w, h), 0, 0);
  }

  // ---- Keys ------------------------------------------------------------------------

  function focusGame() {
    canvas.focus({ preventScroll: true });
  }

  document.addEventListener('keydown', (event) => {
    if (ended) return;
    if (event.key !== 'Alt') altAlone = false;
    if (modalOpen()) return;  // the box has the keyboard (guardDialog)
    if (event.key === 'Alt') {
      altAlone = !event.repeat;
      event.preventDefault();
      return;
    }
    const menus = open !== null || barFocus >= 0;
    if (!menus && altKey(event)) {
      // Alt and an access key open the bar's menu, whether or not the game
      // plays with the letter (Alt+H is Help).
      event.preventDefault();
      return;
    }
    if (gameKeys.has(event.code)) {
      // A fresh press closes the menus; a repeat of a key held from before
      // leaves an open menu open for the mouse. The key is the game's.
      if (menus && !event.repeat) {
        closeMenu();
        leaveBar();
      }
    } else if (menus && menuKey(event)) {
      event.preventDefault();
      return;
    }
    // In full screen Esc belongs to the browser, which leaves full screen;
    // the game follows from fullscreenchange. A browser that lets the page
    // see the key is asked to leave.
    if (event.code === 'Escape' && document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
      return;
    }
    const used = callGame('plumora_key', event.code, 1, event.repeat ? 1 : 0);
    if (used || browserKeys.has(event.code)) event.preventDefault();
  }, true);

  document.addEventListener('keyup', (event) => {
    if (ended) return;
    if (event.key === 'Alt') {
      if (altAlone && !modalOpen()) {
        if (open || barFocus >= 0) {
          closeMenu();
          leaveBar();
        } else {
          barFocus = nextBarItem(-1, 1);
          showBarHighlight();
        }
      }
      altAlone = false;
      event.preventDefault();
    }
    // Releases always reach the game, so that no key stays held.
    if (callGame('plumora_key', event.code, 0, 0) || (!modalOpen() && browserKeys.has(event.code))) {
      event.preventDefault();
    }
  }, true);

  // A click anywhere outside the menus takes the keyboard from the bar.
  document.addEventListener('mousedown', (event) => {
    if (barFocus >= 0 && !open && !bar.contains(event.target)) leaveBar();
  });

  // ---- Focus and visibility ------------------------------------------------------

  function tellFocus(active) {
    if (active === pageActive || !module) return;
    pageActive = active;
    callGame('plumora_focus', active ? 1 : 0);
  }

  window.addEventListener('blur', () => {
    // A menu does not stay open behind another window.
    closeMenu();
    leaveBar();
    altAlone = false;
    tellFocus(false);
  });
  window.addEventListener('focus', () => tellFocus(!document.hidden));
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) closeMenu();
    tellFocus(!document.hidden && document.hasFocus());
  });

  // ---- Full screen and the picture's size -----------------------------------------

  let fullScreenWanted = false;

  // The picture is enlarged by a whole number of device pixels only. In a
  // window it keeps about its own size: the whole factor nearest to the
  // screen's pixel ratio (one device pixel to a picture pixel on an
  // ordinary screen, two on a screen of twice the density), smaller if the
  // page is too small for it. In full screen it takes the largest factor
  // that fits below the menu bar. Never less than one.
  function layout() {
    const dpr = window.devicePixelRatio || 1;
    const w = document.documentElement.clientWidth * dpr;
    const h = (document.documentElement.clientHeight - bar.offsetHeight) * dpr;
    const fitting = Math.floor(Math.min(w / canvas.width, h / canvas.height));
    const factor = document.fullscreenElement === game
      ? Math.max(1, fitting)
      : Math.max(1, Math.min(Math.round(dpr), fitting));
    canvas.style.width = `${(canvas.width * factor) / dpr}px`;
    canvas.style.height = `${(canvas.height * factor) / dpr}px`;
  }

  function setFullScreen(on) {
    fullScreenWanted = Boolean(on);
    closeMenu();
    if (fullScreenWanted && document.fullscreenElement !== game) {
      if (!game.requestFullscreen) {
        fullScreenRefused();
        return;
      }
      game.requestFullscreen({ navigationUI: 'hide' }).catch(fullScreenRefused);
    } else if (!fullScreenWanted && document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
    }
  }

  // The browser would not go full screen (no user gesture, or a frame that
  // may not): the game is back in its window, as if the player had left.
  function fullScreenRefused() {
    if (!fullScreenWanted) return;
    fullScreenWanted = false;
    callGame('plumora_fullscreen_changed', 0);
  }

  document.addEventListener('fullscreenchange', () => {
    const on = document.fullscreenElement === game;
    layout();
    if (on !== fullScreenWanted) {
      // The browser entered or (Esc) left full screen on its own.
      fullScreenWanted = on;
      callGame('plumora_fullscreen_changed', on ? 1 : 0);
    }
  });
  window.addEventListener('resize', () => {
    layout();
    for (const name of modalStack) centre(name === 'message' ? messageBox : dialogs[name].element);
  });

  // ---- The end -------------------------------------------------------------------

  function gameEnded() {
    if (ended) return;
    closeMenu();
    leaveBar();
    for (const name of [...modalStack].reverse()) {
      (name === 'message' ? messageBox : dialogs[name].element).close();
    }
    modalStack.length = 0;
    closesWith.clear();
    ended = true;
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    $('#ended').hidden = false;
    $('#reload').focus({ preventScroll: true });
  }

  $('#reload').addEventListener('click', () => window.location.reload());

  // ---- Start -------------------------------------------------------------------------

  buildMenuBar();
  layout();
  if (document.fonts) document.fonts.ready.then(sizeBar);

  return {
    // The game has started and put its first frame.
    ready(gameModule) {
      module = gameModule;
      drawAdvert();
      tellFocus(!document.hidden && document.hasFocus());
      document.documentElement.dataset.ready = '1';
    },
    setTitle(text) {
      document.title = text;
    },
    setItem(name, caption, checked, enabled) {
      const entry = findEntry(name);
      if (!entry || entry.separator) return;
      entry.caption = String(caption);
      entry.checked = Boolean(checked);
      entry.enabled = Boolean(enabled);
      renderItem(entry);
    },
    showMessage,
    showDialog,
    openAddress(url) {
      window.open(url, '_blank', 'noopener');
    },
    setFullScreen,
    gameEnded,
  };
})();
