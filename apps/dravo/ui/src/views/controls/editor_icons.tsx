// The editor's own glyphs: 20 × 20 line drawings in the current text colour
// (stroke 1.3, round caps and joins), hidden from assistive reading.

import type { SVGProps } from "react";

const EDITOR = {
  colors: "M10 8.5a3.5 3.5 0 1 1 0-.1zM7 13.5a3.5 3.5 0 1 1 0-.1zM13 13.5a3.5 3.5 0 1 1 0-.1z",
  fonts: "M3 16l4-11 4 11M4.5 12h5M12 16v-5.5a2.5 2.5 0 0 1 5 0V16M12 13h5",
  bgStyles: "M3 4h14v12H3zM3 12l4-4 3 3 3-3 4 4",
  bgFormat: "M3 4h14v12H3zM6 13l7-7M9 13l4-4",
  slideSize: "M3 5h14v10H3zM6 8v4M14 8v4M6 10h8",
  master: "M3 3h14v10H3zM6 16h8M10 13v3M6 6h8M6 9h5",
  close: "M3 4h14v11H3zM7 7l6 5M13 7l-6 5",
  insertLayout: "M3 3h14v14H3zM3 7h14M8 7v10",
  reset: "M4 10a6 6 0 1 0 1.8-4.3M4 3v4h4",
  headerFooter: "M4 2h12v16H4zM6 4.5h8M6 15.5h8",
  slideNumber: "M3 4h14v12H3zM12 12.5h3M13.5 11v3",
  dateTime: "M3 4h14v13H3zM3 8h14M7 2v4M13 2v4M7 11h.1M10 11h.1M13 11h.1M7 14h.1M10 14h.1",
  section: "M3 4h6v5H3zM11 4h6v5h-6zM3 12h14M3 16h14",
  crop: "M6 2v12h12M2 6h12v12",
  corrections: "M10 3a7 7 0 1 0 0 14zM10 3a7 7 0 0 1 0 14",
  color: "M10 3c3 4 5 6.5 5 9a5 5 0 0 1-10 0c0-2.5 2-5 5-9z",
  border: "M3 3h14v14H3zM6 6h8v8H6z",
  shadow: "M3 3h11v11H3zM6 17h11V6",
  change: "M3 9h7V3H3zM12 17l5-5-5-5M11 14a3 3 0 1 1 0-.1",
  placeholder: "M3 4h2M8 4h4M15 4h2v2M17 9v2M17 14v2h-2M12 16H8M5 16H3v-2M3 11V9M3 6V4",
  normalView: "M2 3h16v14H2zM6 3v14",
  outlineView: "M3 4h14M6 8h11M6 12h11M3 16h14",
  sorterView: "M3 3h6v5H3zM11 3h6v5h-6zM3 11h6v5H3zM11 11h6v5h-6z",
  notesPageView: "M4 2h12v16H4zM6 4h8v6H6zM6 13h8M6 15.5h5",
  readingView: "M2 4c3-1 6-1 8 1 2-2 5-2 8-1v12c-3-1-6-1-8 1-2-2-5-2-8-1zM10 5v12",
  guides: "M3 3h14v14H3zM10 3v14M3 10h14",
  select: "M5 3l10 6-4.5 1.5L13 16l-2 1-2.5-5.5L5 15z",
  selectionPane: "M3 3h14v14H3zM11 3v14M13 6h2M13 9h2M13 12h2",
  effects: "M10 2l1.5 4.5L16 8l-4.5 1.5L10 14l-1.5-4.5L4 8l4.5-1.5zM15 13l.8 2.2L18 16l-2.2.8L15 19l-.8-2.2L12 16l2.2-.8z",
  customShow: "M2 4h10v8H2zM8 8h10v8H8z",
  setUpShow: "M2 3h16v11H2zM10 14v3M6 17h8M10 6.5a2 2 0 1 1 0 4 2 2 0 0 1 0-4z",
  rehearse: "M10 4a7 7 0 1 1 0 14 7 7 0 0 1 0-14zM10 7v4l3 2M8 2h4",
  record: "M2 3h16v11H2zM10 14v3M6 17h8M10 6a2.5 2.5 0 1 1 0 5 2.5 2.5 0 0 1 0-5z",
  hideSlide: "M3 4h2M8 4h4M15 4h2v2M17 9v2M17 14v2h-2M12 16H8M5 16H3v-2M3 11V9M3 6V4M6 7l8 6",
} as const;

export type EditorIconName = keyof typeof EDITOR;
export const EDITOR_ICON_NAMES = Object.keys(EDITOR) as EditorIconName[];

export function EditorIcon({ name, size = 16, ...rest }: { readonly name: EditorIconName; readonly size?: number } & Omit<SVGProps<SVGSVGElement>, "children">) {
  return (
    <svg viewBox="0 0 20 20" width={size} height={size} fill="none" stroke="currentColor" strokeWidth={1.3}
      strokeLinecap="round" strokeLinejoin="round" aria-hidden="true" focusable="false" data-icon={name} {...rest}>
      <path d={EDITOR[name]} />
    </svg>
  );
}
