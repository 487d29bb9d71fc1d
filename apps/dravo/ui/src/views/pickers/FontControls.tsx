// The font family and size boxes, the style toggles, the list buttons and
// the table-size picker. They show the value given and report a patch.

import { useEffect, useRef, useState, type KeyboardEvent } from "react";

import { galleryMove, isGalleryKey } from "../controls/keys";
import { ToggleIconButton } from "../controls/Controls";
import { useTranslation } from "../../platform/ui_language/react";
import type { FontFace, Underline } from "../../platform/model/generated";
import { commitFontSize, FONT_SIZE_SUGGESTIONS, fontFamilyOptions, fontSizeText } from "./font_size";

export interface FontValue {
  readonly font?: {
    readonly font?: FontFace | null;
    readonly size?: number | null;
    readonly bold?: boolean | null;
    readonly italic?: boolean | null;
    readonly underline?: Underline | null;
    readonly strike?: boolean | null;
  };
}

export interface FontPatch {
  readonly font: {
    readonly font?: FontFace;
    readonly size?: number;
    readonly bold?: boolean;
    readonly italic?: boolean;
    readonly underline?: Underline;
    readonly strike?: boolean;
  };
}

interface FontControlProps {
  readonly value: FontValue;
  readonly onChange: (patch: FontPatch) => void;
  readonly disabled?: boolean;
}

export function FontFamilyBox({ value, onChange, disabled }: FontControlProps) {
  const { t } = useTranslation();
  const face = value.font?.font;
  const name = face?.kind === "named" ? face.value : face ? String(face.value) : undefined;
  return (
    <select aria-label={t("fmt.fontFamily")} title={t("fmt.fontFamily")} disabled={disabled} value={name ?? ""}
      className="h-7 w-36 text-xs" onChange={(e) => onChange({ font: { font: { kind: "named", value: e.currentTarget.value } } })}>
      {name === undefined && <option value="" disabled hidden />}
      {fontFamilyOptions(name).map((f) => <option key={f} value={f}>{f}</option>)}
    </select>
  );
}

export function FontSizeBox({ value, onChange, disabled }: FontControlProps) {
  const { t } = useTranslation();
  const size = value.font?.size ?? undefined;
  const [text, setText] = useState(fontSizeText(size));
  useEffect(() => setText(fontSizeText(size)), [size]);
  const commit = () => {
    const next = commitFontSize(text, size);
    if (next === undefined) setText(fontSizeText(size));
    else onChange({ font: { size: next } });
  };
  return (
    <>
      <input aria-label={t("fmt.fontSize")} data-testid="font-size" inputMode="decimal" list="corvane-font-sizes" disabled={disabled}
        className="h-6 w-14 px-1 text-xs" value={text} onChange={(e) => setText(e.currentTarget.value)} onBlur={commit}
        onKeyDown={(e) => {
          if (e.key === "Enter") {
            e.preventDefault();
            commit();
          } else if (e.key === "Escape") setText(fontSizeText(size));
        }} />
      <datalist id="corvane-font-sizes">{FONT_SIZE_SUGGESTIONS.map((s) => <option key={s} value={s} />)}</datalist>
    </>
  );
}

export function FontStyleToggles({ value, onChange, disabled }: FontControlProps) {
  const { t } = useTranslation();
  const f = value.font ?? {};
  const underlined = !!f.underline && f.underline !== "none";
  return (
    <>
      <ToggleIconButton label={t("fmt.bold")} icon="bold" pressed={!!f.bold} disabled={disabled} onClick={() => onChange({ font: { bold: !f.bold } })} />
      <ToggleIconButton label={t("fmt.italic")} icon="italic" pressed={!!f.italic} disabled={disabled} onClick={() => onChange({ font: { italic: !f.italic } })} />
      <ToggleIconButton label={t("fmt.underline")} icon="underline" pressed={underlined} disabled={disabled}
        onClick={() => onChange({ font: { underline: underlined ? "none" : "single" } })} />
      <ToggleIconButton label={t("fmt.strike")} icon="strike" pressed={!!f.strike} disabled={disabled} onClick={() => onChange({ font: { strike: !f.strike } })} />
    </>
  );
}

