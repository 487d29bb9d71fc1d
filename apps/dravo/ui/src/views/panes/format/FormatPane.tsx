// The format pane at the right edge of the editing area: typed size,
// rotation and position of the selected shapes, the layout of their text
// boxes, and the text layout, fill and borders of a range of table cells.
// It keeps no document data: every commit is one store call, and the
// fields show the document again when the reply arrives.

import { useId, useState, type ReactNode } from "react";

import { useEditorState } from "../../../document/react";
import { formatNumber, lengthUnit } from "../../../platform/i18n/format";
import { useTranslation } from "../../../platform/ui_language/react";
import type { BodyProps, Color, Insets, Shape } from "../../../platform/model/generated";
import { ColorPicker } from "../../pickers/ColorPicker";
import { paletteOf } from "../../../render/scene/colour";
import type { EditorStore } from "../../../document/store/editor_store";
import { expandRange } from "../../../document/store/table_cells";
import { aspectLocked, setAspectLocked, setTransforms } from "../../../document/store/ops/arrange";
import { currentSlide, runAfterEdit, selectedShapes } from "../../../document/store/ops/context";
import { cellRange, selectedTable, setCellProps, setCellVert } from "../../../document/store/ops/tables";
import { DEFAULT_BODY, setBodyProps } from "../../../document/store/ops/text";
import { openFormatPane } from "../../../document/store/ops/view";
import type { EditorState } from "../../../document/store/state";
import { slideTheme } from "../../dialogs/FormatShapeDialog";
import { LabelledSelect } from "../../controls/fields";
import { borderCommand, currentPen, PANE_BORDER_CHOICES, penLine, type BorderChoice, type PenStyle } from "./borders";
import { NumberField } from "./NumberField";
import {
  ANCHOR_CHOICES, cellsOfRange, columnCount, commonValue, EMU_PER_UNIT, paneRotation, sizeTransforms, TEXT_DIRECTIONS, type LengthUnit,
} from "../../dialogs/format_rules";

type Page = NonNullable<EditorState["formatPane"]>;

const SIDES = ["left", "right", "top", "bottom"] as const;

/** Shapes whose text the pane lays out: autoshapes other than lines. */
export function textCapable(shape: Shape): boolean {
  return shape.kind.kind === "auto" && shape.kind.value.geometry !== "line";
}

/** A shape's text box properties with the defaults where it has none. */
function bodyPropsOf(shape: Shape): BodyProps {
  const props = shape.kind.kind === "auto" ? shape.kind.value.text?.props : undefined;
  return { ...DEFAULT_BODY, ...(props ?? {}) };
}

function Heading({ children }: { children: ReactNode }) {
  return <h3 className="mb-1 mt-3 text-sm font-semibold first:mt-0">{children}</h3>;
}

function Check({ label, checked, onChange, testId }: { label: string; checked: boolean; onChange: (v: boolean) => void; testId: string }) {
  return (
    <label className="flex items-center gap-2 py-0.5 text-sm">
      <input type="checkbox" data-testid={testId} checked={checked} onChange={(e) => onChange(e.currentTarget.checked)} />
      {label}
    </label>
  );
}

const lengthOf = (emu: number | undefined, unit: LengthUnit) => (emu === undefined ? null : emu / EMU_PER_UNIT[unit]);
const toEmu = (value: number, unit: LengthUnit) => Math.round(value * EMU_PER_UNIT[unit]);

