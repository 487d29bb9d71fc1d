// Keyboard combos: the written form ("Mod+Shift+S"), the normal form that
// tables and events are compared in ("mod+shift+s"), the form shown to the
// user, and a combo turned back into a key event.

const ALIASES: Readonly<Record<string, string>> = {
  "+": "plus",
  "=": "plus",
  "-": "minus",
  _: "minus",
  " ": "space",
  spacebar: "space",
  esc: "escape",
  del: "delete",
  "}": "]",
  "{": "[",
  "?": "/",
};

function aliasKey(key: string): string {
  const lower = key.toLowerCase();
  return ALIASES[lower] ?? lower;
}

/** Keys typed with Shift on some layouts: Shift is not part of their combo. */
const SHIFTLESS = new Set(["plus", "/"]);

function compose(mod: boolean, alt: boolean, shift: boolean, key: string): string {
  let out = "";
  if (mod) out += "mod+";
  if (alt) out += "alt+";
  if (shift && !SHIFTLESS.has(key)) out += "shift+";
  return out + key;
}

/** Splits a written combo at "+" separators; a "+" standing as the key stays the key. */
function splitCombo(combo: string): string[] {
  const parts: string[] = [];
  let current = "";
  for (const ch of combo) {
    if (ch === "+" && current !== "") {
      parts.push(current);
      current = "";
    } else current += ch;
  }
  if (current !== "") parts.push(current);
  return parts;
}

/** The normal form of a written combo. */
export function normalizeCombo(combo: string): string {
  const parts = splitCombo(combo);
  const key = aliasKey(parts.pop() ?? "");
  let mod = false;
  let alt = false;
  let shift = false;
  for (const p of parts) {
    const w = p.toLowerCase();
    if (w === "mod" || w === "ctrl" || w === "cmd" || w === "meta" || w === "control" || w === "command") mod = true;
    else if (w === "alt" || w === "option") alt = true;
    else if (w === "shift") shift = true;
  }
  return compose(mod, alt, shift, key);
}

/** What the combo of a key event is made from. */
export interface KeyLike {
  readonly key: string;
  readonly code?: string;
  readonly ctrlKey?: boolean;
  readonly metaKey?: boolean;
  readonly altKey?: boolean;
  readonly shiftKey?: boolean;
}

const PHYSICAL: Readonly<Record<string, string>> = {
  BracketRight: "]",
  BracketLeft: "[",
  NumpadAdd: "plus",
  NumpadSubtract: "minus",
  Slash: "/",
  Backquote: "`",
};

/** The key of an event: physical keys for digits, brackets and Alt letters, else its character. */
export function eventKey(e: KeyLike): string {
  const code = e.code ?? "";
  const digit = /^(?:Digit|Numpad)([0-9])$/.exec(code);
  if (digit) return digit[1];
  const physical = PHYSICAL[code];
  if (physical) return physical;
  if (e.altKey) {
    const letter = /^Key([A-Z])$/.exec(code);
    if (letter) return letter[1].toLowerCase();
  }
  return aliasKey(e.key);
}

/** The normal-form combo of a key event. */
export function eventCombo(e: KeyLike): string {
  return compose(!!(e.ctrlKey || e.metaKey), !!e.altKey, !!e.shiftKey, eventKey(e));
}

/** Whether a platform name is one of Apple's. */
export function isApplePlatform(platform: string): boolean {
  return /Mac|iPhone|iPad/.test(platform);
}

type KeyName = "ctrl" | "alt" | "shift" | "delete" | "enter" | "esc" | "tab" | "space" | "backspace" | "insert" | "home" | "end" | "pageup" | "pagedown";

const KEY_WORDS: Readonly<Record<string, KeyName>> = {
  ctrl: "ctrl", control: "ctrl", alt: "alt", shift: "shift", delete: "delete", del: "delete", enter: "enter",
  return: "enter", esc: "esc", escape: "esc", tab: "tab", space: "space", backspace: "backspace", insert: "insert",
  ins: "insert", home: "home", end: "end", pageup: "pageup", pgup: "pageup", pagedown: "pagedown", pgdn: "pagedown",
};

const DEFAULT_NAMES: Partial<Record<KeyName, string>> = { ctrl: "Ctrl", alt: "Alt", shift: "Shift" };

