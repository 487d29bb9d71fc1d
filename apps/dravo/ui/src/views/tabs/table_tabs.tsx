// Tables on the ribbon: the Insert tab's Table menu, the Table Design tab
// (look options, the style gallery and menu with their live preview on the
// slide, shading, borders and the border pen) and the Table Layout tab
// (rows and columns, merging, sizes, alignment, direction and margins).

import { memo, useEffect, useRef, type FocusEvent, type ReactNode, type SyntheticEvent } from "react";

import { CheckBox, GalleryGrid, MenuButton, RibbonButton, Row, Stack } from "../controls/Controls";
import type { Translate } from "../../platform/i18n/translator";
import type { Table, TableLook, TableStyleDef, TextVert } from "../../platform/model/generated";
import { ColorPicker } from "../pickers/ColorPicker";
import { TableSizePicker } from "../pickers/FontControls";
import { builtInTableStyles } from "../../render/scene/builtin_table_styles";
import { paletteOf, type Palette } from "../../render/scene/colour";
import type { EditorStore } from "../../document/store/editor_store";
import { BORDER_KINDS, distributeTable, setCellAlignment, setCellBorders, setPen } from "../../document/store/ops/table_format";
import {
  cellRange, clearTable, deleteCols, deleteRows, deleteTable, insertCols, insertRows, insertTable, mergeCells, previewTableStyle,
  selectedTable, setCellAnchor, setCellMargins, setCellShading, setCellVert, setTableLook, setTableStyle,
} from "../../document/store/ops/tables";
import { openDialog } from "../../document/store/ops/view";
import type { BorderPen } from "../../document/store/state";
import { FormatIcon } from "../controls/icons";
import type { MenuEntry } from "../controls/Menu";
import type { EditorTabBuilder, EditorTabContext } from "./tab_context";
import {
  builtInGroup, canMergeCells, PEN_WEIGHTS_PT, penPointsText, penWidthEmu, PREVIEW_HEIGHT, PREVIEW_WIDTH, sameStyleId,
  tablePreview, tableStyleDisplayName, tableStyleSections,
} from "./table_styles";

/** The Insert tab's Table menu: the size grid, then the Insert table… entry. */
export function TableInsertControl({ store, t, disabled }: { store: EditorStore; t: Translate; disabled?: boolean }) {
  return (
    <MenuButton size="large" label={t("dravo.table")} icon="table" disabled={disabled}
      menu={(close) => (
        <div data-testid="table-insert-menu">
          <TableSizePicker maxRows={8} maxColumns={10} onPick={(rows, cols) => (close(), void insertTable(store, rows, cols))} />
          <button type="button" className="mt-1 w-full rounded px-2 py-1 text-left text-xs hover:bg-ui-hover"
            onClick={() => (close(), void openDialog(store, { kind: "insertTable" }))}>{t("dravo.table.insertDots")}</button>
        </div>
      )} />
  );
}

interface PreviewProps { readonly style: TableStyleDef; readonly look: TableLook | undefined; readonly palette: Palette }

const sameLookAndPalette = (a: PreviewProps, b: PreviewProps) =>
  a.style === b.style && JSON.stringify(a.look ?? {}) === JSON.stringify(b.look ?? {}) && JSON.stringify(a.palette) === JSON.stringify(b.palette);

/** A style's small picture: a 5 × 4 sample table under the look; drawn again only when style, look or colours change. */
export const TableStylePreview = memo(function TableStylePreview({ style, look, palette }: PreviewProps) {
  const p = tablePreview(style, look, palette);
  return (
    <svg width={PREVIEW_WIDTH} height={PREVIEW_HEIGHT} viewBox={`0 0 ${PREVIEW_WIDTH} ${PREVIEW_HEIGHT}`} data-style-id={style.id} aria-hidden="true">
      {p.cells.map((c) => <rect key={`f${c.row}-${c.col}`} x={c.x} y={c.y} width={c.w} height={c.h} fill={c.color} />)}
      {p.lines.map((l, i) => <line key={`l${i}`} x1={l.x1} y1={l.y1} x2={l.x2} y2={l.y2} stroke={l.color} strokeWidth={l.width} />)}
      {p.bars.map((b, i) => <rect key={`b${i}`} x={b.x} y={b.y} width={b.w} height={b.h} fill={b.color} />)}
    </svg>
  );
}, sameLookAndPalette);

/** The style id an event's element stands for: the nearest enclosing, else a contained, element carrying one. */
function styleIdAt(target: EventTarget | null): string | null {
  if (!(target instanceof Element)) return null;
  const el = target.closest("[data-style-id]") ?? target.querySelector("[data-style-id]");
  return el?.getAttribute("data-style-id") ?? null;
}