function SizePage({ store, shapes, unit }: { store: EditorStore; shapes: Shape[]; unit: LengthUnit }) {
  const { t } = useTranslation();
  const common = (pick: (s: Shape) => number) => commonValue(shapes.map(pick));
  const sized = () => shapes.map((s) => ({ id: s.id, transform: s.transform, locked: aspectLocked(s) }));
  const setSize = (side: "w" | "h", v: number) => void setTransforms(store, sizeTransforms(sized(), side, v, EMU_PER_UNIT[unit]));
  const setEach = (change: (s: Shape) => Partial<Shape["transform"]>) =>
    void setTransforms(store, shapes.map((s) => [s.id, { ...s.transform, ...change(s) }] as const));
  const one = shapes.length === 1 ? shapes[0] : null;
  return (
    <div data-testid="format-size">
      <Heading>{t("dravo.fmtPane.sizeHead")}</Heading>
      <NumberField label={t("dravo.fmtPane.height")} testId="fmt-height" suffix={unit} limits={{ min: 0.01 }} value={lengthOf(common((s) => s.transform.h), unit)} onCommit={(v) => setSize("h", v)} />
      <NumberField label={t("dravo.fmtPane.width")} testId="fmt-width" suffix={unit} limits={{ min: 0.01 }} value={lengthOf(common((s) => s.transform.w), unit)} onCommit={(v) => setSize("w", v)} />
      <NumberField
        label={t("dravo.fmtPane.rotation")}
        testId="fmt-rotation"
        suffix="°"
        limits={{ decimals: 1, min: -3600, max: 3600 }}
        value={common((s) => s.transform.rotationDeg ?? 0) ?? null}
        onCommit={(v) => setEach(() => ({ rotationDeg: paneRotation(v) }))}
      />
      <Check
        label={t("dravo.fmtPane.lockAspect")}
        testId="fmt-lock"
        checked={shapes.length > 0 && shapes.every(aspectLocked)}
        onChange={(on) => void setAspectLocked(store, shapes.map((s) => s.id), on)}
      />
      <Heading>{t("dravo.fmtPane.position")}</Heading>
      <NumberField label={t("dravo.fmtPane.horizontal")} testId="fmt-x" suffix={unit} value={one ? lengthOf(one.transform.x, unit) : null} onCommit={(v) => setEach(() => ({ x: toEmu(v, unit) }))} />
      <NumberField label={t("dravo.fmtPane.vertical")} testId="fmt-y" suffix={unit} value={one ? lengthOf(one.transform.y, unit) : null} onCommit={(v) => setEach(() => ({ y: toEmu(v, unit) }))} />
      <p className="mt-1 text-xs text-ui-muted">{t("dravo.fmtPane.fromCorner")}</p>
    </div>
  );
}

function TextPage({ store, shapes, unit }: { store: EditorStore; shapes: Shape[]; unit: LengthUnit }) {
  const { t, language } = useTranslation();
  const texts = shapes.filter(textCapable);
  const props = texts.map(bodyPropsOf);
  const common = <T,>(pick: (p: BodyProps) => T) => commonValue(props.map(pick));
  const autofit = common((p) => p.autofit ?? "none");
  const alone = texts.length === 1 ? props[0] : null;
  const scale = alone && alone.autofit === "shrink" && alone.fontScale !== undefined ? alone.fontScale : null;
  const setInset = (side: (typeof SIDES)[number], v: number) =>
    void setBodyProps(store, (now) => ({ insets: { ...(now.insets ?? DEFAULT_BODY.insets), [side]: Math.max(0, toEmu(v, unit)) } }));
  const sideLabel = { left: t("dravo.fmtPane.left"), right: t("dravo.fmtPane.right"), top: t("dravo.fmtPane.top"), bottom: t("dravo.fmtPane.bottom") };
  const autofitName = useId();
  return (
    <div data-testid="format-text">
      <Heading>{t("dravo.fmtPane.textBox")}</Heading>
      <LabelledSelect
        selectClassName="h-8 max-w-32"
        label={t("dravo.fmtPane.valign")}
        testId="fmt-anchor"
        value={common((p) => p.anchor ?? "top")}
        options={ANCHOR_CHOICES.map(([a, key]) => [a, t(key)] as const)}
        onChange={(anchor) => void setBodyProps(store, { anchor })}
      />
      <LabelledSelect
        selectClassName="h-8 max-w-32"
        label={t("dravo.fmtPane.direction")}
        testId="fmt-direction"
        value={common((p) => p.vert ?? "horizontal")}
        options={TEXT_DIRECTIONS.map((v) => [v, t(`dravo.fmtPane.dir.${v}`)] as const)}
        onChange={(vert) => void setBodyProps(store, { vert })}
      />
      <fieldset data-testid="fmt-autofit" className="py-1">
        <legend className="text-sm">{t("dravo.fmtPane.autofit")}</legend>
        {(["none", "shrink", "resize"] as const).map((a) => (
          <label key={a} className="flex items-center gap-2 text-sm">
            <input type="radio" name={autofitName} value={a} checked={autofit === a} onChange={() => void setBodyProps(store, { autofit: a })} />
            {t(`dravo.autofit.${a}`)}
          </label>
        ))}
        {scale !== null && (
          <p data-testid="fmt-font-scale" className="text-xs text-ui-muted">
            {t("dravo.autofit.scale", { scale: formatNumber(language, scale / 1000, { maximumFractionDigits: 1 }) })}
          </p>
        )}
      </fieldset>
      {SIDES.map((side) => (
        <NumberField
          key={side}
          label={sideLabel[side]}
          testId={`fmt-${side}`}
          suffix={unit}
          limits={{ min: 0 }}
          value={lengthOf(common((p) => (p.insets ?? DEFAULT_BODY.insets)[side]), unit)}
          onCommit={(v) => setInset(side, v)}
        />
      ))}
      <Check label={t("dravo.fmtPane.wrap")} testId="fmt-wrap" checked={common((p) => p.wrap ?? true) === true} onChange={(wrap) => void setBodyProps(store, { wrap })} />
      <Heading>{t("dravo.fmtPane.columns")}</Heading>
      <NumberField
        label={t("dravo.fmtPane.colCount")}
        testId="fmt-columns"
        limits={{ decimals: 0, min: 1, max: 16 }}
        value={common((p) => p.columns ?? 1) ?? null}
        onCommit={(v) => void setBodyProps(store, { columns: columnCount(v) })}
      />
      <NumberField
        label={t("dravo.fmtPane.colSpacing")}
        testId="fmt-col-spacing"
        suffix={unit}
        limits={{ min: 0 }}
        value={lengthOf(common((p) => p.columnSpacing ?? 0), unit)}
        onCommit={(v) => void setBodyProps(store, { columnSpacing: toEmu(v, unit) })}
      />
    </div>
  );
}