/** Key names per interface language, where it has its own. */
export const KEY_NAMES: Readonly<Record<string, Partial<Record<KeyName, string>>>> = {
  de: {
    ctrl: "Strg", shift: "Umschalt", delete: "Entf", enter: "Eingabe", space: "Leertaste", backspace: "Rücktaste",
    insert: "Einfg", home: "Pos1", end: "Ende", pageup: "Bild-auf", pagedown: "Bild-ab",
  },
  fr: {
    shift: "Maj", delete: "Suppr", enter: "Entrée", esc: "Échap", space: "Espace", backspace: "Retour arrière",
    insert: "Inser", home: "Origine", end: "Fin", pageup: "Pg.Préc", pagedown: "Pg.Suiv",
  },
  es: {
    shift: "Mayús", delete: "Supr", enter: "Entrar", space: "Barra espaciadora", backspace: "Retroceso",
    home: "Inicio", end: "Fin", pageup: "Re Pág", pagedown: "Av Pág",
  },
  it: {
    shift: "Maiusc", delete: "Canc", enter: "Invio", space: "Barra spaziatrice", insert: "Ins", end: "Fine",
    pageup: "PagSu", pagedown: "PagGiù",
  },
  sv: { shift: "Skift" },
  da: { shift: "Skift" },
  fi: { shift: "Vaihto" },
};

const ARROWS: Readonly<Record<string, string>> = { arrowleft: "←", arrowright: "→", arrowup: "↑", arrowdown: "↓" };

/** The displayed form of a written combo for an interface language and a platform name. */
export function displayCombo(combo: string, language: string, platform: string): string {
  const apple = isApplePlatform(platform);
  const names = KEY_NAMES[language.split("-")[0]] ?? {};
  const named = (k: KeyName, written: string) => names[k] ?? DEFAULT_NAMES[k] ?? written;
  return splitCombo(combo)
    .map((part) => {
      const w = part.toLowerCase();
      if (w === "mod") return apple ? "⌘" : named("ctrl", part);
      if (w === "alt" || w === "option") return apple ? "⌥" : named("alt", part);
      const word = KEY_WORDS[w];
      if (word) return named(word, part);
      if (w === "plus") return "+";
      if (w === "minus") return "-";
      if (ARROWS[w]) return ARROWS[w];
      if ([...part].length === 1) return part.toUpperCase();
      return part;
    })
    .join("+");
}

/** A file name with the extension, unless it already ends with it (any case). */
export function withExtension(name: string, extension: string): string {
  return name.toLowerCase().endsWith(extension.toLowerCase()) ? name : name + extension;
}

/** The key and code a normal-form combo's key is typed as. */
export function keyOfCombo(normal: string): { key: string; code: string; ctrl: boolean; alt: boolean; shift: boolean } {
  const parts = normal.split("+");
  let name = parts.pop() ?? "";
  if (name === "" && normal.endsWith("+")) name = "plus";
  const ctrl = parts.includes("mod");
  const alt = parts.includes("alt");
  const shift = parts.includes("shift");
  let key: string;
  let code: string;
  if (name === "/") [key, code] = ["/", "Slash"];
  else if (name === "plus") [key, code] = ["+", "Equal"];
  else if (name === "minus") [key, code] = ["-", "Minus"];
  else if (name === "space") [key, code] = [" ", "Space"];
  else if (name === "[") [key, code] = ["[", "BracketLeft"];
  else if (name === "]") [key, code] = ["]", "BracketRight"];
  else if (/^[a-z]$/.test(name)) [key, code] = [name, `Key${name.toUpperCase()}`];
  else if (/^[0-9]$/.test(name)) [key, code] = [name, `Digit${name}`];
  else if (/^f[1-9][0-9]?$/.test(name)) [key, code] = [name.toUpperCase(), name.toUpperCase()];
  else if (/^arrow(left|right|up|down)$/.test(name)) {
    const arrow = `Arrow${name.charAt(5).toUpperCase()}${name.slice(6)}`;
    [key, code] = [arrow, arrow];
  }
  else {
    const cap = name.charAt(0).toUpperCase() + name.slice(1);
    [key, code] = [cap, cap];
  }
  if (shift && [...key].length === 1) key = key.toUpperCase();
  return { key, code, ctrl, alt, shift };
}

/** Dispatches a combo as a key-down on the window; true when a handler took it. */
export function syntheticShortcut(combo: string, target: Window = window): boolean {
  const k = keyOfCombo(normalizeCombo(combo));
  const event = new KeyboardEvent("keydown", {
    key: k.key,
    code: k.code,
    ctrlKey: k.ctrl,
    altKey: k.alt,
    shiftKey: k.shift,
    bubbles: true,
    cancelable: true,
  });
  target.dispatchEvent(event);
  return event.defaultPrevented;
}
