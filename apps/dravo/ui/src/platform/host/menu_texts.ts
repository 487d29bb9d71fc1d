// The native menu's texts as the other desktop platform's shell asks for
// them: each field the current text of its key, placeholders left as they
// are.

import type { Translate } from "../i18n/translator";

export const MENU_TEXT_KEYS = {
  about: "menu.about",
  services: "menu.services",
  hide: "menu.hide",
  hideOthers: "menu.hideOthers",
  showAll: "menu.showAll",
  quit: "menu.quit",
  file: "menu.file",
  newWindow: "menu.new",
  closeWindow: "menu.closeWindow",
  edit: "menu.edit",
  undo: "menu.undo",
  redo: "menu.redo",
  cut: "menu.cut",
  copy: "menu.copy",
  paste: "menu.paste",
  selectAll: "menu.selectAll",
  view: "menu.view",
  fullscreen: "menu.fullscreen",
  window: "menu.window",
  minimize: "menu.minimize",
  zoom: "menu.zoom",
  bringAllToFront: "menu.bringAllToFront",
} as const;

export type MenuTexts = { -readonly [K in keyof typeof MENU_TEXT_KEYS]: string };

export function menuTexts(t: Translate): MenuTexts {
  return Object.fromEntries(Object.entries(MENU_TEXT_KEYS).map(([field, key]) => [field, t(key)])) as MenuTexts;
}