const DASH_STYLES: readonly PenStyle[] = ["none", "solid", "dash", "dot"];
type CellFill = "style" | "none" | "solid";

function CellPanel({ store, page, unit }: { store: EditorStore; page: Page; unit: LengthUnit }) {
  const { t } = useTranslation();
  const [side, setSide] = useState<BorderChoice>("all");
  const table = selectedTable(store);
  const asked = cellRange(store);
  if (!table || !asked) return <p className="text-sm text-ui-muted">{t("dravo.fmtPane.none")}</p>;
  const range = expandRange(table.table, asked);
  const cells = cellsOfRange(table.table, range);
  const topLeft = table.table.cells[range.r0]?.[range.c0] ?? null;
  const cellProps = cells.map((c) => ({ ...DEFAULT_BODY, ...(c.text?.props ?? {}) }));
  const common = <T,>(pick: (p: BodyProps) => T) => commonValue(cellProps.map(pick));
  if (page !== "cell") {
    const insetsOfTopLeft: Insets = topLeft?.text?.props?.insets ?? DEFAULT_BODY.insets;
    const sideLabel = { left: t("dravo.fmtPane.left"), right: t("dravo.fmtPane.right"), top: t("dravo.fmtPane.top"), bottom: t("dravo.fmtPane.bottom") };
    return (
      <div data-testid="format-cell-text">
        <Heading>{t("dravo.fmtPane.textBox")}</Heading>
        <LabelledSelect
        selectClassName="h-8 max-w-32"
          label={t("dravo.fmtPane.valign")}
          testId="fmt-cell-anchor"
          value={common((p) => p.anchor ?? "top")}
          options={ANCHOR_CHOICES.map(([a, key]) => [a, t(key)] as const)}
          onChange={(anchor) => void setCellProps(store, { anchor })}
        />
        <LabelledSelect
        selectClassName="h-8 max-w-32"
          label={t("dravo.fmtPane.direction")}
          testId="fmt-cell-direction"
          value={common((p) => p.vert ?? "horizontal")}
          options={TEXT_DIRECTIONS.map((v) => [v, t(`dravo.fmtPane.dir.${v}`)] as const)}
          onChange={(vert) => void setCellVert(store, vert)}
        />
        {SIDES.map((s) => (
          <NumberField
            key={s}
            label={sideLabel[s]}
            testId={`fmt-cell-${s}`}
            suffix={unit}
            limits={{ min: 0 }}
            value={lengthOf(common((p) => (p.insets ?? DEFAULT_BODY.insets)[s]), unit)}
            onCommit={(v) => void setCellProps(store, { margins: { ...insetsOfTopLeft, [s]: Math.max(0, toEmu(v, unit)) } })}
          />
        ))}
      </div>
    );
  }
  const fills = cells.map((c) => c.fill ?? null);
  const sharedFill = commonValue(fills);
  const fillChoice: CellFill | undefined = fills.every((f) => f === null)
    ? "style"
    : sharedFill?.kind === "none"
      ? "none"
      : sharedFill?.kind === "solid"
        ? "solid"
        : undefined;
  const sharedSolid: Color | null = sharedFill?.kind === "solid" ? sharedFill.value : null;
  const theme = paletteOf(slideTheme(store.getState().pres, currentSlide(store)?.design));
  const pen = currentPen(topLeft, side);
  const drawBorder = (edit: Parameters<typeof penLine>[1]) => void runAfterEdit(store, borderCommand(table.shape, side, range, penLine(pen, edit)));
  const setFill = (fill: unknown) => void setCellProps(store, { fill });
  const fillName = `cell-fill-${table.shape}`;
  return (
    <div data-testid="format-cell-fill">
      <Heading>{t("dravo.fmtPane.fill")}</Heading>
      {(
        [
          ["style", "dravo.fmtPane.fillStyle", null],
          ["none", "dravo.fmtPane.noFill", { kind: "none" }],
          ["solid", "dravo.fmtPane.solidFill", { kind: "solid", value: sharedSolid ?? { kind: "theme", value: { slot: "accent1", tint: 0 } } }],
        ] as const
      ).map(([v, key, fill]) => (
        <label key={v} className="flex items-center gap-2 text-sm">
          <input type="radio" name={fillName} data-testid={`fmt-cell-fill-${v}`} checked={fillChoice === v} onChange={() => setFill(fill)} />
          {t(key)}
        </label>
      ))}
      <div className="flex items-center justify-between gap-2 py-0.5">
        <span className="text-sm">{t("dravo.fmtPane.fillColor")}</span>
        <ColorPicker
          label={t("dravo.fmtPane.fillColor")}
          kind="fill"
          theme={theme}
          value={sharedSolid}
          onSelect={(c) => setFill(c === null ? { kind: "none" } : { kind: "solid", value: c })}
        />
      </div>
      <Heading>{t("dravo.fmtPane.border")}</Heading>
      <LabelledSelect
        selectClassName="h-8 max-w-32"
        label={t("dravo.fmtPane.borderSide")}
        testId="fmt-border-side"
        value={side}
        options={PANE_BORDER_CHOICES.map((c) => [c, t(`dravo.border.${c}`)] as const)}
        onChange={setSide}
      />
      <LabelledSelect
        selectClassName="h-8 max-w-32"
        label={t("dravo.pen.style")}
        testId="fmt-border-dash"
        value={pen.style}
        options={DASH_STYLES.map((d) => [d, t(d === "none" ? "dravo.border.none" : `dravo.pen.dash.${d}`)] as const)}
        onChange={(style) => drawBorder({ style })}
      />
      <NumberField label={t("dravo.pen.weight")} testId="fmt-border-weight" suffix="pt" limits={{ min: 0.25, max: 100 }} value={pen.weight} onCommit={(weight) => drawBorder({ weight })} />
      <div className="flex items-center justify-between gap-2 py-0.5">
        <span className="text-sm">{t("dravo.pen.color")}</span>
        <ColorPicker label={t("dravo.pen.color")} kind="text" theme={theme} value={pen.color} onSelect={(c) => c !== null && drawBorder({ color: c })} />
      </div>
    </div>
  );
}