/** The handlers of an area whose styles preview on the slide while pointed at or focused. */
function usePreviewArea(store: EditorStore, endOnBlur: boolean) {
  // A menu closed while a style was under the pointer takes its preview with it.
  useEffect(() => () => previewTableStyle(store, null), [store]);
  const show = (e: SyntheticEvent) => {
    const id = styleIdAt(e.target);
    if (id && store.getState().tablePreview !== id) previewTableStyle(store, id);
  };
  return {
    onPointerOver: show,
    onFocus: show,
    onPointerLeave: () => previewTableStyle(store, null),
    onBlur: endOnBlur
      ? (e: FocusEvent<HTMLElement>) => {
          if (!e.currentTarget.contains(e.relatedTarget)) previewTableStyle(store, null);
        }
      : undefined,
  };
}

interface StyleChoice {
  readonly store: EditorStore;
  readonly t: Translate;
  readonly own: readonly TableStyleDef[] | undefined;
  readonly look: TableLook | undefined;
  readonly current: string | null | undefined;
  readonly palette: Palette;
}

/** Every style of the document and the built-in ones, by group; choosing one closes the menu. */
export function TableStylesMenu({ store, t, own, look, current, palette, onDone }: StyleChoice & { onDone: () => void }) {
  const area = usePreviewArea(store, false);
  const first = useRef<HTMLDivElement>(null);
  // Focus moves in once the popup is placed (it is hidden until then).
  useEffect(() => {
    const frame = requestAnimationFrame(() => {
      const list = [...(first.current?.querySelectorAll<HTMLButtonElement>("button") ?? [])];
      (list.find((b) => b.getAttribute("aria-pressed") === "true") ?? list[0])?.focus();
    });
    return () => cancelAnimationFrame(frame);
  }, []);
  return (
    <div ref={first} data-testid="table-styles-menu" className="flex w-[22rem] flex-col gap-1 overflow-y-auto" style={{ maxHeight: "70vh" }} {...area}>
      {tableStyleSections(own, builtInTableStyles).map((section) => (
        <section key={section.id} data-group={section.id}>
          <div className="px-1 text-[11px] text-ui-muted">{t(section.headingKey)}</div>
          <div className="grid grid-cols-7 gap-0.5">
            {section.styles.map((style) => {
              const name = tableStyleDisplayName(style.name, t);
              const on = sameStyleId(style.id, current);
              return (
                <button key={style.id} type="button" title={name} aria-label={name} aria-pressed={on}
                  className={`flex h-9 w-11 items-center justify-center rounded border ${on ? "border-ui-focus bg-ui-active" : "border-transparent hover:border-ui-border"}`}
                  onClick={() => (onDone(), void setTableStyle(store, style.id))}>
                  <TableStylePreview style={style} look={look} palette={palette} />
                </button>
              );
            })}
          </div>
        </section>
      ))}
    </div>
  );
}

/** The Table Design tab's inline gallery of the Best Match styles. */
function InlineStyles({ store, t, look, current, palette }: StyleChoice) {
  const area = usePreviewArea(store, true);
  const styles = builtInGroup("best", builtInTableStyles);
  const selected = styles.find((s) => sameStyleId(s.id, current))?.id ?? "";
  return (
    <div data-testid="table-style-gallery" {...area}>
      <GalleryGrid label={t("dravo.tableStyles")} columns={styles.length} itemSize={{ width: 48, height: 36 }} hideLabels selected={selected}
        items={styles.map((s) => ({ id: s.id, label: tableStyleDisplayName(s.name, t), preview: <TableStylePreview style={s} look={look} palette={palette} /> }))}
        onPick={(id) => void setTableStyle(store, id)} />
    </div>
  );
}

const LOOK_FLAGS: readonly (keyof TableLook)[] = ["firstRow", "firstCol", "lastRow", "lastCol", "bandRows", "bandCols"];

function PenStyleIcon() {
  return (
    <svg width={22} height={22} viewBox="0 0 20 20" stroke="currentColor" strokeWidth={1.5} aria-hidden="true">
      <line x1={3} y1={5} x2={17} y2={5} />
      <line x1={3} y1={10} x2={17} y2={10} strokeDasharray="3 2" />
      <line x1={3} y1={15} x2={17} y2={15} strokeDasharray="1 2" />
    </svg>
  );
}

function PenWeightIcon() {
  return (
    <svg width={22} height={22} viewBox="0 0 20 20" stroke="currentColor" aria-hidden="true">
      <line x1={3} y1={5} x2={17} y2={5} strokeWidth={0.75} />
      <line x1={3} y1={10} x2={17} y2={10} strokeWidth={1.75} />
      <line x1={3} y1={15} x2={17} y2={15} strokeWidth={3} />
    </svg>
  );
}

const Labelled = ({ children, label }: { children: ReactNode; label: string }) => (
  <span className="inline-flex items-center gap-1 text-xs">{children}<span>{label}</span></span>
);

