// The CSS font families of chart texts: a text's own font first, as a quoted
// CSS string, then the defaults.
import { FONT_FAMILIES } from "./scene_base";

/** `name` as a CSS string: double-quoted, backslash and quote escaped, no line breaks. */
export function cssString(name: string): string {
  return '"' + name.replace(/[\\"]/g, (c) => "\\" + c).replace(/[\n\r\f]/g, " ") + '"';
}

export function fontFamilies(font: string | undefined): string {
  return font ? `${cssString(font)}, ${FONT_FAMILIES}` : FONT_FAMILIES;
}

/** The CSS font text of a scene text. */
export function cssFont(size: number, bold: boolean | undefined, italic: boolean | undefined, font: string | undefined): string {
  return `${italic ? "italic " : ""}${bold ? "bold " : ""}${size}px ${fontFamilies(font)}`;
}