export function FormatPane({ store }: { store: EditorStore }) {
  const { t, language } = useTranslation();
  const state = useEditorState(store);
  const page = state.formatPane;
  if (page === null || state.view === "sorter") return null;
  const unit = lengthUnit(language);
  const shapes = selectedShapes(store);
  const table = selectedTable(store);
  const tabs: [Page, string][] = [
    ["size", t("dravo.fmtPane.size")],
    ["text", t("dravo.fmtPane.text")],
    ...(table ? ([["cell", t("dravo.fmtPane.cells")]] as [Page, string][]) : []),
  ];
  let body: ReactNode;
  if (table && (page === "cell" || page === "text")) body = <CellPanel key={`${table.shape}-${page}`} store={store} page={page} unit={unit} />;
  else if (shapes.length === 0) body = <p className="text-sm text-ui-muted">{t("dravo.fmtPane.none")}</p>;
  else if (page === "size") body = <SizePage store={store} shapes={shapes} unit={unit} />;
  else if (!shapes.some(textCapable)) body = <p className="text-sm text-ui-muted">{t("dravo.fmtPane.noText")}</p>;
  else body = <TextPage store={store} shapes={shapes} unit={unit} />;
  return (
    <aside data-testid="format-pane" data-page={page} className="flex w-64 shrink-0 flex-col overflow-auto border-l border-ui-border bg-ui-panel p-2 text-ui-fg">
      <div className="flex items-center justify-between">
        <h2 className="text-sm font-bold">{t("dravo.fmtPane.title")}</h2>
        <button type="button" data-testid="format-pane-close" aria-label={t("dravo.close")} title={t("dravo.close")} className="rounded px-1 hover:bg-ui-hover" onClick={() => openFormatPane(store, null)}>
          ×
        </button>
      </div>
      <div role="tablist" className="my-2 flex flex-wrap gap-2 text-xs">
        {tabs.map(([p, label]) => (
          <button
            key={p}
            type="button"
            role="tab"
            aria-selected={p === page}
            data-testid={`format-tab-${p}`}
            className={p === page ? "font-bold underline" : ""}
            onClick={() => openFormatPane(store, p)}
          >
            {label}
          </button>
        ))}
      </div>
      {body}
    </aside>
  );
}