const PEN_DASHES: readonly BorderPen["dash"][] = ["solid", "dash", "dot"];

/** The table and what the tabs read of it; null when no single table is selected. */
function tableOf(ctx: EditorTabContext) {
  const t = selectedTable(ctx.store);
  if (!t) return null;
  const pres = ctx.state.pres;
  return { ...t, own: pres?.tableStyles, palette: paletteOf(pres?.theme), range: cellRange(ctx.store) };
}

const firstCell = (table: Table, range: { r0: number; c0: number } | null) => (range ? table.cells[range.r0]?.[range.c0] : undefined);

export const tableDesignTab: EditorTabBuilder = (ctx) => {
  const { store, t, state } = ctx;
  const sel = tableOf(ctx);
  const base = { id: "tableDesign", label: t("dravo.tableDesign") };
  if (!sel) return { ...base, groups: [] };
  const { table } = sel;
  const look = table.look ?? {};
  const choice: StyleChoice = { store, t, own: sel.own, look, current: table.styleId, palette: sel.palette };
  const cell = firstCell(table, sel.range);
  const shading = cell?.fill?.kind === "solid" ? cell.fill.value : undefined;
  const pen = state.pen;
  const borders: MenuEntry[] = BORDER_KINDS.map((kind) => ({ id: kind, label: t(`dravo.border.${kind}`), onSelect: () => void setCellBorders(store, kind) }));
  const dashes: MenuEntry[] = PEN_DASHES.map((dash) => ({ id: dash, label: t(`dravo.pen.dash.${dash}`), checked: pen.dash === dash, onSelect: () => setPen(store, { dash }) }));
  const weights: MenuEntry[] = PEN_WEIGHTS_PT.map((pt) => ({
    id: String(pt), label: t("dravo.pen.pt", { n: penPointsText(pt) }), checked: penWidthEmu(pt) === pen.width, onSelect: () => setPen(store, { width: penWidthEmu(pt) }),
  }));
  return {
    ...base,
    groups: [
      {
        label: t("dravo.tableStyleOptions"),
        items: [
          <div key="look" data-testid="table-look" className="grid grid-cols-2 gap-x-2">
            {LOOK_FLAGS.map((flag) => (
              <CheckBox key={flag} label={t(`dravo.look.${flag}`)} checked={look[flag] === true} onChange={(on) => void setTableLook(store, flag, on)} />
            ))}
          </div>,
        ],
      },
      {
        label: t("dravo.tableStyles"),
        items: [
          <InlineStyles key="gallery" {...choice} />,
          <MenuButton key="more" size="large" showLabel label={t("dravo.tableStyle.more")} icon="table"
            menu={(close) => <TableStylesMenu {...choice} onDone={close} />} />,
          <RibbonButton key="clear" size="large" label={t("dravo.table.clearStyle")} icon="clear" onClick={() => void clearTable(store)} />,
        ],
      },
      {
        label: t("dravo.table.cellFormat"),
        items: [
          <Stack key="shading">
            <Labelled label={t("dravo.table.shading")}>
              <ColorPicker label={t("dravo.table.shading")} kind="fill" value={shading} theme={sel.palette} onSelect={(v) => void setCellShading(store, v)} />
            </Labelled>
            <RibbonButton label={t("dravo.table.noShading")} icon="clear" showLabel onClick={() => void setCellShading(store, null)} />
          </Stack>,
          <MenuButton key="borders" label={t("dravo.table.borders")} icon="gridlines" showLabel menu={borders} />,
        ],
      },
      {
        label: t("dravo.table.drawBorders"),
        items: [
          <MenuButton key="penStyle" size="large" label={t("dravo.pen.style")} icon={<PenStyleIcon />} menu={dashes} />,
          <MenuButton key="penWeight" size="large" label={t("dravo.pen.weight")} icon={<PenWeightIcon />} menu={weights} />,
          <Labelled key="penColor" label={t("dravo.pen.color")}>
            <ColorPicker label={t("dravo.pen.color")} kind="text" value={pen.color} theme={sel.palette}
              onSelect={(v) => {
                if (v) setPen(store, { color: v });
              }} />
          </Labelled>,
        ],
      },
    ],
  };
};

const DIRECTIONS: readonly TextVert[] = ["horizontal", "rotate90", "rotate270", "stacked"];

const MARGINS = [
  { id: "normal", margins: { left: 91440, top: 45720, right: 91440, bottom: 45720 } },
  { id: "none", margins: { left: 0, top: 0, right: 0, bottom: 0 } },
  { id: "narrow", margins: { left: 45720, top: 45720, right: 45720, bottom: 45720 } },
  { id: "wide", margins: { left: 137160, top: 137160, right: 137160, bottom: 137160 } },
] as const;

