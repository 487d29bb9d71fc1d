// The two glyph sets buttons draw from: stroke drawings in a 20 × 20 box,
// in the current text colour, hidden from assistive reading.

import type { SVGProps } from "react";

const APP = {
  sparkle: "M10 2.5l1.8 5.7 5.7 1.8-5.7 1.8L10 17.5l-1.8-5.7L2.5 10l5.7-1.8z",
  options: "M3 5.5h14M3 10h14M3 14.5h14M7 4v3M13 8.5v3M9 13v3",
  cut: "M7.5 13.5L15 3M12.5 13.5L5 3M7.5 15a2 2 0 1 1-4 0 2 2 0 0 1 4 0zM16.5 15a2 2 0 1 1-4 0 2 2 0 0 1 4 0z",
  copy: "M7 7h9v10H7zM4 13V3h9",
  paste: "M7 3.5h6v2H7zM5 4.5H4v13h12v-13h-1M7.5 10h5M7.5 13h5",
  undo: "M7 5L3.5 8.5 7 12M3.5 8.5H12a4.5 4.5 0 0 1 0 9H8",
  redo: "M13 5l3.5 3.5L13 12M16.5 8.5H8a4.5 4.5 0 0 0 0 9h4",
  clear: "M4 16h12M6 12l6-8 4 3-6 8H7z",
  find: "M13.5 8.5a5 5 0 1 1-10 0 5 5 0 0 1 10 0zM12 12l5 5",
  insertRows: "M3 4h14v4H3zM3 12h14v4H3zM10 8.5v3M8.5 10h3",
  insertCols: "M4 3h4v14H4zM12 3h4v14h-4zM8.5 10h3M10 8.5v3",
  deleteRows: "M3 4h14v4H3zM3 12h14v4H3zM8 9l4 2M12 9l-4 2",
  deleteCols: "M4 3h4v14H4zM12 3h4v14h-4zM9 8l2 4M11 8l-2 4",
  rowHeight: "M3 7h10M3 13h10M16 4v12M14.5 5.5L16 4l1.5 1.5M14.5 14.5L16 16l1.5-1.5",
  colWidth: "M7 3v10M13 3v10M4 16h12M5.5 14.5L4 16l1.5 1.5M14.5 14.5L16 16l-1.5 1.5",
  insertCells: "M3 3h14v14H3zM3 10h14M10 3v14M13.5 12v4M11.5 14h4",
  deleteCells: "M3 3h14v14H3zM3 10h14M10 3v14M12 12l3 3M15 12l-3 3",
  format: "M4 3h10v4H4zM14 5h2v5h-6v2M9 12h2v5H9z",
  sheet: "M3 3h14v14H3zM3 8h14M3 13h14M8 3v14",
  percent: "M15 5L5 15M7.5 6a1.5 1.5 0 1 1-3 0 1.5 1.5 0 0 1 3 0zM15.5 14a1.5 1.5 0 1 1-3 0 1.5 1.5 0 0 1 3 0z",
  comma: "M9 13.5a1.5 1.5 0 1 1 0-.1V14l-1.5 3",
  decimalMore: "M3 14h.1M6 14a2 2 0 0 1 0-6 2 2 0 0 1 0 6zM11 14a2 2 0 0 1 0-6 2 2 0 0 1 0 6zM14 17h4M16 15v4",
  decimalLess: "M3 14h.1M7 14a2 2 0 0 1 0-6 2 2 0 0 1 0 6zM13 17h5",
  zoom: "M13.5 8.5a5 5 0 1 1-10 0 5 5 0 0 1 10 0zM12 12l5 5M6 8.5h5M8.5 6v5",
  gridlines: "M3 3h14v14H3zM3 7.7h14M3 12.3h14M7.7 3v14M12.3 3v14",
  formulaBar: "M3 6h14v8H3zM6 12l1.5-4h2M6 10h3",
  keyboard: "M2 5h16v10H2zM5 8h.1M8 8h.1M11 8h.1M14 8h.1M6 12h8",
  report: "M3 3.5h14v10H8l-4 3v-3H3zM10 6v4M10 11.8h.1",
  table: "M3 4h14v12H3zM3 8h14M3 12h14M8 4v12M13 4v12",
  image: "M3 4h14v12H3zM3 14l4-4 3 3 2-2 5 5M13 8a1 1 0 1 1 0-.1",
  pageBreak: "M5 2v5h10V2M5 18v-5h10v5M2 10h3M8 10h4M15 10h3",
  lineBreak: "M16 4v6H5M8 7l-3 3 3 3",
  pageSize: "M5 2h7l3 3v13H5zM12 2v3h3M8 9v6M12 9v6",
  orientation: "M3 7h11v10H3zM7 3h10v10M15 5l2-2",
  margins: "M4 3h12v14H4zM7 3v14M13 3v14M4 6h12M4 14h12",
  lineSpacing: "M8 5h9M8 10h9M8 15h9M4 3v14M2.5 4.5L4 3l1.5 1.5M2.5 15.5L4 17l1.5-1.5",
  newSlide: "M2 4h12v9H2zM16 12v6M13 15h6",
  duplicate: "M3 3h10v10H3zM7 7h10v10H7z",
  trash: "M3 5h14M8 5V3h4v2M5 5l1 12h8l1-12M8.5 8v6M11.5 8v6",
  rect: "M3 5h14v10H3z",
  roundRect: "M6 5h8a3 3 0 0 1 3 3v4a3 3 0 0 1-3 3H6a3 3 0 0 1-3-3V8a3 3 0 0 1 3-3z",
  ellipse: "M17 10c0 3-3.1 5.5-7 5.5S3 13 3 10s3.1-5.5 7-5.5 7 2.5 7 5.5z",
  line: "M4 16L16 4",
  textBox: "M3 3h14v14H3zM7 7h6M10 7v7",
  arrange: "M3 3h9v9H3zM8 8h9v9H8z",
  shapes: "M3 8h7v9H3zM14 3l4 7h-8zM15 17a2.5 2.5 0 1 1 0-.1",
  present: "M2 3h16v11H2zM10 14v3M6 17h8M8 6.5v5l4-2.5z",
  presentCurrent: "M2 3h16v11H2zM10 14v3M6 17h8M6 8.5l3 0M9 6.5v4l4-2z",
  new: "M5 2h7l3 3v13H5zM12 2v3h3M10 9v6M7 12h6",
  open: "M2 5h5l2 2h9v9H2zM2 9h16",
  save: "M3 3h11l3 3v11H3zM6 3v5h7V3M6 17v-5h8v5",
  saveAs: "M3 3h11l3 3v5M6 3v5h7V3M6 17H3V3M11 17l1-3 5-5 2 2-5 5z",
  pdf: "M5 2h7l3 3v13H5zM12 2v3h3M7.5 10h5M7.5 13h5M7.5 16h3",
  print: "M5 8V3h10v5M5 14H3V8h14v6h-2M5 12h10v6H5z",
  home: "M3 9.5L10 3l7 6.5M5 8v9h10V8M8.5 17v-5h3v5",
  close: "M5 5l10 10M15 5L5 15",
  back: "M8 5l-5 5 5 5M3 10h14",
  recent: "M17 10a7 7 0 1 1-7-7M10 6v4l3 2M10 3a7 7 0 0 1 7 7",
  alignJustify: "M3 5h14M3 9h14M3 13h14M3 17h14",
  chevronDown: "M5 8l5 5 5-5",
  chevronUp: "M5 12l5-5 5 5",
  chevronRight: "M8 5l5 5-5 5",
  cloud: "M6 15.5a3.5 3.5 0 0 1-.4-7 5 5 0 0 1 9.6 1.3A3 3 0 0 1 14.5 15.5z",
  folder: "M2 5h5l2 2h9v9H2z",
  file: "M5 2h7l3 3v13H5zM12 2v3h3",
  device: "M3 4h14v9H3zM7 17h6M10 13v4",
  plus: "M10 4v12M4 10h12",
  refresh: "M16 10a6 6 0 1 1-1.8-4.3M16 3v4h-4",
  rename: "M3 6h8M3 14h6M3 6v8M13 4l3 3-6 6H7v-3z",
  menu: "M3 5h14M3 10h14M3 15h14",
  more: "M5 10h.1M10 10h.1M15 10h.1",
} as const;

