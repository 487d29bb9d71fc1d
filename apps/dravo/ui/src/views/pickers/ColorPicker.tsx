// The text and fill colour picker: automatic or no fill, the theme grid,
// the standard colours and the hex entry; the 70 cells form one sequence
// with a single tab stop.

import { useRef, useState, type KeyboardEvent } from "react";

import type { I18n } from "../../platform/i18n/i18n";
import { pageI18n } from "../../platform/ui_language/page";
import { useTranslation } from "../../platform/ui_language/react";
import { FormatIcon } from "../controls/icons";
import { Popover } from "../controls/Menu";
import {
  applyTint, DEFAULT_THEME, gridMove, parseHexEntry, resolveColor, STANDARD_COLORS, themeCells,
  type ColorValue, type ThemeMap, type ThemeSlot,
} from "./color";

export interface ColorGridProps {
  readonly theme?: ThemeMap;
  readonly onSelect: (value: ColorValue) => void;
  readonly i18n?: I18n;
}

const baseOf = (theme: ThemeMap, slot: ThemeSlot) => theme[slot] ?? DEFAULT_THEME[slot];
// Rows of GRID_COLUMNS cells of 1.25 rem, as classes: a bottom sheet's own
// rule lays the same cells out in its larger grid.
const CELL_GRID = "grid grid-cols-[repeat(10,1.25rem)] gap-0.5";

/** The theme grid, the standard row and the hex entry. */
export function ColorGrid({ theme = DEFAULT_THEME, onSelect, i18n = pageI18n }: ColorGridProps) {
  const { t } = useTranslation(i18n);
  const [stop, setStop] = useState(0);
  const cellsRef = useRef<(HTMLButtonElement | null)[]>([]);
  const [hex, setHex] = useState("");
  const digits = parseHexEntry(hex);
  const cells = themeCells();

  const onKeyDown = (e: KeyboardEvent<HTMLButtonElement>, index: number) => {
    const next = gridMove(index, e.key);
    if (next === undefined) {
      if (e.key.startsWith("Arrow")) e.preventDefault();
      return;
    }
    e.preventDefault();
    setStop(next);
    cellsRef.current[next]?.focus();
  };
  const cell = (index: number, color: string, name: string, value: ColorValue) => (
    <button
      key={index}
      ref={(el) => void (cellsRef.current[index] = el)}
      type="button"
      data-cell=""
      aria-label={name}
      title={name}
      tabIndex={index === stop ? 0 : -1}
      className="h-5 w-5 rounded-sm border border-ui-border"
      style={{ background: `#${color}` }}
      onFocus={() => setStop(index)}
      onKeyDown={(e) => onKeyDown(e, index)}
      onClick={() => onSelect(value)}
    />
  );

  return (
    <div className="flex w-[240px] flex-col gap-1">
      <div className="text-xs text-ui-muted">{t("color.theme")}</div>
      <div role="group" aria-label={t("fmt.colors")} data-testid="color-theme-grid" className={CELL_GRID}>
        {cells.map((c, i) =>
          cell(i, applyTint(baseOf(theme, c.slot), c.tint), t("color.themeCell", { slot: c.slot, tint: c.tint }), { kind: "theme", value: { slot: c.slot, tint: c.tint } }),
        )}
      </div>
      <div className="text-xs text-ui-muted">{t("color.standard")}</div>
      <div data-testid="color-standard-row" className={CELL_GRID}>
        {STANDARD_COLORS.map((c, i) => cell(cells.length + i, c, t("color.standardCell", { hex: c }), { kind: "rgb", value: c }))}
      </div>
      <div className="flex items-center gap-1">
        <input
          aria-label={t("color.hex")}
          data-testid="color-hex"
          placeholder="RRGGBB"
          maxLength={7}
          value={hex}
          aria-invalid={hex !== "" && !digits}
          className="h-6 w-24 border border-ui-border px-1 aria-[invalid=true]:border-red-600"
          onChange={(e) => setHex(e.currentTarget.value)}
          onKeyDown={(e) => {
            if (e.key === "Enter") {
              e.preventDefault();
              if (digits) onSelect({ kind: "rgb", value: digits });
            }
          }}
        />
        <button type="button" data-testid="color-apply" disabled={!digits} onClick={() => digits && onSelect({ kind: "rgb", value: digits })}>
          {t("color.apply")}
        </button>
      </div>
    </div>
  );
}

export interface ColorPickerProps {
  readonly label: string;
  readonly kind: "text" | "fill";
  readonly value: ColorValue | null | undefined;
  readonly theme?: ThemeMap;
  readonly disabled?: boolean;
  readonly onSelect: (value: ColorValue | null) => void;
  readonly i18n?: I18n;
}

export function ColorPicker({ label, kind, value, theme = DEFAULT_THEME, disabled, onSelect, i18n = pageI18n }: ColorPickerProps) {
  const { t } = useTranslation(i18n);
  const swatch = resolveColor(value, theme) ?? (kind === "text" ? "currentColor" : "transparent");
  return (
    <Popover
      label={label}
      disabled={disabled}
      trigger={
        <span className="flex flex-col items-center">
          <FormatIcon name={kind === "text" ? "textColor" : "fillColor"} />
          <span aria-hidden="true" className="h-0.5 w-4 border border-ui-border" style={{ background: swatch }} />
        </span>
      }
    >
      {(close) => (
        <div className="flex w-[240px] flex-col gap-1">
          <button type="button" className="w-full border border-ui-border" onClick={() => (onSelect(null), close())}>
            {t(kind === "text" ? "color.automatic" : "color.noFill")}
          </button>
          <ColorGrid theme={theme} i18n={i18n} onSelect={(v) => (onSelect(v), close())} />
        </div>
      )}
    </Popover>
  );
}