const LIST_GLYPHS = {
  bullet: "M4 5h.1M4 10h.1M4 15h.1M8 5h9M8 10h9M8 15h9",
  numbered: "M3 4l1-.5V7M3 7h2M3 12.5c.3-.6 1.9-.7 1.9.3 0 .8-1.9 1.4-1.9 2.2h2M8 5h9M8 10h9M8 15h9",
  outdent: "M3 4h14M9 8h8M9 12h8M3 16h14M6 8l-3 2 3 2",
  indent: "M3 4h14M9 8h8M9 12h8M3 16h14M3 8l3 2-3 2",
} as const;

function ListGlyph({ d }: { d: string }) {
  return (
    <svg viewBox="0 0 20 20" width={16} height={16} fill="none" stroke="currentColor" strokeWidth={1.6} strokeLinecap="round" strokeLinejoin="round" aria-hidden="true">
      <path d={d} />
    </svg>
  );
}

export function ListButtons({ bullet, numbered, onToggle, onIndent, disabled }: { bullet: boolean; numbered: boolean; onToggle: (kind: "bullet" | "decimal") => void; onIndent: (by: 1 | -1) => void; disabled?: boolean }) {
  const { t } = useTranslation();
  const b = (label: string, d: string, onClick: () => void, pressed?: boolean) => (
    <button type="button" aria-label={label} title={label} aria-pressed={pressed} disabled={disabled} onClick={onClick}
      className="inline-flex h-7 w-7 items-center justify-center rounded hover:bg-ui-hover disabled:opacity-40 aria-pressed:bg-ui-active">
      <ListGlyph d={d} />
    </button>
  );
  return (
    <div role="group" aria-label={t("list.group")} className="flex gap-0.5 px-1">
      {b(t("list.bullet"), LIST_GLYPHS.bullet, () => onToggle("bullet"), bullet)}
      {b(t("list.numbered"), LIST_GLYPHS.numbered, () => onToggle("decimal"), numbered)}
      {b(t("list.outdent"), LIST_GLYPHS.outdent, () => onIndent(-1))}
      {b(t("list.indent"), LIST_GLYPHS.indent, () => onIndent(1))}
    </div>
  );
}

export function TableSizePicker({ maxRows = 8, maxColumns = 8, onPick }: { maxRows?: number; maxColumns?: number; onPick: (rows: number, columns: number) => void }) {
  const { t } = useTranslation();
  const [at, setAt] = useState({ r: 1, c: 1 });
  const grid = useRef<HTMLDivElement>(null);
  useEffect(() => grid.current?.querySelector<HTMLElement>("[data-gallery-item]")?.focus(), []);
  const onKeyDown = (e: KeyboardEvent) => {
    if (!isGalleryKey(e.key) || !grid.current) return;
    e.preventDefault();
    const cells = [...grid.current.querySelectorAll<HTMLElement>("[data-gallery-item]")];
    const i = cells.indexOf(document.activeElement as HTMLElement);
    if (i < 0) return;
    const next = galleryMove(i, e.key, cells.length, maxColumns);
    if (next !== undefined) cells[next].focus();
  };
  return (
    <div>
      <div data-testid="table-size" aria-live="polite" className="text-xs text-ui-muted">{t("table.size", { rows: at.r, cols: at.c })}</div>
      <div ref={grid} role="grid" aria-label={t("table.sizeLabel")} className="grid gap-0.5" style={{ gridTemplateColumns: `repeat(${maxColumns}, 16px)` }} onKeyDown={onKeyDown}>
        {Array.from({ length: maxRows * maxColumns }, (_, i) => {
          const r = Math.floor(i / maxColumns) + 1;
          const c = (i % maxColumns) + 1;
          const lit = r <= at.r && c <= at.c;
          return (
            <button key={i} type="button" data-gallery-item="" aria-label={t("table.size", { rows: r, cols: c })}
              className={`h-4 w-4 rounded-sm border ${lit ? "border-ui-focus bg-ui-active" : "border-ui-border"}`}
              onMouseEnter={() => setAt({ r, c })} onFocus={() => setAt({ r, c })} onClick={() => onPick(r, c)} />
          );
        })}
      </div>
    </div>
  );
}