const FORMAT = {
  bold: "M6 3h5a3.5 3.5 0 0 1 0 7H6zM6 10h6a3.5 3.5 0 0 1 0 7H6z",
  italic: "M9 3h6M5 17h6M12 3l-4 14",
  underline: "M6 3v6a4 4 0 0 0 8 0V3M4 17h12",
  strike: "M3 10h14M14 5.5C13 4 11.6 3.5 10 3.5 7.8 3.5 6 4.6 6 6.5M6 14c.8 1.6 2.3 2.5 4.2 2.5 2.4 0 3.8-1.2 3.8-3",
  alignLeft: "M3 5h14M3 9h9M3 13h14M3 17h9",
  alignCenter: "M3 5h14M5.5 9h9M3 13h14M5.5 17h9",
  alignRight: "M3 5h14M8 9h9M3 13h14M8 17h9",
  alignTop: "M3 3h14M7 6h6v8H7z",
  alignMiddle: "M3 10h14M7 6h6v8H7z",
  alignBottom: "M3 17h14M7 6h6v8H7z",
  wrap: "M3 5h14M3 10h11a2.5 2.5 0 0 1 0 5h-3M13 13l-2 2 2 2M3 15h5",
  textColor: "M6 14l4-11 4 11M7.5 10h5M3 17.5h14",
  fillColor: "M4 10l6-6 6 6-6 6zM4 10h12M17 14.5c0 1-.7 1.5-1.5 1.5s-1.5-.5-1.5-1.5 1.5-3 1.5-3 1.5 2 1.5 3z",
  borders: "M3 3h14v14H3zM3 10h14M10 3v14",
  chevronDown: "M5 8l5 5 5-5",
  borderAll: "M3 3h14v14H3zM3 10h14M10 3v14",
  borderOutline: "M3 3h14v14H3z",
  borderBottom: "M3 17h14M3 3h.1M10 3h.1M17 3h.1M3 10h.1M17 10h.1",
  borderTop: "M3 3h14M3 17h.1M10 17h.1M17 17h.1M3 10h.1M17 10h.1",
  borderLeft: "M3 3v14M17 3h.1M17 10h.1M17 17h.1M10 3h.1M10 17h.1",
  borderRight: "M17 3v14M3 3h.1M3 10h.1M3 17h.1M10 3h.1M10 17h.1",
  borderNone: "M3 3h.1M10 3h.1M17 3h.1M3 10h.1M17 10h.1M3 17h.1M10 17h.1M17 17h.1M10 10h.1",
  close: "M5 5l10 10M15 5L5 15",
} as const;

export type IconName = keyof typeof APP;
export type FormatIconName = keyof typeof FORMAT;

export const APP_ICON_NAMES = Object.keys(APP) as IconName[];
export const FORMAT_ICON_NAMES = Object.keys(FORMAT) as FormatIconName[];

type GlyphProps = { readonly size?: number } & Omit<SVGProps<SVGSVGElement>, "children">;

function Glyph({ d, sw, size = 16, ...rest }: GlyphProps & { d: string; sw: number }) {
  return (
    <svg
      viewBox="0 0 20 20"
      width={size}
      height={size}
      fill="none"
      stroke="currentColor"
      strokeWidth={sw}
      strokeLinecap="round"
      strokeLinejoin="round"
      aria-hidden="true"
      focusable="false"
      {...rest}
    >
      <path d={d} />
    </svg>
  );
}

export function Icon({ name, ...rest }: GlyphProps & { name: IconName }) {
  return <Glyph d={APP[name]} sw={1.5} data-icon={name} {...rest} />;
}

export function FormatIcon({ name, ...rest }: GlyphProps & { name: FormatIconName }) {
  return <Glyph d={FORMAT[name]} sw={1.6} data-icon={name} {...rest} />;
}