const Glyph = ({ text }: { text: string }) => <span aria-hidden="true" className="text-sm leading-none">{text}</span>;

export const tableLayoutTab: EditorTabBuilder = (ctx) => {
  const { store, t } = ctx;
  const sel = tableOf(ctx);
  const base = { id: "tableLayout", label: t("dravo.tableLayout") };
  if (!sel) return { ...base, groups: [] };
  const { table, range } = sel;
  const vert = firstCell(table, range)?.text.props?.vert ?? "horizontal";
  const deleteMenu: MenuEntry[] = [
    { id: "rows", label: t("dravo.table.deleteRows"), onSelect: () => void deleteRows(store) },
    { id: "cols", label: t("dravo.table.deleteCols"), onSelect: () => void deleteCols(store) },
    { id: "table", label: t("dravo.table.deleteTable"), onSelect: () => void deleteTable(store) },
  ];
  const directions: MenuEntry[] = DIRECTIONS.map((d) => ({ id: d, label: t(`dravo.fmtPane.dir.${d}`), checked: d === vert, onSelect: () => void setCellVert(store, d) }));
  const margins: MenuEntry[] = [
    ...MARGINS.map((m): MenuEntry => ({ id: m.id, label: t(`dravo.table.margins.${m.id}`), onSelect: () => void setCellMargins(store, m.margins) })),
    { separator: true },
    { id: "custom", label: t("dravo.table.margins.custom"), onSelect: () => void openDialog(store, { kind: "cellLayout" }) },
  ];
  return {
    ...base,
    groups: [
      {
        label: t("dravo.table.rowsCols"),
        items: [
          <MenuButton key="delete" size="large" label={t("cmd.delete")} icon="trash" menu={deleteMenu} />,
          <Stack key="rows">
            <RibbonButton label={t("dravo.table.insertAbove")} icon="insertRows" showLabel onClick={() => void insertRows(store, false)} />
            <RibbonButton label={t("dravo.table.insertBelow")} icon="insertRows" showLabel onClick={() => void insertRows(store, true)} />
          </Stack>,
          <Stack key="cols">
            <RibbonButton label={t("dravo.table.insertLeft")} icon="insertCols" showLabel onClick={() => void insertCols(store, false)} />
            <RibbonButton label={t("dravo.table.insertRight")} icon="insertCols" showLabel onClick={() => void insertCols(store, true)} />
          </Stack>,
        ],
      },
      {
        label: t("dravo.table.mergeGroup"),
        items: [
          <Stack key="merge">
            <RibbonButton label={t("dravo.table.merge")} icon="insertCells" showLabel disabled={!canMergeCells(table, range)} onClick={() => void mergeCells(store)} />
            <RibbonButton label={t("dravo.table.splitDots")} icon="deleteCells" showLabel disabled={!range} onClick={() => void openDialog(store, { kind: "splitCells" })} />
          </Stack>,
        ],
      },
      {
        label: t("dravo.table.cellSize"),
        items: [
          <Stack key="size">
            <RibbonButton label={t("dravo.table.distributeRows")} icon="rowHeight" showLabel onClick={() => void distributeTable(store, "rows")} />
            <RibbonButton label={t("dravo.table.distributeCols")} icon="colWidth" showLabel onClick={() => void distributeTable(store, "cols")} />
          </Stack>,
        ],
      },
      {
        label: t("dravo.table.alignment"),
        items: [
          <Stack key="align">
            <Row>
              <RibbonButton label={t("dravo.alignTextLeft")} icon={<FormatIcon name="alignLeft" size={16} />} onClick={() => void setCellAlignment(store, "left")} />
              <RibbonButton label={t("dravo.centerText")} icon={<FormatIcon name="alignCenter" size={16} />} onClick={() => void setCellAlignment(store, "center")} />
              <RibbonButton label={t("dravo.alignTextRight")} icon={<FormatIcon name="alignRight" size={16} />} onClick={() => void setCellAlignment(store, "right")} />
            </Row>
            <Row>
              <RibbonButton label={t("dravo.table.alignTop")} icon={<Glyph text="⤒" />} onClick={() => void setCellAnchor(store, "top")} />
              <RibbonButton label={t("dravo.table.alignMiddle")} icon={<Glyph text="↕" />} onClick={() => void setCellAnchor(store, "middle")} />
              <RibbonButton label={t("dravo.table.alignBottom")} icon={<Glyph text="⤓" />} onClick={() => void setCellAnchor(store, "bottom")} />
            </Row>
          </Stack>,
          <MenuButton key="dir" size="large" label={t("dravo.table.textDirection")} icon={<FormatIcon name="wrap" size={22} />} menu={directions} />,
          <MenuButton key="margins" size="large" label={t("dravo.table.margins")} icon="margins" menu={margins} />,
        ],
      },
    ],
  };
};
